#include "engine/json/Json.h"

#include "engine/core/Log.h"

namespace engine::json {

std::optional<Json> Parse(std::string_view text, std::string* error) {
    try {
        return Json::parse(text.begin(), text.end(), nullptr, true, true);
    } catch (const Json::exception& e) {
        if (error != nullptr) {
            std::string what = e.what();
            // Drop the library's "[json.exception.parse_error.101] " prefix.
            if (auto close = what.find("] ");
                what.starts_with("[json.exception") && close != std::string::npos) {
                what.erase(0, close + 2);
            }
            *error = "malformed JSON: " + what;
        }
        return std::nullopt;
    }
}

std::string Dump(const Json& json, int indent) {
    return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

void ReportWriteError(const std::string& error) {
    Log::Error("JSON write: " + error);
}

} // namespace engine::json
