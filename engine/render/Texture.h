#pragma once

#include "engine/render/Picture.h"

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Texture;

namespace engine {

class Renderer;

// An RGBA picture that can be drawn: keeps the pixels (for hit tests and for
// re-creating the GPU copy) and makes the SDL texture for a renderer on first use.
class Texture {
public:
    explicit Texture(Picture picture, std::string name = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    static std::shared_ptr<Texture> FromPicture(Picture picture, std::string name = {}) {
        return std::make_shared<Texture>(std::move(picture), std::move(name));
    }

    int Width() const { return picture_.Width(); }
    int Height() const { return picture_.Height(); }
    const std::string& Name() const { return name_; }
    const Picture& Pixels() const { return picture_; }
    // Replaces the pixels; the SDL copy is re-made on the next draw.
    void SetPixels(Picture picture);

    // The SDL texture for renderer (made on first use, kept until the pixels change).
    SDL_Texture* Native(Renderer& renderer);

private:
    void Release();

    Picture picture_;
    std::string name_;
    SDL_Texture* native_ = nullptr;
    std::uint64_t rendererId_ = 0;
};

} // namespace engine
