/*
 * Turns the raw settings and language rows of the legacy database into typed values, falling back
 * instead of failing. Absent settings give the defaults silently, unreadable ones with a warning.
 */
#include "accounts/legacy/StoreDB.h"

#include "engine/core/Log.h"
#include "engine/json/Json.h"

namespace marivel {

SettingsQELData StoreDB::SettingsJSONToObject(const std::optional<std::string>& json) {
    if (!json || json->empty()) {
        return {};
    }
    auto read = engine::json::FromString<SettingsQELData>(*json);
    if (!read.Ok() || !read.value) {
        engine::Log::Warning("DataMigrator: the legacy settings are unreadable (" + read.error +
                             "); using the defaults");
        return {};
    }
    return *read.value;
}

Languages StoreDB::ParseLanguage(const std::optional<std::string>& code) {
    std::string name = code.value_or("");
    // "en" and "_en" both end up as "_en"; an absent code becomes a bare "_".
    if (name.empty() || name.front() != '_') {
        name = "_" + name;
    }
    // Letter case counts here, unlike the JSON reader's name matching.
    for (const auto& entry : EnumNames(Languages{})) {
        if (entry.name == name) {
            return entry.value;
        }
    }
    return Languages::_en;
}

} // namespace marivel
