/*
 * Compares the longer screen side with the shorter one, so turning the device does not change the
 * answer.
 */
#include "core/layout/DeviceTypeDetector.h"

#include "engine/render/Screen.h"

namespace marivel {

bool DeviceTypeDetector::IsPhone() {
    return IsPhone(engine::Screen::width(), engine::Screen::height());
}

bool DeviceTypeDetector::IsPhone(int width, int height) {
    // Single precision on purpose: 1450 / 1000 is then 1.4500000477, a phone.
    float ratio = static_cast<float>(width) / static_cast<float>(height);
    // A portrait 1000 x 2000 gives 0.5 here and is divided the other way round, giving 2.0.
    if (ratio < 1.0f) {
        ratio = static_cast<float>(height) / static_cast<float>(width);
    }
    return static_cast<double>(ratio) > 1.45;
}

} // namespace marivel
