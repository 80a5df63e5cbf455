#include "engine/render/FrameCapture.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <cstddef>
#include <string>

namespace engine {

FrameCapture::FrameCapture(int width, int height, std::uint32_t sdlFormat) {
    const int bytesPerPixel = SDL_BYTESPERPIXEL(sdlFormat);
    if (width <= 0 || height <= 0 || bytesPerPixel <= 0 || SDL_ISPIXELFORMAT_FOURCC(sdlFormat)) {
        return;
    }
    width_ = width;
    height_ = height;
    pitch_ = width * bytesPerPixel;
    format_ = sdlFormat;
    // Left unset on purpose: the reader overwrites every byte, and clearing 10 MB first would
    // double the main thread's share of a capture.
    bytes_.reset(new std::uint8_t[static_cast<std::size_t>(pitch_) * static_cast<std::size_t>(height_)]);
}

Picture FrameCapture::ToPicture() const {
    if (Empty()) {
        return {};
    }
    Picture picture(width_, height_);
    if (SDL_ConvertPixels(width_, height_, format_, bytes_.get(), pitch_, SDL_PIXELFORMAT_RGBA32,
                          picture.Pixels().data(), picture.Pitch()) != 0) {
        Log::Error(std::string("FrameCapture: cannot convert the captured pixels to RGBA: ") +
                   SDL_GetError());
        return {};
    }
    return picture;
}

} // namespace engine
