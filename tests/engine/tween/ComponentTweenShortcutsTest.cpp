// Tween shortcuts of UI rectangles, canvas groups, graphics and sprites, run
// on the real frame loop.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenDriver.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/SpriteRenderer.h"
#include "tests/support/EngineFixture.h"

#include <functional>
#include <memory>
#include <string>

using engine::CanvasGroup;
using engine::Color;
using engine::Component;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::SpriteRenderer;
using engine::Tween;
using engine::TweenManager;
using engine::TweenShortcuts;
using engine::Vec2;

namespace {

constexpr double kDuration = 0.25;
constexpr int kFrames = 15; // 0.25 s at 60 frames a second

// Installs the driver on top of a running engine and initialises the tween manager for each test.
// TearDown goes the other way: the manager is initialised again while the driver is still
// installed, and the engine goes last.
class ComponentTweenFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::TweenDriver::Install();
        TweenManager::Instance().Init();
    }
    void TearDown() override {
        TweenManager::Instance().Init();
        engine::TweenDriver::Uninstall();
        EngineFixture::TearDown();
    }
};

// One shortcut: prepares a component with known start values, starts a
// 0.25 s tween on it and checks every value of the component at the end.
struct ShortcutCase {
    // Used as the test name suffix, so it must be unique and free of spaces and punctuation.
    std::string name;
    // Adds or finds the component on the given object and hands it back through the reference, so
    // that the test can check or destroy it without knowing its type.
    std::function<std::shared_ptr<Tween>(GameObject*, Component*&)> start;
    // Casts the component back to its concrete type, so it must be paired with the start function
    // that created that type.
    std::function<void(Component*)> expectEnd;
};

// Gives the rectangle start values that differ from the end values of the cases, so a tween that
// never writes, or that writes to the wrong property, shows up.
RectTransform* PlacedRect(GameObject* object) {
    auto* rect = engine::RectOf(object);
    rect->setSizeDelta({200, 100});
    rect->setPivot({0.5f, 0.5f});
    rect->setAnchoredPosition({10, 20});
    return rect;
}

// Besides the animated value, several cases check a neighbouring one that the shortcut must leave
// alone. The comparisons are exact, so the last update has to write the end value itself rather
// than an interpolated result close to it.
const ShortcutCase kCases[] = {
    {"AnchorPos",
     [](GameObject* o, Component*& c) {
         auto* rect = PlacedRect(o);
         c = rect;
         return TweenShortcuts::AnchorPos(*rect, {-340.5f, 96.25f}, kDuration);
     },
     [](Component* c) {
         auto* rect = static_cast<RectTransform*>(c);
         EXPECT_EQ(rect->anchoredPosition(), (Vec2{-340.5f, 96.25f}));
         EXPECT_EQ(rect->pivot(), (Vec2{0.5f, 0.5f}));
         EXPECT_EQ(rect->sizeDelta(), (Vec2{200, 100}));
     }},
    {"AnchorPosX",
     [](GameObject* o, Component*& c) {
         auto* rect = PlacedRect(o);
         c = rect;
         return TweenShortcuts::AnchorPosX(*rect, 2340.0f, kDuration);
     },
     [](Component* c) {
         // Only x moves; y must keep the 20 set by PlacedRect.
         EXPECT_EQ(static_cast<RectTransform*>(c)->anchoredPosition(), (Vec2{2340.0f, 20}));
     }},
    {"AnchorPosY",
     [](GameObject* o, Component*& c) {
         auto* rect = PlacedRect(o);
         c = rect;
         return TweenShortcuts::AnchorPosY(*rect, -1080.0f, kDuration);
     },
     [](Component* c) {
         EXPECT_EQ(static_cast<RectTransform*>(c)->anchoredPosition(), (Vec2{10, -1080.0f}));
     }},
    {"Pivot",
     [](GameObject* o, Component*& c) {
         auto* rect = PlacedRect(o);
         c = rect;
         return TweenShortcuts::Pivot(*rect, {0.0f, 1.0f}, kDuration);
     },
     [](Component* c) {
         auto* rect = static_cast<RectTransform*>(c);
         // The rectangle starts at minus pivot times size: with size (200, 100), pivot (0, 1)
         // gives the corner (0, -100). The anchored position stays put, so the rectangle shifts
         // around it.
         EXPECT_EQ(rect->pivot(), (Vec2{0.0f, 1.0f}));
         EXPECT_EQ(rect->anchoredPosition(), (Vec2{10, 20}));
         // The pivot is now the top-left corner of the rectangle.
         EXPECT_EQ(rect->rect(), (engine::Rect{0, -100, 200, 100}));
     }},
    {"CanvasGroupFade",
     [](GameObject* o, Component*& c) {
         auto* group = o->AddComponent<CanvasGroup>();
         group->alpha = 0;
         // Set to false so that the end check can tell whether fading in also switched interaction
         // on.
         group->interactable = false;
         c = group;
         return TweenShortcuts::Fade(*group, 1.0f, kDuration);
     },
     [](Component* c) {
         auto* group = static_cast<CanvasGroup*>(c);
         EXPECT_EQ(group->alpha, 1.0f);
         EXPECT_FALSE(group->interactable);
     }},
    {"ImageFadeKeepsItsColour",
     [](GameObject* o, Component*& c) {
         auto* image = o->AddComponent<Image>();
         // Three different colour channels, so that a fade that overwrites or mixes up any of them
         // is noticed.
         image->color = Color(0.1f, 0.2f, 0.3f, 0.0f);
         c = image;
         return TweenShortcuts::Fade(*image, 0.75f, kDuration);
     },
     [](Component* c) { EXPECT_EQ(static_cast<Image*>(c)->color, Color(0.1f, 0.2f, 0.3f, 0.75f)); }},
    {"ImageTint",
     [](GameObject* o, Component*& c) {
         auto* image = o->AddComponent<Image>();
         c = image;
         // The target alpha is 0.5, so a tint has to drive all four channels and not just the red,
         // green and blue ones.
         return TweenShortcuts::Tint(*image, Color(0.9f, 0.05f, 0.6f, 0.5f), kDuration);
     },
     [](Component* c) { EXPECT_EQ(static_cast<Image*>(c)->color, Color(0.9f, 0.05f, 0.6f, 0.5f)); }},
    {"TextFade",
     [](GameObject* o, Component*& c) {
         // The colour is left at its default. As a fade touches alpha alone, the expected zeros
         // also rely on new text being black.
         auto* text = o->AddComponent<engine::Text>();
         c = text;
         return TweenShortcuts::Fade(*text, 0.0f, kDuration);
     },
     [](Component* c) { EXPECT_EQ(static_cast<engine::Text*>(c)->color, Color(0, 0, 0, 0)); }},
    {"SpriteFadeKeepsItsColour",
     [](GameObject* o, Component*& c) {
         auto* sprite = o->AddComponent<SpriteRenderer>();
         sprite->color = Color(1.0f, 0.5f, 0.25f, 1.0f);
         c = sprite;
         return TweenShortcuts::Fade(*sprite, 0.3f, kDuration);
     },
     [](Component* c) { EXPECT_EQ(static_cast<SpriteRenderer*>(c)->color, Color(1.0f, 0.5f, 0.25f, 0.3f)); }},
    {"SpriteTint",
     [](GameObject* o, Component*& c) {
         auto* sprite = o->AddComponent<SpriteRenderer>();
         c = sprite;
         return TweenShortcuts::Tint(*sprite, Color(0.0f, 0.0f, 0.0f, 0.8f), kDuration);
     },
     [](Component* c) { EXPECT_EQ(static_cast<SpriteRenderer*>(c)->color, Color(0.0f, 0.0f, 0.0f, 0.8f)); }},
};

// Takes its parameter through WithParamInterface because the fixture already brings in the test
// base class; TestWithParam would add a second one.
class ComponentTweenShortcutsTest : public ComponentTweenFixture,
                                    public testing::WithParamInterface<ShortcutCase> {};

TEST_P(ComponentTweenShortcutsTest, ReachesItsExactEndValueOnTheLastFrame) {
    auto* object = GameObject::Create("Target");
    Component* component = nullptr;
    auto tween = GetParam().start(object, component);
    // The tween reports the owning object as its target, not the component it writes to, which is
    // what lets tweens be found by object.
    EXPECT_EQ(tween->Target(), object);
    // After 14 of 15 frames about 0.233 s have passed, so the tween must still be running; one
    // more frame reaches 0.25 s.
    RunFrames(kFrames - 1);
    EXPECT_TRUE(tween->IsActive());
    RunFrames(1);
    EXPECT_TRUE(tween->IsComplete());
    GetParam().expectEnd(component);
}

// Destroying the component alone or its whole object: the tween ends at its
// next update without firing a callback and never writes again.
TEST_P(ComponentTweenShortcutsTest, DiesSilentlyWithItsTarget) {
    // Each pass builds its own object and tween, as the previous pass ends with its target
    // destroyed.
    for (bool wholeObject : {false, true}) {
        SCOPED_TRACE(wholeObject ? "object destroyed" : "component destroyed");
        auto* object = GameObject::Create("Target");
        Component* component = nullptr;
        auto tween = GetParam().start(object, component);
        int callbacks = 0;
        tween->OnUpdate([&] { ++callbacks; });
        RunFrames(3);
        // One update callback for each frame proves that the tween was running before its target
        // went away.
        EXPECT_EQ(callbacks, 3);
        // The update callback is removed and the other three are added, all on the same counter,
        // so a count that stays at 3 shows that none of them fired.
        tween->OnUpdate(nullptr)
            .OnComplete([&] { ++callbacks; })
            .OnKill([&] { ++callbacks; })
            .OnStepComplete([&] { ++callbacks; });
        // The cast gives both branches of the conditional a common pointer type.
        engine::Destroy(wholeObject ? static_cast<engine::Object*>(object) : component);
        RunFrames(2);
        EXPECT_FALSE(tween->IsActive());
        // Inactive but not complete tells an abandoned tween from one that ran to its end.
        EXPECT_FALSE(tween->IsComplete());
        EXPECT_EQ(callbacks, 3);
        if (!wholeObject) {
            // Destroying a component must leave its object alive, so this pass has to remove the
            // object itself.
            EXPECT_TRUE(object->IsAlive());
            engine::DestroyImmediate(object);
        }
    }
}

// A tween whose target was destroyed earlier in the same frame (before the
// tweens phase) ends silently when completed by hand.
TEST_P(ComponentTweenShortcutsTest, CompletingAfterTheTargetIsGoneDoesNothing) {
    auto* object = GameObject::Create("Target");
    Component* component = nullptr;
    auto tween = GetParam().start(object, component);
    int completed = 0;
    tween->OnComplete([&] { ++completed; });
    RunFrames(2);
    // Takes effect at once and no frame runs before Complete, so the tween has had no update in
    // which to notice the loss. Complete has to find out by itself.
    engine::DestroyImmediate(component);
    tween->Complete();
    EXPECT_FALSE(tween->IsActive());
    EXPECT_EQ(completed, 0);
}

INSTANTIATE_TEST_SUITE_P(Shortcuts, ComponentTweenShortcutsTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ShortcutCase>& info) { return info.param.name; });

using ComponentTweenScenarioTest = ComponentTweenFixture;

// A black overlay: fade in over 0.25 s, then out over 0.25 s and destroy it
// on completion, as a scene change does.
TEST_F(ComponentTweenScenarioTest, OverlayFadesInThenOutAndIsDestroyed) {
    auto* overlay = GameObject::Create("ScreenFadeToColor");
    auto* group = overlay->AddComponent<CanvasGroup>();
    auto* image = overlay->AddComponent<Image>();
    image->color = Color::Black();
    group->alpha = 0;
    auto in = TweenShortcuts::Fade(*group, 1.0f, kDuration);
    RunFrames(kFrames);
    EXPECT_TRUE(in->IsComplete());
    EXPECT_EQ(group->alpha, 1.0f);
    // Taken while the object is alive, because the raw pointer must not be used after the
    // destruction; the reference turns false instead.
    const engine::Ref<GameObject> ref(overlay);
    // The returned pointer is dropped here, so the fade has to be kept alive elsewhere until it
    // completes.
    TweenShortcuts::Fade(*group, 0.0f, kDuration)->OnComplete([overlay] { engine::Destroy(overlay); });
    RunFrames(kFrames - 1);
    EXPECT_GT(group->alpha, 0.0f);
    // Completion, its callback and the destruction it asks for must all happen within this one
    // frame.
    RunFrames(1);
    EXPECT_FALSE(ref);
}

// Killing a running fade and starting another starts the new one from where
// the old one stopped; KillAll(object) reaches component tweens.
TEST_F(ComponentTweenScenarioTest, NewFadeStartsWhereTheKilledOneStopped) {
    auto* overlay = GameObject::Create("Overlay");
    auto* group = overlay->AddComponent<CanvasGroup>();
    group->alpha = 0;
    auto first = TweenShortcuts::Fade(*group, 1.0f, kDuration);
    // 6 of 15 frames leave the fade partly done, at a value that neither end could produce.
    RunFrames(6);
    const float stoppedAt = group->alpha;
    EXPECT_GT(stoppedAt, 0.0f);
    EXPECT_LT(stoppedAt, 1.0f);
    // Only the fade on this object is running, so exactly one tween is killed.
    EXPECT_EQ(TweenManager::Instance().KillAll(overlay), 1);
    auto second = TweenShortcuts::Fade(*group, 0.0f, kDuration);
    // No fade between 0 and 1 yields -1, so a start callback that never fires is noticed.
    float firstWritten = -1;
    // Runs before the first write of the new tween, so it still sees the alpha where the killed
    // one stopped.
    second->OnStart([&] { firstWritten = group->alpha; });
    RunFrames(1);
    EXPECT_EQ(second->StartValue(), stoppedAt);
    EXPECT_EQ(firstWritten, stoppedAt);
    // With the frame above this makes 15, the full duration of the second fade.
    RunFrames(kFrames - 1);
    EXPECT_EQ(group->alpha, 0.0f);
}

// A window with a dimming background whose window is destroyed mid-sequence:
// the sequence goes on for the background and never writes to the window.
TEST_F(ComponentTweenScenarioTest, SequenceOutlivesOneDestroyedChildTarget) {
    auto* window = GameObject::Create("Window");
    auto* dim = GameObject::Create("Dim");
    auto* background = dim->AddComponent<CanvasGroup>();
    auto* rect = engine::RectOf(window);
    background->alpha = 0;
    auto sequence = engine::Tweens::NewSequence();
    // The two moves run one after the other, 0.25 s each, while the fade inserted at 0 spans both
    // of them for 0.5 s.
    sequence->Append(TweenShortcuts::AnchorPosY(*rect, 500.0f, kDuration))
        .Append(TweenShortcuts::AnchorPosY(*rect, 0.0f, kDuration))
        .Insert(0, TweenShortcuts::Fade(*background, 1.0f, 2 * kDuration));
    // The window goes away a third of the way into the first move, with the second move not yet
    // started.
    RunFrames(5);
    engine::Destroy(window);
    // The sequence needs 30 frames in all and gets 35, so the fade must have finished even though
    // both moves lost their target.
    RunFrames(2 * kFrames);
    EXPECT_EQ(background->alpha, 1.0f);
}

} // namespace
