/*
 * Tracks touching fingers and recognises taps, holds and swipes from the pointer feed. Update ages
 * the known fingers, ends those whose source is off, then sends the frame's events through Press
 * and Release, and finally raises hold and update for the fingers still down. Release decides
 * between tap and swipe from the finger's age and distance moved. Fingers, settings and tap
 * history share one State, and PointerInput::BeginFrame must have run first, because Update reads
 * its frame events.
 */
#include "engine/input/TouchInput.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/MouseTouchSimulator.h"
#include "engine/input/PointerInput.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider2D.h"
#include "engine/world/Physics2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct State {
    TouchInput::Settings settings;
    std::vector<std::shared_ptr<TouchFinger>> fingers;
    std::function<GameObject*(Vec2)> uiPicker;
    float dpi = 0;
    // The last tap, for double taps.
    bool hasLastTap = false;
    double lastTapTime = 0;
    Vec2 lastTapPosition;
    int lastTapCount = 0;
    double clock = 0; // seconds of Update time, for tap intervals
};

State& S() {
    static State s;
    return s;
}

bool SourceOn(int fingerId) {
    if (!TouchInput::recordFingers) {
        return false;
    }
    // Checked before the general rule, under which this nonzero id would count as touch.
    if (fingerId == MouseTouchSimulator::kSimulatedFingerId) {
        return TouchInput::useSimulator;
    }
    return fingerId == 0 ? TouchInput::useMouse : TouchInput::useTouch;
}

std::shared_ptr<TouchFinger> Find(int id) {
    for (auto& f : S().fingers) {
        if (f->index == id) {
            return f;
        }
    }
    return nullptr;
}

void Remove(const std::shared_ptr<TouchFinger>& finger) {
    std::erase(S().fingers, finger);
}

// Ends a touch and classifies it. The finger leaves the list before any event fires, so handlers
// calling Fingers() no longer find it. Callers must pass a pointer held outside the list, because
// Remove erases the list's own element. With canTap false neither a tap nor a swipe is raised.
void Release(const std::shared_ptr<TouchFinger>& finger, bool canTap) {
    auto& s = S();
    finger->up = true;
    Remove(finger);
    TouchInput::onFingerUp.Invoke(*finger);
    if (!canTap) {
        return;
    }
    const auto& cfg = s.settings;
    float moved = finger->ScaledDistanceMoved();
    // A finger whose hold has fired cannot tap any more, even if the thresholds are set so that
    // both would fit.
    if (!finger->held && finger->age <= cfg.tapSeconds && moved <= cfg.tapMoveThreshold) {
        float sinceLast = static_cast<float>(s.clock - s.lastTapTime);
        float apart = (finger->screenPosition - s.lastTapPosition).Length() * TouchInput::ScalingFactor();
        // Time and distance are measured from the previous tap, not the first, so a chain can go
        // on: taps at 1.0, 1.25 and 1.5 seconds in one place count 1, 2 and 3 with the default 0.3
        // second limit.
        bool multi = s.hasLastTap && sinceLast <= cfg.multiTapSeconds && apart <= cfg.multiTapDistance;
        finger->tapCount = multi ? s.lastTapCount + 1 : 1;
        s.hasLastTap = true;
        s.lastTapTime = s.clock;
        s.lastTapPosition = finger->screenPosition;
        s.lastTapCount = finger->tapCount;
        TouchInput::onFingerTap.Invoke(*finger);
        return;
    }
    // Age is 0 when down and up arrive in the same frame, and the floor avoids dividing by it.
    // With the defaults, 120 scaled units in 0.4 seconds is 300 per second and passes the minimum
    // of 200.
    float seconds = std::max(finger->age, 1e-6f);
    if (finger->age <= cfg.swipeSeconds && moved >= cfg.swipeDistance &&
        moved / seconds >= cfg.swipeMinSpeed) {
        TouchInput::onFingerSwipe.Invoke(*finger, TouchInput::DirectionOf(finger->SwipeScreenDelta()));
    }
}

void Press(int id, Vec2 p) {
    if (auto existing = Find(id)) {
        Release(existing, false); // a second down without an up: the first touch ends
    }
    auto finger = std::make_shared<TouchFinger>();
    finger->index = id;
    finger->down = true;
    finger->startScreenPosition = finger->lastScreenPosition = finger->screenPosition = p;
    bool overUi = false;
    // Picked once, before onFingerDown, so handlers can already read startedOver. It stays the
    // same however far the finger then travels.
    finger->startedOver = TouchInput::PickObject(p, &overUi);
    finger->startedOverUi = overUi;
    S().fingers.push_back(finger);
    TouchInput::onFingerDown.Invoke(*finger);
}

} // namespace

TouchInput::Settings& TouchInput::settings() {
    return S().settings;
}

void TouchInput::Install() {
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    // The UI's input hook starts the pointer feed's frame; ours must run after it.
    UiSystem::Install();
    Engine::AddPhaseHook(Engine::Phase::Input, [] { Update(Time::unscaledDeltaTime()); });
}

void TouchInput::Reset() {
    // Settings, the UI picker and the screen density survive. Clearing hasLastTap is enough to
    // make the old tap time and position irrelevant.
    auto& s = S();
    s.fingers.clear();
    s.hasLastTap = false;
    s.lastTapCount = 0;
    s.clock = 0;
}

void TouchInput::SetAllInput(bool on) {
    useTouch = useMouse = useSimulator = useHover = recordFingers = on;
}

void TouchInput::SetScreenDpi(float dpi) {
    // Zero or a negative density is stored as 0, which sends ScalingFactor to the screen height
    // instead.
    S().dpi = dpi > 0 ? dpi : 0;
}

// Density wins over height when known: 400 dpi gives 200 / 400 = 0.5. Without it, a screen 540
// pixels high gives 1080 / 540 = 2. The lower bound of 1 avoids a division by zero while the
// height is 0.
float TouchInput::ScalingFactor() {
    if (S().dpi > 0) {
        return kReferenceDpi / S().dpi;
    }
    return kReferenceHeight / static_cast<float>(std::max(1, Screen::height()));
}

// Returns a copy of the list that shares the fingers, so Update can loop over it while Release
// removes entries from the real one.
std::vector<std::shared_ptr<TouchFinger>> TouchInput::Fingers() {
    return S().fingers;
}

std::shared_ptr<TouchFinger> TouchInput::MostRecentFinger() {
    return S().fingers.empty() ? nullptr : S().fingers.back();
}

std::shared_ptr<TouchFinger> TouchInput::FirstFinger() {
    return S().fingers.empty() ? nullptr : S().fingers.front();
}

void TouchInput::SetUiPicker(std::function<GameObject*(Vec2)> picker) {
    S().uiPicker = std::move(picker);
}

GameObject* TouchInput::PickObject(Vec2 p, bool* overUi) {
    if (overUi) {
        *overUi = false;
    }
    GameObject* ui = nullptr;
    if (S().uiPicker) {
        ui = S().uiPicker(p);
    } else {
        auto hits = UiSystem::RaycastAll(p);
        ui = hits.empty() ? nullptr : hits.front().gameObject;
    }
    // A picked UI object that is no longer alive counts as no hit, and the search goes on to the
    // 2D colliders.
    if (ui && ui->IsAlive()) {
        if (overUi) {
            *overUi = true;
        }
        return ui;
    }
    Camera* camera = Camera::main();
    if (!camera) {
        return nullptr;
    }
    Collider2D* hit = Physics2D::OverlapPoint(camera->ScreenToWorld(p).xy());
    return hit ? hit->gameObject() : nullptr;
}

// The larger component decides, and a tie counts as horizontal: (10, -40) is Up, while (30, -30)
// is Right.
SwipeDirection TouchInput::DirectionOf(Vec2 d) {
    // Screen y runs down, so a negative y is an upward swipe.
    if (std::abs(d.x) >= std::abs(d.y)) {
        return d.x < 0 ? SwipeDirection::Left : SwipeDirection::Right;
    }
    return d.y < 0 ? SwipeDirection::Up : SwipeDirection::Down;
}

void TouchInput::Update(float dt) {
    auto& s = S();
    s.clock += dt;
    // Must come before the events: the previous position is saved first so that the delta covers
    // this frame's moves. A finger pressed below starts with age 0 and no delta.
    for (auto& f : s.fingers) {
        f->down = false;
        f->age += dt;
        f->lastScreenPosition = f->screenPosition;
    }
    // Fingers of a source that was switched off end without a tap.
    for (auto& f : Fingers()) {
        if (!SourceOn(f->index)) {
            Release(f, false);
        }
    }
    for (const auto& e : PointerInput::FrameEvents()) {
        if (!SourceOn(e.fingerId)) {
            continue;
        }
        switch (e.phase) {
        case PointerInput::Phase::Down:
            Press(e.fingerId, e.position);
            break;
        case PointerInput::Phase::Move:
            if (auto f = Find(e.fingerId)) {
                f->screenPosition = e.position;
            }
            break;
        case PointerInput::Phase::Up:
            if (auto f = Find(e.fingerId)) {
                // The lift position is stored first because Release measures the tap or swipe
                // distance from it.
                f->screenPosition = e.position;
                Release(f, true);
            }
            break;
        }
    }
    const auto& cfg = s.settings;
    // The list is copied after the events, so a finger that went down and lifted within this frame
    // gets no hold or update.
    for (auto& f : Fingers()) {
        // Distance is taken from the start point at this moment, so a finger that strayed and came
        // back can still be held. Setting the flag before the event makes the hold fire once per
        // touch.
        if (!f->held && f->age > cfg.holdSeconds && f->ScaledDistanceMoved() <= cfg.holdMoveThreshold) {
            f->held = true;
            onFingerHold.Invoke(*f);
        }
        onFingerUpdate.Invoke(*f);
    }
}

} // namespace engine
