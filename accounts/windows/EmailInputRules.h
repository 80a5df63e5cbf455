#pragma once

#include <string>

namespace engine {
class InputField;
}

namespace marivel {

// The input rules of the e-mail windows. Every value sent to the server is the clean input (the
// password too): the text without leading and trailing white space.
namespace EmailInputRules {

std::string Clean(const std::string& text);
// One at-sign, no white space, and a dot after the at-sign with text on both sides.
bool IsEmailAddress(const std::string& text);

std::string GetCleanInput(const engine::InputField* inputField);
// The clean input is not empty.
bool IsInputValid(const engine::InputField* inputField);
bool IsValidEmail(const engine::InputField* inputField);

} // namespace EmailInputRules

} // namespace marivel
