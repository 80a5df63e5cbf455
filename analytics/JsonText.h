#pragma once

#include "engine/json/Json.h"

#include <string>

namespace marivel::analytics {

// A reply member's value as text: a string's characters without quotes, a
// number's decimal text, "" for null, and the JSON text of anything else.
inline std::string JsonText(const engine::json::Json& value) {
    if (value.is_string()) {
        return value.get<std::string>();
    }
    if (value.is_null()) {
        return "";
    }
    return value.dump();
}

} // namespace marivel::analytics
