#pragma once

#include "engine/core/Event.h"
#include "engine/input/TouchFinger.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

enum class SwipeDirection { Left, Right, Up, Down };

// The gesture layer. Each frame (input phase, after the pointer feed has
// taken the frame's events) it turns the pointer feed into fingers and
// raises, in this order per event: finger down; then for every touching
// finger hold (once, when it has stayed within `holdMoveThreshold` for
// longer than `holdSeconds`) and update; on release finger up, then tap or
// swipe.
//
// Sources: the pointer feed's finger 0 is the mouse in the window and the
// primary pointer of headless scripts (`useMouse`); MouseTouchSimulator's
// second finger is simulated input (`useSimulator`); every other finger id
// is touch (`useTouch`). Switching a source off releases its fingers (finger
// up, no tap) and ignores it until it is switched on again.
//
// Scaled distances: screen pixels times ScalingFactor(). With a known screen
// density (SetScreenDpi) the factor is kReferenceDpi / dpi; otherwise it is
// kReferenceHeight / screen height, so on a 1080-pixel-high screen one
// scaled unit is one pixel and on the 1536-pixel tablet about 0.7 pixels.
class TouchInput {
public:
    static constexpr float kReferenceDpi = 200;
    static constexpr float kReferenceHeight = 1080;

    struct Settings {
        float tapSeconds = 0.2f;      // a release no older than this can be a tap
        float tapMoveThreshold = 20;  // scaled units a tap may move from its start
        float multiTapSeconds = 0.3f; // between two taps of a double tap (release to release)
        float multiTapDistance = 40;  // scaled units between two taps of a double tap
        float holdSeconds = 0.5f;     // a finger older than this ...
        float holdMoveThreshold = 20; // ... that moved at most this far is held
        float swipeDistance = 50;     // scaled units a swipe must cover at least
        float swipeSeconds = 0.5f;    // a swipe lasts at most this long
        float swipeMinSpeed = 200;    // scaled units per second, start to release
    };

    // Hooks Update into the frame loop's input phase (after the UI, which
    // starts the pointer feed's frame). Safe to call more than once.
    static void Install();
    // Processes this frame's pointer events with `dt` seconds since the last frame.
    static void Update(float dt);
    // Forgets fingers and tap history (engine reset, tests); keeps settings and subscribers.
    static void Reset();

    static Settings& settings();

    // Source switches.
    static inline bool useTouch = true;
    static inline bool useMouse = true;
    static inline bool useSimulator = true;
    // Hover is the mouse moving with no button down; the pointer feed does not report it yet.
    static inline bool useHover = true;
    // When off, no finger is recorded: every source is ignored.
    static inline bool recordFingers = true;
    // Every source and recording on or off at once (a tutorial locks input with it).
    static void SetAllInput(bool on);

    static float ScalingFactor();
    static void SetScreenDpi(float dpi); // 0 forgets it

    // Fingers touching now, oldest first; the last is the most recent.
    static std::vector<std::shared_ptr<TouchFinger>> Fingers();
    static std::shared_ptr<TouchFinger> MostRecentFinger();
    static std::shared_ptr<TouchFinger> FirstFinger();

    // What a screen point hits: the top-most UI element (through the UI
    // raycast, or the hook below), else the top-most 2D collider under it
    // through the main camera. `overUi` tells which.
    static GameObject* PickObject(Vec2 screenPoint, bool* overUi = nullptr);
    // Replaces the UI raycast (null restores it).
    static void SetUiPicker(std::function<GameObject*(Vec2)> picker);

    static inline Event<const TouchFinger&> onFingerDown;
    static inline Event<const TouchFinger&> onFingerUpdate;
    static inline Event<const TouchFinger&> onFingerUp; // every finger, wherever it lifts
    static inline Event<const TouchFinger&> onFingerTap;
    static inline Event<const TouchFinger&> onFingerHold;
    static inline Event<const TouchFinger&, SwipeDirection> onFingerSwipe;

    static SwipeDirection DirectionOf(Vec2 screenDelta);
};

} // namespace engine
