/*
 * Hands made-up fingers to the detector and counts which button was pressed. Two overlapping
 * buttons let one tap position hit both and another hit only the rear one. From there the tests
 * vary what makes the detector pass a button over, and how the selected object can refuse a tap.
 */
#include "story/animation/SkeletonClickDetector.h"
#include "engine/input/TouchFinger.h"
#include "engine/input/TouchInput.h"
#include "tests/engine/ui/UiFixture.h"

using namespace marivel;

namespace {

// Two buttons on a 320 x 200 screen: "Back" at the centre and "Front", a
// smaller one drawn over its right half.
class SkeletonClickDetectorTest : public ui_testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The screen centre is (160, 100), so "Back" spans x 110 to 210 and "Front" x 170 to 210.
        // A tap at x 190 hits both, and one at x 130 hits only "Back".
        back = ButtonBox("Back", nullptr, {0, 0}, {100, 60}, &backClicks);
        front = ButtonBox("Front", nullptr, {30, 0}, {40, 40}, &frontClicks);
        detector = engine::GameObject::Create("Detector")->AddComponent<SkeletonClickDetector>();
        Frames(1);
    }
    static engine::TouchFinger At(float x, float y) {
        engine::TouchFinger finger;
        finger.screenPosition = {x, y};
        return finger;
    }

    int backClicks = 0, frontClicks = 0;
    engine::Button* back = nullptr;
    engine::Button* front = nullptr;
    SkeletonClickDetector* detector = nullptr;
};

TEST_F(SkeletonClickDetectorTest, PressesTheTopButtonUnderTheFinger) {
    detector->Tap(At(190, 100));
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 0);
}

TEST_F(SkeletonClickDetectorTest, PassesOverButtonsThatAreNotInteractableOrNotActive) {
    // The front button is taken out in two ways, first as not interactable and then as disabled.
    // Both times the tap must reach the button behind it. The counters add up over the test, hence
    // the 2 at the end.
    front->setInteractable(false);
    detector->Tap(At(190, 100));
    EXPECT_EQ(backClicks, 1) << "a closing dialog's button is not pressed again";
    front->setInteractable(true);
    front->setEnabled(false);
    detector->Tap(At(190, 100));
    EXPECT_EQ(frontClicks, 0);
    EXPECT_EQ(backClicks, 2);
}

TEST_F(SkeletonClickDetectorTest, WithNoFingerTouchingTheTappingFingerDecides) {
    // With no touch registered, the finger passed to Tap is the only position to judge by, and the
    // checks below depend on that.
    ASSERT_TRUE(engine::TouchInput::Fingers().empty());
    // At x 190 "Front" lies before the selected "Back", so the tap is refused outright and neither
    // button is pressed. At x 130 the selected button is the only hit.
    engine::EventSystem::current().SetSelectedGameObject(back->gameObject());
    detector->Tap(At(190, 100));
    EXPECT_EQ(frontClicks + backClicks, 0) << "the selected button lies behind another hit";
    detector->Tap(At(130, 100));
    EXPECT_EQ(backClicks, 1) << "hits of the selected button alone allow the tap";
    engine::EventSystem::current().SetSelectedGameObject(front->gameObject());
    detector->Tap(At(190, 100));
    EXPECT_EQ(frontClicks, 1) << "the selected button in front: what lies behind it does not refuse";
}

} // namespace
