#pragma once

#include "core/Languages.h"

#include <string>
#include <string_view>

namespace marivel::Localization {

// Maps the device's culture name ("en-US", "zh-Hans") to a supported language.
class CultureManager {
public:
    static constexpr std::string_view DefaultLanguage = "_en";

    // The language of the device's current culture.
    static Languages GetDefaultLanguage();
    // The language of one culture name: the whole name ("_en_us"), else its language part
    // ("_en"), else English.
    static Languages GetDefaultLanguage(const std::string& cultureName);

    // The desktop's culture name, from the locale settings of the environment (LC_ALL, then
    // LC_MESSAGES, then LANG; the first one set counts).
    static std::string CurrentCultureName();
    // A POSIX locale name as a culture name: "en_US.UTF-8" gives "en-US"; "C", "POSIX" and an
    // empty name give an empty culture name.
    static std::string CultureNameFromLocale(std::string_view locale);
};

} // namespace marivel::Localization
