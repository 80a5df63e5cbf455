#include "engine/render/Texture.h"

#include "engine/render/Renderer.h"

#include <SDL.h>

namespace engine {

Texture::Texture(Picture picture, std::string name) : picture_(std::move(picture)), name_(std::move(name)) {}

Texture::~Texture() {
    Release();
}

void Texture::SetPixels(Picture picture) {
    picture_ = std::move(picture);
    Release();
}

void Texture::Release() {
    // SDL frees a renderer's textures with it, so only a live renderer's are freed here.
    if (native_ && Renderer::IsAlive(rendererId_)) {
        SDL_DestroyTexture(native_);
    }
    native_ = nullptr;
    rendererId_ = 0;
}

SDL_Texture* Texture::Native(Renderer& renderer) {
    if (native_ && rendererId_ == renderer.Id()) {
        return native_;
    }
    Release();
    native_ = renderer.CreateTexture(picture_);
    rendererId_ = native_ ? renderer.Id() : 0;
    return native_;
}

} // namespace engine
