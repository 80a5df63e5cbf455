#pragma once

#include "accounts/store/SettingsQELData.h"

#include <optional>
#include <string>

namespace marivel {

// The row keys of the legacy key/value database, and the readers of its settings rows.
struct StoreDB {
    static constexpr const char* SettingsKey = "settings_qel";
    static constexpr const char* LanguageKey = "language_id";
    static constexpr const char* KidsKey = "kids";
    static constexpr const char* CurrentUserKey = "current_user";
    static constexpr const char* CurrentKidKey = "current_kid";
    static constexpr const char* DefaultDataKey = "default_data";
    static constexpr const char* MigratedKey = "migrated";

    // The legacy settings JSON as settings; the defaults when it is absent or unreadable.
    static SettingsQELData SettingsJSONToObject(const std::optional<std::string>& json);
    // "_" put in front unless present, then the language of exactly that name; `_en` otherwise.
    static Languages ParseLanguage(const std::optional<std::string>& code);
};

} // namespace marivel
