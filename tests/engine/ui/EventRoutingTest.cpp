/*
 * Checks which object gets a pointer press, release or click, and which one is passed over. The
 * tests lay boxes around the centre of the fixture's canvas, send taps or separate down and up
 * events in screen pixels, and compare click counts, listener order or selection. Box positions
 * count from the centre with y up, while pointer positions count from the top left with y down.
 * What decides a hit here is draw order, raycast flags, canvas groups, masks, sprite alpha and the
 * canvas's input receiver.
 */
#include "UiFixture.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerEventTrigger.h"

using namespace engine;

namespace {

using EventRoutingTest = ui_testing::UiFixture;

// Centre of the 320x200 screen is (160, 100).
TEST_F(EventRoutingTest, ClickGoesToTheTopMostTargetOnly) {
    int below = 0, above = 0;
    // Below spans x 110 to 210 and Above, 20 further right, 130 to 230. So 160 lies in both and
    // 115 in Below alone.
    ButtonBox("Below", nullptr, {0, 0}, {100, 100}, &below);
    ButtonBox("Above", nullptr, {20, 0}, {100, 100}, &above);
    Tap({160, 100}); // inside both
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    Tap({115, 100}); // only inside Below
    EXPECT_EQ(below, 1);
    EXPECT_EQ(above, 1);
}

TEST_F(EventRoutingTest, RaycastAllListsHitsTopMostFirst) {
    ImageBox("Back", nullptr, {0, 0}, {200, 150}, Color::White());
    ImageBox("Middle", nullptr, {0, 0}, {100, 100}, Color::White());
    auto* front = ImageBox("Front", nullptr, {0, 0}, {50, 50}, Color::White());
    // Front is drawn on top but is no raycast target, so it must be missing from the list, not
    // merely ranked lower.
    front->raycastTarget = false;
    auto hits = EventSystem::current().RaycastAll({160, 100});
    // Stops the test on a wrong count, since the next lines index the list.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject->name(), "Middle");
    EXPECT_EQ(hits[1].gameObject->name(), "Back");
}

// The two switches of a canvas group, with the clicks that the button inside it and the one behind
// it must get from a single tap.
struct GroupCase {
    const char* name;
    bool blocksRaycasts, interactable;
    int expectedTopClicks, expectedBottomClicks;
};

class CanvasGroupRouting : public ui_testing::UiFixture, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(CanvasGroupRouting, GroupDecidesWhetherTheTopButtonTakesTheTap) {
    const auto& c = GetParam();
    int bottom = 0, top = 0;
    ButtonBox("Bottom", nullptr, {0, 0}, {100, 100}, &bottom);
    auto* overlay = Box("Overlay", nullptr, {0, 0}, {320, 200});
    auto* group = overlay->AddComponent<CanvasGroup>();
    group->blocksRaycasts = c.blocksRaycasts;
    group->interactable = c.interactable;
    // Has the same rect as Bottom, so only the group's switches decide which of the two gets the
    // tap.
    ButtonBox("Top", overlay, {0, 0}, {100, 100}, &top);
    Tap({160, 100});
    EXPECT_EQ(top, c.expectedTopClicks);
    EXPECT_EQ(bottom, c.expectedBottomClicks);
}

// Blocking decides where the tap lands and interactable decides whether the button found there
// reacts. A tap that lands on a disabled button is used up and is not passed on to Bottom.
INSTANTIATE_TEST_SUITE_P(Cases, CanvasGroupRouting,
                         ::testing::Values(GroupCase{"Blocks", true, true, 1, 0},
                                           GroupCase{"PassesRaycasts", false, true, 0, 1},
                                           // Not interactable still blocks: nobody is clicked.
                                           GroupCase{"BlocksButDisabled", true, false, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A switched-off input receiver takes its canvas out of reach while it still draws; switched
// on again, taps reach it as before. The other canvas's button is unaffected.
TEST_F(EventRoutingTest, InputReceiverSwitchDecidesWhetherItsCanvasTakesTaps) {
    int bottom = 0, top = 0;
    ButtonBox("Bottom", nullptr, {0, 0}, {100, 100}, &bottom);
    auto* other = engine::GameObject::Create("Other");
    // Above the fixture's canvas, so Top takes the tap as long as the receiver is on.
    other->AddComponent<Canvas>()->sortingOrder = 5;
    auto* receiver = other->AddComponent<GraphicRaycaster>();
    ButtonBox("Top", other, {0, 0}, {100, 100}, &top);
    Tap({160, 100});
    EXPECT_EQ(top, 1);
    EXPECT_EQ(bottom, 0);
    receiver->setEnabled(false);
    // One entry for each of the two buttons: the switch affects input and leaves drawing alone.
    EXPECT_EQ(UiSystem::BuildDrawList().size(), 2u) << "still drawn";
    Tap({160, 100});
    EXPECT_EQ(top, 1);
    EXPECT_EQ(bottom, 1) << "the tap falls through to the canvas below";
    receiver->setEnabled(true);
    Tap({160, 100});
    EXPECT_EQ(top, 2);
}

TEST_F(EventRoutingTest, NonInteractableButtonIgnoresTapsAndInvokeRespectsIt) {
    int clicks = 0;
    auto* b = ButtonBox("B", nullptr, {0, 0}, {100, 100}, &clicks);
    b->setInteractable(false);
    Tap({160, 100});
    // A press from code goes through the same check as a tap, so neither may count while the
    // button is disabled.
    b->Press();
    EXPECT_EQ(clicks, 0);
    b->setInteractable(true);
    b->Press();
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventRoutingTest, ClickListenersRunInOrderAndCanBeRemoved) {
    std::string order;
    auto* b = ButtonBox("B", nullptr, {0, 0}, {100, 100}, nullptr);
    b->onClick.AddListener([&] { order += "a"; });
    // The id is kept because removal goes by id: a lambda has nothing else to be found by.
    auto id = b->onClick.AddListener([&] { order += "b"; });
    b->onClick.AddListener([&] { order += "c"; });
    Tap({160, 100});
    EXPECT_EQ(order, "abc");
    b->onClick.RemoveListener(id);
    b->Press();
    // "abc" from the tap, then "ac" from the press: removing the middle listener keeps the order
    // of the others.
    EXPECT_EQ(order, "abcac");
    b->onClick.RemoveAllListeners();
    b->Press();
    EXPECT_EQ(order, "abcac");
}

TEST_F(EventRoutingTest, MaskClipsHitsOfItsChildren) {
    auto* viewport = ImageBox("Viewport", nullptr, {0, 0}, {100, 100}, Color::White());
    // The viewport takes no hits itself but its mask must still clip its child: clipping does not
    // depend on this flag.
    viewport->raycastTarget = false;
    viewport->gameObject()->AddComponent<Mask>();
    int clicks = 0;
    // Spans x 10 to 310, while the mask lets through only 110 to 210. A tap at 20 is on the button
    // but clipped away.
    ButtonBox("Wide", viewport->gameObject(), {0, 0}, {300, 50}, &clicks);
    Tap({20, 100}); // on the child, outside the mask
    EXPECT_EQ(clicks, 0);
    Tap({160, 100});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventRoutingTest, AlphaThresholdLetsTransparentPixelsThrough) {
    int below = 0;
    ButtonBox("Below", nullptr, {0, 0}, {100, 100}, &below);
    Picture picture(2, 1, Rgba8::White());
    picture.SetPixel(0, 0, Rgba8::Transparent()); // left half transparent
    auto* above = ImageBox("Above", nullptr, {0, 0}, {100, 100}, Color::White());
    above->setSprite(Sprite::FromPicture(picture));
    // A hit needs a sprite alpha of at least 0.5 at the tapped point. The picture is stretched
    // over x 110 to 210, so 130 falls on its clear left pixel and 190 on the white right one.
    above->alphaHitTestMinimumThreshold = 0.5f;
    int aboveClicks = 0;
    above->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++aboveClicks; });
    Tap({130, 100});
    EXPECT_EQ(below, 1);
    Tap({190, 100});
    EXPECT_EQ(aboveClicks, 1);
    EXPECT_EQ(below, 1);
}

// The trigger sits on a text, not a button, and gets all three events in order. The cast to int
// makes the position print as 160 without decimals.
TEST_F(EventRoutingTest, TriggerAddedAtRunTimeGetsDownUpAndClick) {
    auto* text = Box("Text", nullptr, {0, 0}, {100, 40})->AddComponent<Text>();
    auto* trigger = text->gameObject()->AddComponent<PointerEventTrigger>();
    std::string seen;
    trigger->onDown.AddListener([&](PointerEventData&) { seen += "down "; });
    trigger->onUp.AddListener([&](PointerEventData&) { seen += "up "; });
    trigger->onClick.AddListener(
        [&](PointerEventData& d) { seen += "click@" + std::to_string(int(d.position.x)); });
    Tap({160, 100});
    EXPECT_EQ(seen, "down up click@160");
}

TEST_F(EventRoutingTest, ReleasingOutsideThePressedButtonIsNoClick) {
    int clicks = 0;
    ButtonBox("B", nullptr, {0, 0}, {100, 100}, &clicks);
    PointerInput::PushDown(0, {160, 100});
    // A frame must run between the press and the release, so that the button is really pressed
    // before the pointer lets go elsewhere.
    Frames(1);
    PointerInput::PushUp(0, {10, 10});
    Frames(1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventRoutingTest, PressSelectsAndPressedStateShowsTint) {
    auto* b = ButtonBox("B", nullptr, {0, 0}, {100, 100}, nullptr);
    PointerInput::PushDown(0, {160, 100});
    Frames(1);
    EXPECT_EQ(EventSystem::current().currentSelectedGameObject(), b->gameObject());
    EXPECT_EQ(b->CurrentState(), Selectable::State::Pressed);
    // The tint is written into the graphic's own colour and must be there in full after one frame.
    EXPECT_EQ(b->targetGraphic->color, b->colors.pressedColor);
    PointerInput::PushUp(0, {160, 100});
    Frames(1);
    // Letting go ends the press but not the selection, so the button falls back to Selected, not
    // to its normal state.
    EXPECT_EQ(b->CurrentState(), Selectable::State::Selected);
    Tap({5, 5}); // empty space deselects
    EXPECT_EQ(EventSystem::current().currentSelectedGameObject(), nullptr);
}

} // namespace
