/*
 * Holds a picture's pixels in memory and keeps an SDL copy in step with them. Stored PNG bytes
 * become pixels at their first use. A full replacement drops the SDL copy, while a partial write
 * widens one dirty rectangle that the next request for the SDL texture uploads. The cached answers
 * on opacity and single colour must be dropped wherever the pixels change.
 */
#include "engine/render/Texture.h"

#include "engine/core/Log.h"
#include "engine/render/PngCodec.h"
#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace engine {

// The size is read from picture_, since the parameter has been moved from. This relies on picture_
// being declared before width_ and height_.
Texture::Texture(Picture picture, std::string name)
    : picture_(std::move(picture)), width_(picture_.Width()), height_(picture_.Height()),
      name_(std::move(name)) {}

Texture::Texture(std::vector<std::uint8_t> png, int width, int height, std::string name)
    : png_(std::move(png)), width_(width), height_(height), name_(std::move(name)) {}

std::shared_ptr<Texture> Texture::FromPng(std::vector<std::uint8_t> png, int width, int height,
                                          std::string name) {
    // A non-empty png_ is what marks a texture as not yet decoded, so missing bytes or an empty
    // size become a plain picture instead. A size of -3 by 8 becomes 0 by 8.
    if (png.empty() || width <= 0 || height <= 0) {
        return FromPicture(Picture(std::max(width, 0), std::max(height, 0)), std::move(name));
    }
    // The PNG constructor is private, which std::make_shared cannot call.
    return std::shared_ptr<Texture>(new Texture(std::move(png), width, height, std::move(name)));
}

const Picture& Texture::Decoded() const {
    if (png_.empty()) {
        return picture_;
    }
    auto decoded = PngCodec::Decode(png_);
    // Emptied before the result is looked at, so a failed decode is logged once and not tried
    // again.
    png_ = {};
    // The size was already given out by Width and Height, so a picture of another size is refused.
    if (decoded.Ok() && decoded.picture.Width() == width_ && decoded.picture.Height() == height_) {
        picture_ = std::move(decoded.picture);
    } else {
        Log::Error("Texture '" + name_ + "': " +
                   (decoded.Ok() ? std::string("the decoded picture is not the size its header gave")
                                 : decoded.error) +
                   "; it stays transparent");
        picture_ = Picture(width_, height_);
    }
    return picture_;
}

Texture::~Texture() {
    Release();
}

void Texture::SetPixels(Picture picture) {
    // Waiting PNG bytes must go, or the next Decoded would overwrite the new picture.
    png_ = {};
    picture_ = std::move(picture);
    width_ = picture_.Width();
    height_ = picture_.Height();
    opaque_.reset();
    uniformKnown_ = false;
    Release();
}

bool Texture::IsOpaque(TextureRect rect) const {
    const Picture& picture = Decoded();
    const bool whole = rect.x <= 0 && rect.y <= 0 && rect.x + rect.width >= picture.Width() &&
                       rect.y + rect.height >= picture.Height();
    if (whole && opaque_) {
        return *opaque_;
    }
    const int left = std::max(rect.x, 0);
    const int top = std::max(rect.y, 0);
    const int right = std::min(rect.x + rect.width, picture.Width());
    const int bottom = std::min(rect.y + rect.height, picture.Height());
    // A rectangle that clips to nothing starts as false and skips the scan.
    bool opaque = left < right && top < bottom;
    for (int y = top; opaque && y < bottom; ++y) {
        const Rgba8* row = picture.Row(y);
        opaque = std::all_of(row + left, row + right, [](Rgba8 p) { return p.a == 255; });
    }
    if (whole) {
        opaque_ = opaque;
    }
    return opaque;
}

std::optional<Rgba8> Texture::UniformColour() const {
    if (uniformKnown_) {
        return uniform_;
    }
    const Picture& picture = Decoded();
    // Set before the scan, so each return below leaves a kept answer, including "no single
    // colour".
    uniformKnown_ = true;
    uniform_.reset();
    if (picture.Empty()) {
        return uniform_;
    }
    const Rgba8 first = picture.Row(0)[0];
    for (int y = 0; y < picture.Height(); ++y) {
        const Rgba8* row = picture.Row(y);
        for (int x = 0; x < picture.Width(); ++x) {
            if (!(row[x] == first)) {
                return uniform_;
            }
        }
    }
    uniform_ = first;
    return uniform_;
}

void Texture::SetBottomUpRect(std::span<const Rgba8> bottomUp, int x, int yFromBottom, int width,
                              int height) {
    // Decodes first: a decode after the partial write would replace the pixels written here.
    Decoded();
    const int w = picture_.Width();
    const int h = picture_.Height();
    if (bottomUp.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) {
        return;
    }
    const int left = std::max(x, 0);
    const int right = std::min(x + width, w);
    const int bottom = std::max(yFromBottom, 0);
    const int top = std::min(yFromBottom + height, h);
    if (left >= right || bottom >= top) {
        return;
    }
    const auto rowBytes = static_cast<std::size_t>(right - left) * sizeof(Rgba8);
    for (int row = bottom; row < top; ++row) {
        const Rgba8* source = bottomUp.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(w) +
                              static_cast<std::size_t>(left);
        // Bottom-up row r lands in picture row h - 1 - r. With h = 10, rows 2 to 4 go to rows 7 to
        // 5, and the changed rectangle starts at h - top = 10 - 5 = 5.
        std::memcpy(picture_.Row(h - 1 - row) + left, source, rowBytes);
    }
    opaque_.reset();
    MarkChanged({left, h - top, right - left, top - bottom});
}

void Texture::MarkChanged(TextureRect rect) {
    uniformKnown_ = false;
    if (!native_) {
        return; // the whole picture goes up when the SDL copy is made
    }
    if (!dirty_) {
        dirty_ = rect;
        return;
    }
    // One rectangle covers all changes, so distant ones also upload what lies between: 2x2 at (0,
    // 0) and 2x2 at (8, 8) become 10x10 at (0, 0).
    const int left = std::min(dirty_->x, rect.x);
    const int top = std::min(dirty_->y, rect.y);
    const int right = std::max(dirty_->x + dirty_->width, rect.x + rect.width);
    const int bottom = std::max(dirty_->y + dirty_->height, rect.y + rect.height);
    dirty_ = TextureRect{left, top, right - left, bottom - top};
}

void Texture::UploadChanged() {
    if (!dirty_ || !native_) {
        dirty_.reset();
        return;
    }
    const TextureRect r = *dirty_;
    dirty_.reset();
    // The SDL copy uses the drawing target's layout (ARGB), so the rectangle is converted first.
    const int pitch = r.width * 4;
    uploadBuffer_.resize(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(r.height));
    // The source starts inside the picture and steps by the picture's pitch, while the buffer
    // holds just the rectangle's rows, packed.
    SDL_ConvertPixels(r.width, r.height, SDL_PIXELFORMAT_RGBA32, picture_.Row(r.y) + r.x, picture_.Pitch(),
                      SDL_PIXELFORMAT_ARGB8888, uploadBuffer_.data(), pitch);
    const SDL_Rect rect{r.x, r.y, r.width, r.height};
    SDL_UpdateTexture(native_, &rect, uploadBuffer_.data(), pitch);
    // A copy made opaque is drawn without blending; pixels that now show through end that.
    if (Renderer::HasOpaqueMark(native_) && !IsOpaque(r)) {
        Renderer::ClearOpaqueMark(native_);
    }
    if (Renderer* renderer = Renderer::FromId(rendererId_)) {
        renderer->TextureChanged(native_);
    }
}

void Texture::Release() {
    // SDL frees a renderer's textures with it, so only a live renderer's are freed here.
    if (Renderer* renderer = native_ ? Renderer::FromId(rendererId_) : nullptr) {
        renderer->DestroyTexture(native_);
    }
    native_ = nullptr;
    rendererId_ = 0;
    dirty_.reset();
}

SDL_Texture* Texture::Native(Renderer& renderer) {
    if (native_ && rendererId_ == renderer.Id()) {
        UploadChanged();
        return native_;
    }
    // Reached without a copy or with another renderer's. Release also drops the dirty rectangle,
    // as the new copy takes the whole picture. When creation fails, native_ stays null and the
    // next call tries again.
    Release();
    native_ = renderer.CreateTexture(Decoded());
    rendererId_ = native_ ? renderer.Id() : 0;
    return native_;
}

} // namespace engine
