#pragma once

#include "engine/render/Picture.h"

#include <cstdint>
#include <memory>

namespace engine {

// A drawn frame's pixels exactly as the renderer keeps them, in its own pixel format, taken with
// one plain copy so that drawing can go on. Turning them into an RGBA picture converts every
// pixel; that can wait for whoever needs the picture, so the main thread takes the capture at the
// end of a frame and a worker makes the picture of it.
class FrameCapture {
public:
    // An empty capture (0 x 0).
    FrameCapture() = default;
    // Room for width x height pixels of an SDL pixel format, left unset for the reader to fill:
    // rows top-down, Pitch() bytes each. A non-positive size or an unknown format gives an empty
    // capture.
    FrameCapture(int width, int height, std::uint32_t sdlFormat);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return !bytes_; }
    std::uint32_t Format() const { return format_; }
    int Pitch() const { return pitch_; }
    std::uint8_t* Bytes() { return bytes_.get(); }
    const std::uint8_t* Bytes() const { return bytes_.get(); }

    // The captured pixels as an RGBA picture; empty for an empty capture or a format SDL cannot
    // convert (logged). Safe on any thread.
    Picture ToPicture() const;

private:
    int width_ = 0;
    int height_ = 0;
    int pitch_ = 0;
    std::uint32_t format_ = 0;
    std::unique_ptr<std::uint8_t[]> bytes_;
};

} // namespace engine
