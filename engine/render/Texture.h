#pragma once

#include "engine/render/Picture.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct SDL_Texture;

namespace engine {

class Renderer;

// A rectangle of a texture in pixels, counted from the top-left.
struct TextureRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool Empty() const { return width <= 0 || height <= 0; }
    friend bool operator==(const TextureRect&, const TextureRect&) = default;
};

// An RGBA picture that can be drawn: keeps the pixels (for hit tests and for
// re-creating the GPU copy) and makes the SDL texture for a renderer on first use.
// A change of a rectangle keeps the GPU copy and uploads only what changed, at the
// next draw. A texture made from a PNG file decodes it at the first use of its pixels.
class Texture {
public:
    explicit Texture(Picture picture, std::string name = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    static std::shared_ptr<Texture> FromPicture(Picture picture, std::string name = {}) {
        return std::make_shared<Texture>(std::move(picture), std::move(name));
    }
    // A texture of a PNG file whose header passed PngCodec::Inspect, which gave its size: the
    // pixels are decoded at their first use (a draw, a hit test, a change), so a picture that is
    // loaded and never shown is never decoded. Pixels that do not decode then are logged and
    // stay transparent, at the same size.
    static std::shared_ptr<Texture> FromPng(std::vector<std::uint8_t> png, int width, int height,
                                            std::string name = {});

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::string& Name() const { return name_; }
    const Picture& Pixels() const { return Decoded(); }
    // False while a PNG texture's pixels wait for their first use.
    bool HasPixels() const { return png_.empty(); }
    // Whether every pixel of the rectangle (clipped to the picture) is fully opaque; an empty
    // rectangle is not. The answer for the whole picture is kept until the pixels change.
    bool IsOpaque(TextureRect rect) const;
    // Replaces the pixels; the SDL copy is re-made on the next draw.
    void SetPixels(Picture picture);
    // Writes a rectangle of bottom-up pixels (index = x + y * width of the whole picture, y
    // from the bottom row, the colouring layers' order) into the picture, flipping only that
    // rectangle's rows. `yFromBottom` is the rectangle's lowest row. The rectangle is clipped to
    // the picture; pixels of another count than the picture's are refused (nothing changes).
    // Only that rectangle is uploaded at the next draw.
    void SetBottomUpRect(std::span<const Rgba8> bottomUpPixels, int x, int yFromBottom, int width,
                         int height);
    // The one colour of every pixel, when the whole picture is a single colour (a dimming layer's
    // small picture, say); worked out on first use and again after the pixels change.
    std::optional<Rgba8> UniformColour() const;

    // The rectangle waiting for upload (the union of the changes since the last draw), if any.
    std::optional<TextureRect> PendingUpload() const { return dirty_; }

    // The SDL texture for renderer (made on first use, kept until the pixels are replaced;
    // a changed rectangle is uploaded into it here).
    SDL_Texture* Native(Renderer& renderer);

private:
    Texture(std::vector<std::uint8_t> png, int width, int height, std::string name);
    const Picture& Decoded() const;
    void Release();
    void MarkChanged(TextureRect rect);
    void UploadChanged();

    // Decoded from png_ on first use, which then empties png_.
    mutable Picture picture_;
    mutable std::vector<std::uint8_t> png_;
    int width_ = 0, height_ = 0;
    std::string name_;
    SDL_Texture* native_ = nullptr;
    std::uint64_t rendererId_ = 0;
    std::optional<TextureRect> dirty_;
    std::vector<std::uint8_t> uploadBuffer_;
    mutable std::optional<bool> opaque_; // the whole picture's answer, once asked
    // UniformColour's answer: unknown until asked, then kept until the pixels change.
    mutable bool uniformKnown_ = false;
    mutable std::optional<Rgba8> uniform_;
};

} // namespace engine
