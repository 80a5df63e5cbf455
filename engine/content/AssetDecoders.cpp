/*
 * Runs the decoder registered for the requested type, with text and JSON ones put in place by the
 * constructor. Both ways a decoder can fail, a null result or a std::exception, come out of Decode
 * as a value without an object and a message in `error`, so the caller has one kind of failure to
 * handle.
 */
#include "engine/content/AssetDecoders.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

std::shared_ptr<nlohmann::ordered_json> ParseJson(const std::vector<std::uint8_t>& bytes,
                                                  const AssetSource&) {
    // With exceptions switched off, malformed text yields a discarded value, which becomes null
    // here and an error in Decode.
    auto json = nlohmann::ordered_json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (json.is_discarded()) {
        return nullptr;
    }
    return std::make_shared<nlohmann::ordered_json>(std::move(json));
}

} // namespace

AssetDecoders::AssetDecoders() {
    Register<std::string>(AssetType::Text, [](const std::vector<std::uint8_t>& bytes, const AssetSource&) {
        return std::make_shared<std::string>(bytes.begin(), bytes.end());
    });
    Register<nlohmann::ordered_json>(AssetType::Template, ParseJson);
    Register<nlohmann::ordered_json>(AssetType::Data, ParseJson);
}

std::optional<DecodedAsset> AssetDecoders::Decode(const std::vector<std::uint8_t>& bytes,
                                                  const AssetSource& source, std::string& error) const {
    auto found = decoders_.find(source.requested);
    if (found == decoders_.end()) {
        // `error` stays untouched here: a missing decoder is not a failure.
        return std::nullopt;
    }
    try {
        DecodedAsset asset = found->second(bytes, source);
        if (!asset.object) {
            error = "could not decode " + std::string(AssetTypeName(source.requested)) + " \"" +
                    source.entry.key + "\"";
        }
        return asset;
    } catch (const std::exception& exception) {
        error = "could not decode \"" + source.entry.key + "\": " + exception.what();
        return DecodedAsset{};
    }
}

} // namespace engine
