#pragma once

#include "engine/input/TouchFinger.h"

#include <memory>
#include <vector>

namespace engine {

class Camera;
class TouchSelectable;

// Multi-finger measures over a set of fingers (usually TouchInput::Fingers()
// filtered by GetFingers), each comparing this frame with the last.
class Gestures {
public:
    // The touching fingers, or none when their number is not `requiredCount`
    // (0 takes any number). With `selectable` only the fingers that selected it.
    static std::vector<std::shared_ptr<TouchFinger>> GetFingers(int requiredCount = 0,
                                                                const TouchSelectable* selectable = nullptr);

    static Vec2 ScreenCenter(const std::vector<std::shared_ptr<TouchFinger>>& fingers);
    static Vec2 LastScreenCenter(const std::vector<std::shared_ptr<TouchFinger>>& fingers);
    // How far the fingers' centre moved since the last frame (pixels; scaled; world units).
    static Vec2 ScreenDelta(const std::vector<std::shared_ptr<TouchFinger>>& fingers);
    static Vec2 ScaledDelta(const std::vector<std::shared_ptr<TouchFinger>>& fingers);
    static Vec3 WorldDelta(const std::vector<std::shared_ptr<TouchFinger>>& fingers, const Camera& camera);
    // Average distance of the fingers from their centre, now and at the last frame.
    static float ScreenDistance(const std::vector<std::shared_ptr<TouchFinger>>& fingers);
    static float LastScreenDistance(const std::vector<std::shared_ptr<TouchFinger>>& fingers);
    // Spread now over spread at the last frame: above 1 when the fingers move
    // apart. 1 with fewer than two fingers or no spread.
    static float PinchScale(const std::vector<std::shared_ptr<TouchFinger>>& fingers);
};

} // namespace engine
