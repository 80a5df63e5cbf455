#pragma once

namespace engine {
class ContentCatalog;
}

namespace marivel {

// Teaches a catalog to decode the app's pictures and sounds: sprites (a whole
// PNG, or one region of a sheet), textures and audio clips. Music and
// narration clips are decoded in full so that they can play side by side.
void RegisterAssetDecoders(engine::ContentCatalog& catalog);

} // namespace marivel
