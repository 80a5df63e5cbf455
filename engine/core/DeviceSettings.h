#pragma once

namespace engine {

// Device-wide input settings that the front ends honour.
struct DeviceSettings {
    // When off, only the first finger down is reported.
    static inline bool multiTouchEnabled = true;
};

} // namespace engine
