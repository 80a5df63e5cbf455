/*
 * Gives the content catalog one decoding function each for textures, sprites and audio clips,
 * which turn the raw bytes of an asset into an engine object. Textures and sprites share one PNG
 * path that reads just the header at this stage, and a sprite is a rectangle laid over such a
 * texture. The catalog calls these functions during its loads, so registration has to come before
 * the first load of these types.
 */
#include "core/assets/AssetDecoding.h"

#include "engine/audio/AudioClip.h"
#include "engine/content/ContentCatalog.h"
#include "engine/render/PngCodec.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace marivel {

namespace {

std::shared_ptr<engine::Texture> DecodeTexture(const std::vector<std::uint8_t>& bytes,
                                               const engine::AssetSource& source) {
    // The pixels are decoded when first drawn or read: many pictures loaded at start-up (icons
    // scrolled out of view, the pages of windows not open) are never shown.
    const auto header = engine::PngCodec::Inspect(bytes);
    // Bytes without a readable PNG header give no texture, and the sprite decoder passes that null
    // on as its own result.
    if (!header.Ok()) {
        return nullptr;
    }
    return engine::Texture::FromPng(bytes, header.width, header.height, source.entry.key);
}

} // namespace

void RegisterAssetDecoders(engine::ContentCatalog& catalog) {
    auto& decoders = catalog.Decoders();
    decoders.Register<engine::Texture>(engine::AssetType::Texture, DecodeTexture);
    decoders.Register<engine::Sprite>(
        engine::AssetType::Sprite,
        [](const std::vector<std::uint8_t>& bytes,
           const engine::AssetSource& source) -> std::shared_ptr<engine::Sprite> {
            auto texture = DecodeTexture(bytes, source);
            if (!texture) {
                return nullptr;
            }
            // Without a sub-sprite the rectangle covers the whole picture: a 256 by 128 PNG gives
            // {0, 0, 256, 128}, named by the entry's key. A sheet region replaces both rectangle
            // and name.
            engine::SpriteRect rect{0, 0, float(texture->Width()), float(texture->Height())};
            std::string name = source.entry.key;
            if (const engine::SubSprite* sub = source.subSprite) {
                rect = {float(sub->x), float(sub->y), float(sub->width), float(sub->height)};
                name = sub->name;
            }
            return engine::Sprite::Create(texture, rect, {0.5f, 0.5f}, 100.0f, name);
        });
    decoders.Register<engine::AudioClip>(
        engine::AssetType::AudioClip,
        [](const std::vector<std::uint8_t>& bytes, const engine::AssetSource& source) {
            return engine::AudioClip::Decode(source.entry.key, bytes,
                                             source.entry.streamed ? engine::AudioLoadType::Streamed
                                                                   : engine::AudioLoadType::Decoded);
        });
}

} // namespace marivel
