/*
 * Reduces a set of touching fingers to a centre, its movement and an average spread, for dragging
 * and pinching. GetFingers builds the set from TouchInput and the other functions measure it.
 * Center and Spread do the arithmetic, with Now or Last choosing this frame's or the previous
 * frame's positions. No state is kept here, so results are as current as TouchInput's last update.
 */
#include "engine/input/Gestures.h"

#include "engine/input/TouchInput.h"
#include "engine/input/TouchSelectable.h"
#include "engine/world/Camera.h"

namespace engine {

using Fingers = std::vector<std::shared_ptr<TouchFinger>>;

namespace {
template <class Get> Vec2 Center(const Fingers& fingers, Get get) {
    if (fingers.empty()) {
        return {};
    }
    Vec2 sum;
    for (auto& f : fingers) {
        sum += get(*f);
    }
    return sum / static_cast<float>(fingers.size());
}
// Mean distance from the centre: fingers at x 100 and 300 have their centre at 200 and a spread of
// 100. A single finger is its own centre, hence 0.
template <class Get> float Spread(const Fingers& fingers, Get get) {
    if (fingers.size() < 2) {
        return 0;
    }
    Vec2 c = Center(fingers, get);
    float sum = 0;
    for (auto& f : fingers) {
        sum += (get(*f) - c).Length();
    }
    return sum / static_cast<float>(fingers.size());
}
Vec2 Now(const TouchFinger& f) {
    return f.screenPosition;
}
Vec2 Last(const TouchFinger& f) {
    return f.lastScreenPosition;
}
} // namespace

Fingers Gestures::GetFingers(int requiredCount, const TouchSelectable* selectable) {
    Fingers out;
    for (auto& f : TouchInput::Fingers()) {
        if (!selectable || selectable->IsSelectedBy(*f)) {
            out.push_back(f);
        }
    }
    // The count is checked after the selection filter, and extra fingers are not trimmed: three
    // matching fingers with requiredCount 2 give none.
    if (requiredCount > 0 && static_cast<int>(out.size()) != requiredCount) {
        out.clear();
    }
    return out;
}

Vec2 Gestures::ScreenCenter(const Fingers& fingers) {
    return Center(fingers, Now);
}

Vec2 Gestures::LastScreenCenter(const Fingers& fingers) {
    return Center(fingers, Last);
}

Vec2 Gestures::ScreenDelta(const Fingers& fingers) {
    return ScreenCenter(fingers) - LastScreenCenter(fingers);
}

Vec2 Gestures::ScaledDelta(const Fingers& fingers) {
    return ScreenDelta(fingers) * TouchInput::ScalingFactor();
}

Vec3 Gestures::WorldDelta(const Fingers& fingers, const Camera& camera) {
    if (fingers.empty()) {
        return {};
    }
    // Both centres go through the camera as it stands now, so the camera's own movement between
    // frames is not part of the result.
    return camera.ScreenToWorld(ScreenCenter(fingers)) - camera.ScreenToWorld(LastScreenCenter(fingers));
}

float Gestures::ScreenDistance(const Fingers& fingers) {
    return Spread(fingers, Now);
}

float Gestures::LastScreenDistance(const Fingers& fingers) {
    return Spread(fingers, Last);
}

float Gestures::PinchScale(const Fingers& fingers) {
    float now = ScreenDistance(fingers), last = LastScreenDistance(fingers);
    // A spread going from 100 to 150 gives 1.5. Testing both values keeps out a division by zero
    // and a scale of 0.
    return now > 0 && last > 0 ? now / last : 1.0f;
}

} // namespace engine
