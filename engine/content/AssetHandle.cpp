/*
 * Gives a loaded asset as text or JSON; text falls back to the raw bytes when the decoded object
 * is not a string.
 */
#include "engine/content/AssetHandle.h"

namespace engine {

std::string AssetLoadOperation::Text() const {
    if (auto text = Get<std::string>()) {
        return *text;
    }
    if (auto bytes = Bytes()) {
        return std::string(bytes->begin(), bytes->end());
    }
    return {};
}

nlohmann::ordered_json AssetLoadOperation::Json() const {
    if (auto json = Get<nlohmann::ordered_json>()) {
        return *json;
    }
    return nullptr;
}

} // namespace engine
