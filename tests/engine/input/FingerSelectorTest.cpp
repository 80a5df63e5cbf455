/*
 * Checks how touches select objects and how the drag, pinch and swipe components then respond.
 * Scripted fingers go through the gesture layer to the FingerSelector made in SetUp, which changes
 * the selection and makes the TouchSelectable events fire. The tests compare the order of those
 * events in a shared log, or the resulting position and scale.
 */
#include "GestureFixture.h"

#include "engine/input/FingerSelector.h"
#include "engine/input/SwipeDetector.h"
#include "engine/input/TouchDrag.h"
#include "engine/input/TouchPinchScale.h"
#include "engine/input/TouchSelectable.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using input_testing::GestureFixture;

namespace {

class FingerSelectorTest : public GestureFixture {
protected:
    void SetUp() override {
        // The base set-up resets the engine, so the selector has to be created after it or it
        // would be lost.
        GestureFixture::SetUp();
        selector = GameObject::Create("Selector")->AddComponent<FingerSelector>();
    }
    // Adds a TouchSelectable whose events write a line each to the log. The handlers keep the log
    // pointer, so the log must outlive the object, and they hold their own copy of the name.
    TouchSelectable* Selectable(GameObject* go, std::vector<std::string>* log) {
        auto* s = go->AddComponent<TouchSelectable>();
        std::string n = go->name();
        s->onSelected.Subscribe([log, n](TouchSelectable& t) {
            log->push_back(n + " selected " + std::to_string(t.SelectionCount()));
        });
        s->onDeselected.Subscribe([log, n](TouchSelectable&) { log->push_back(n + " deselected"); });
        s->onSelectedFingerDown.Subscribe([log, n](const TouchFinger&) { log->push_back(n + " down"); });
        s->onSelectedFingerUp.Subscribe([log, n](const TouchFinger&) { log->push_back(n + " up"); });
        s->onTapped.Subscribe([log, n](const TouchFinger&) { log->push_back(n + " tap"); });
        return s;
    }
    FingerSelector* selector = nullptr;
    std::vector<std::string> log;
};

TEST_F(FingerSelectorTest, SelectsTheTopMostBySortingOrderAndReplacesTheSelection) {
    // Boxes are 2 units wide, so Front covers x from -1 to 1 and Back from 0 to 2. A tap at 0.5
    // hits both and one at 1.8 hits Back alone.
    auto* front = Selectable(Box("Front", {0, 0, 0}, 5), &log);
    auto* back = Selectable(Box("Back", {1, 0, 0}, 1), &log); // later in the hierarchy, lower order
    Tap(ScreenOf({0.5f, 0, 0}));                              // both boxes overlap here
    EXPECT_EQ(log, (std::vector<std::string>{"Front selected 1", "Front down", "Front up", "Front tap"}));
    EXPECT_TRUE(front->IsSelected());
    EXPECT_FALSE(back->IsSelected());

    log.clear();
    Tap(ScreenOf({0.5f, 0, 0}));
    EXPECT_EQ(front->SelectionCount(), 2) << "selecting the selected object again counts up";
    log.clear();
    Tap(ScreenOf({1.8f, 0, 0})); // only the back box
    // The old object is deselected before the new one is selected, and both happen before the
    // finger events of the new one.
    EXPECT_EQ(log, (std::vector<std::string>{"Front deselected", "Back selected 1", "Back down", "Back up",
                                             "Back tap"}));
    log.clear();
    Tap(ScreenOf({6, 3, 0})); // nothing
    EXPECT_EQ(log, (std::vector<std::string>{"Back deselected"}));
    EXPECT_TRUE(selector->Selection().empty());
}

TEST_F(FingerSelectorTest, SelectReplacesTheSelectionForTheMostRecentFinger) {
    auto* a = Selectable(Box("A", {-3, 0, 0}), &log);
    auto* b = Selectable(Box("B", {3, 0, 0}), &log);
    PointerInput::PushDown(0, ScreenOf({-3, 0, 0}));
    Frames(1);
    ASSERT_TRUE(a->IsSelected());
    // The finger that went down on A is still pressed, so it is the most recent finger and becomes
    // the one that selects B.
    selector->Select(b);
    EXPECT_FALSE(a->IsSelected());
    EXPECT_TRUE(b->IsSelectedBy(*TouchInput::MostRecentFinger()));
    ASSERT_EQ(selector->Selection().size(), 1u);
    EXPECT_EQ(selector->Selection()[0], b);
    PointerInput::PushUp(0, ScreenOf({-3, 0, 0}));
    Frames(1);
    // The finger up goes to B, which is selected now, and comes just before the tap, which still
    // goes to A.
    EXPECT_EQ(log.back(), "A tap") << "the tap belongs to what the finger went down on";
    EXPECT_EQ(log[log.size() - 2], "B up");
}

TEST_F(FingerSelectorTest, AnObjectDestroyedUnderTheFingerIsIgnored) {
    auto* go = Box("Doomed", {0, 0, 0});
    Selectable(go, &log);
    PointerInput::PushDown(0, ScreenOf({0, 0, 0}));
    Frames(1);
    DestroyImmediate(go);
    // Cleared after the destruction, so the log shows just what lifting the finger causes.
    log.clear();
    PointerInput::PushUp(0, ScreenOf({0, 0, 0}));
    Frames(1);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(taps, 1) << "the global tap still fires";
    EXPECT_TRUE(selector->Selection().empty());
}

TEST_F(FingerSelectorTest, UiElementsAreHitBeforeWorldObjects) {
    // The box lies at the world origin, directly behind the panel, so both could take a tap at the
    // screen centre.
    Selectable(Box("World", {0, 0, 0}), &log);
    auto* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<Canvas>();
    auto* panel = GameObject::Create("Panel", canvasObject);
    auto* rt = RectOf(panel);
    rt->setSizeDelta({400, 400});
    panel->AddComponent<Image>();
    Selectable(panel, &log);
    Tap(ScreenOf({0, 0, 0})); // the screen centre: under the panel
    EXPECT_EQ(log.front(), "Panel selected 1");
    bool overUi = false;
    EXPECT_EQ(TouchInput::PickObject(ScreenOf({0, 0, 0}), &overUi), panel);
    EXPECT_TRUE(overUi);
    // The corner of the screen is outside both the panel and the box, so nothing is picked.
    EXPECT_EQ(TouchInput::PickObject({5, 5}, &overUi), nullptr);
}

TEST_F(FingerSelectorTest, TwoFingerDragMovesTheSelectionByTheWorldDelta) {
    auto* go = Box("Card", {0, 0, 0});
    Selectable(go, &log);
    auto* drag = go->AddComponent<TouchDrag>();
    drag->requiredFingerCount = 2;
    auto* other = Box("Other", {6, 0, 0});
    other->AddComponent<TouchDrag>()->requiredFingerCount = 2;
    other->AddComponent<TouchSelectable>(); // never selected: stays put

    Vec2 start = ScreenOf({0, 0, 0});
    Play(FingerScript::TwoFingerDrag(start, start + Vec2{216, -108}, 0.5));
    // 108 pixels a unit: (216, -108) pixels is (2, 1) world units. The frame that
    // lifts the fingers moves them first but the drag no longer sees them.
    Vec3 p = go->transform().position();
    // Screen y grows downwards, so the -108 pixels move the card up, to y = 1. The tolerances
    // leave room for the last movement, which the drag does not see.
    EXPECT_NEAR(p.x, 2, 0.1);
    EXPECT_NEAR(p.y, 1, 0.05);
    // Exact equality holds because the unselected object is not moved at all, although its drag
    // asks for the same number of fingers.
    EXPECT_EQ(other->transform().position(), (Vec3{6, 0, 0}));

    // One finger does not drag a two-finger drag.
    Play(FingerScript::Swipe(ScreenOf(p), ScreenOf(p) + Vec2{200, 0}, 0.3));
    EXPECT_EQ(go->transform().position(), p);
}

TEST_F(FingerSelectorTest, PinchScalesTheSelectionKeepingMirroringWithinLimits) {
    auto* go = Box("Sticker", {0, 0, 0});
    // A negative x scale mirrors the sprite, so pinching has to multiply the scale and keep the
    // sign.
    go->transform().setLocalScale({-1, 1, 1});
    go->GetComponent<BoxCollider2D>()->size = {6, 6};
    Selectable(go, &log);
    auto* pinch = go->AddComponent<TouchPinchScale>();
    Play(FingerScript::Pinch(ScreenOf({0, 0, 0}), 100, 150, 0.3));
    Vec3 s = go->transform().localScale();
    // Spreading from 100 to 150 pixels is a factor of 1.5. The bound of 1.3 allows for the final
    // movement, which is not measured.
    EXPECT_LT(s.x, -1.3f);
    EXPECT_GT(s.y, 1.3f);
    EXPECT_FLOAT_EQ(-s.x, s.y);

    pinch->maxScale = 2;
    Play(FingerScript::Pinch(ScreenOf({0, 0, 0}), 100, 400, 0.3));
    // Spreading from 100 to 400 would take the scale of about 1.5 far beyond 2. The limit applies
    // to its size, so the mirrored axis stops at -2.
    EXPECT_FLOAT_EQ(go->transform().localScale().y, 2);
    EXPECT_FLOAT_EQ(go->transform().localScale().x, -2);
}

TEST_F(FingerSelectorTest, SwipeDetectorFiltersDirectionAndStart) {
    auto* go = Box("Drawer", {0, 0, 0});
    auto* detector = go->AddComponent<SwipeDetector>();
    detector->direction = SwipeDirection::Left;
    detector->requireStartOverThis = true;
    int seen = 0;
    detector->onSwipe.Subscribe([&](const TouchFinger&) { ++seen; });
    Vec2 centre = ScreenOf({0, 0, 0});
    Play(FingerScript::Swipe(centre, centre + Vec2{-300, 0}, 0.2));
    EXPECT_EQ(seen, 1);
    Play(FingerScript::Swipe(centre, centre + Vec2{300, 0}, 0.2));
    EXPECT_EQ(seen, 1) << "wrong direction";
    // This swipe goes left as required but begins near the screen corner, away from the box at the
    // centre, so the start condition alone rejects it.
    Play(FingerScript::Swipe({100, 100}, {-200, 100}, 0.2));
    EXPECT_EQ(seen, 1) << "started elsewhere";
    // The fixture counted all three swipes, which shows that the filtering happens in the detector
    // and not in the gesture layer.
    EXPECT_EQ(swipes, 3);
    detector->setEnabled(false);
    Play(FingerScript::Swipe(centre, centre + Vec2{-300, 0}, 0.2));
    EXPECT_EQ(seen, 1) << "a switched-off receiver hears nothing";
}

} // namespace
