#pragma once

namespace marivel {

// Tells phones from tablets by the screen's aspect ratio (long side over short side): above
// 1.45 is a phone. The screen size is read at every call.
class DeviceTypeDetector {
public:
    static bool IsPhone();
    static bool IsTablet() { return !IsPhone(); }
    // The same test for a given screen size in pixels.
    static bool IsPhone(int width, int height);
};

} // namespace marivel
