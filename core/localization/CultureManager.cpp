/*
 * Turns the environment's locale into a culture name, and that into a language by matching the
 * names of the enum's members. The match goes from the full name to the language part to the
 * default.
 */
#include "core/localization/CultureManager.h"

#include <cctype>
#include <cstdlib>
#include <regex>

namespace marivel::Localization {

namespace {

// Leaves out untouched when no name matches, so the caller can try the next candidate with the
// same variable.
bool IsMemberName(const std::string& name, Languages& out) {
    for (const auto& entry : EnumNames(Languages{})) {
        if (entry.name == name) {
            out = entry.value;
            return true;
        }
    }
    return false;
}

} // namespace

Languages CultureManager::GetDefaultLanguage() {
    return GetDefaultLanguage(CurrentCultureName());
}

Languages CultureManager::GetDefaultLanguage(const std::string& cultureName) {
    std::string code = "_";
    for (char c : cultureName) {
        // The cast matters because tolower is undefined for negative char values.
        code += c == '-' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    Languages language{};
    if (IsMemberName(code, language)) {
        return language;
    }
    static const std::regex languagePart("^_[a-z]+");
    std::smatch match;
    // "zh-Hans" has become "_zh_hans"; if that is no member, the pattern stops at the second
    // underscore and "_zh" is tried. An empty culture name leaves just "_", which the pattern
    // rejects.
    if (std::regex_search(code, match, languagePart) && IsMemberName(match.str(), language)) {
        return language;
    }
    IsMemberName(std::string(DefaultLanguage), language);
    return language;
}

std::string CultureManager::CurrentCultureName() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // An empty variable counts as unset. One set to "C" still ends the search, with an empty
        // name.
        if (value && *value) {
            return CultureNameFromLocale(value);
        }
    }
    return {};
}

std::string CultureManager::CultureNameFromLocale(std::string_view locale) {
    // Cuts the encoding and the modifier: "de_DE@euro" becomes "de_DE".
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale == "C" || locale == "POSIX") {
        return {};
    }
    std::string culture(locale);
    for (char& c : culture) {
        if (c == '_') {
            c = '-';
        }
    }
    return culture;
}

} // namespace marivel::Localization
