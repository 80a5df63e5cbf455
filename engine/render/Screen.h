#pragma once

namespace engine {

enum class ScreenOrientation { Portrait, Landscape };

// The size of the drawing area in pixels and the display settings the front
// ends honour. The front end sets the size; game code reads it.
class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static ScreenOrientation orientation() {
        return width_ >= height_ ? ScreenOrientation::Landscape : ScreenOrientation::Portrait;
    }
    // Called by the front ends when the window or the headless target changes size.
    static void SetSize(int width, int height) {
        width_ = width > 0 ? width : 1;
        height_ = height > 0 ? height : 1;
    }

    // Whether more than one finger is reported; with it off only the first finger is fed.
    static bool multiTouchEnabled() { return multiTouch_; }
    static void setMultiTouchEnabled(bool enabled) { multiTouch_ = enabled; }

    // The test sizes: a landscape phone and a tablet.
    static constexpr int kPhoneWidth = 2340, kPhoneHeight = 1080;
    static constexpr int kTabletWidth = 2048, kTabletHeight = 1536;

private:
    static inline int width_ = 1280;
    static inline int height_ = 720;
    static inline bool multiTouch_ = true;
};

} // namespace engine
