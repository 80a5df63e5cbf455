/*
 * Trims input and tests it, with the field versions built on the text versions so both follow the
 * same rules.
 */
#include "accounts/windows/EmailInputRules.h"

#include "engine/ui/InputField.h"

#include <regex>

namespace marivel::EmailInputRules {

std::string Clean(const std::string& text) {
    const char* blanks = " \t\n\r\f\v";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string::npos) {
        return "";
    }
    // Both ends are inclusive, hence the + 1: for " ab ", first is 1, last is 2 and the length is
    // 2.
    const auto last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

bool IsEmailAddress(const std::string& text) {
    static const std::regex pattern(R"(^[^@\s]+@[^@\s]+\.[^@\s]+$)");
    return std::regex_match(Clean(text), pattern);
}

std::string GetCleanInput(const engine::InputField* inputField) {
    return inputField ? Clean(inputField->text()) : std::string();
}

// A null field or one with only blanks counts as empty.
bool IsInputValid(const engine::InputField* inputField) {
    return !GetCleanInput(inputField).empty();
}

bool IsValidEmail(const engine::InputField* inputField) {
    return inputField && IsEmailAddress(inputField->text());
}

} // namespace marivel::EmailInputRules
