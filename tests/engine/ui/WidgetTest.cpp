/*
 * Exercises interactive widgets: scrolling, text entry and focus, toggles, sprite changes, sliders
 * and drop-downs. Input mostly goes in as pointer or keyboard events that take effect as frames
 * run, while some tests call a widget's setters or handlers directly. Listeners write to variables
 * that outlive the widget calls, so the checks can cover what was notified as well as the final
 * state. Screen positions follow from the 320x200 canvas: its centre is (160, 100), and a widget
 * placed higher up has a smaller y.
 */
#include "UiFixture.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using namespace engine;

namespace {

// Scrolling is measured by the content's x: 0 shows the first cell and -400 the last, since 500 of
// content less 100 of view leaves 400 to travel. The normalised position is the distance travelled
// divided by 400.
class ScrollRectTest : public ui_testing::UiFixture {
protected:
    // A 100-wide viewport at screen x 110..210 over a 500-wide content of five 100-wide cells.
    void SetUp() override {
        // Must come first: it opens the engine and makes the canvas that the view is attached to.
        UiFixture::SetUp();
        auto* view = ImageBox("View", nullptr, {0, 0}, {100, 100}, Color::White());
        view->gameObject()->AddComponent<Mask>();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->vertical = false;
        auto* contentObject = Box("Content", view->gameObject(), {0, 0}, {500, 100});
        content = RectOf(contentObject);
        // With anchor and pivot both on the left edge, an x of 0 lines up the content's left side
        // with the view's, and scrolling onwards makes x negative.
        content->setAnchors({0, 0.5f}, {0, 0.5f});
        content->setPivot({0, 0.5f});
        content->setAnchoredPosition({0, 0});
        for (int i = 0; i < 5; ++i) {
            auto* cell = Box("Cell" + std::to_string(i), contentObject, {0, 0}, {100, 100});
            auto* rt = RectOf(cell);
            rt->setAnchors({0, 0.5f}, {0, 0.5f});
            // The cell is anchored to the content's left edge but keeps its central pivot, so its
            // x is its centre: 50, 150, 250, 350 and 450.
            rt->setAnchoredPosition({50 + 100.0f * i, 0});
            cells.push_back(rt);
        }
        scroll->content = content;
        // Only the horizontal part is recorded, as vertical scrolling is off.
        scroll->onValueChanged.AddListener([this](Vec2 p) { changes.push_back(p.x); });
        Canvas::ForceUpdateCanvases();
    }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<RectTransform*> cells;
    std::vector<float> changes;
};

TEST_F(ScrollRectTest, SnapCentresTheChildAndClampsAtTheEnds) {
    scroll->SnapTo(cells[2]);
    // Cell 2 has its centre at 250 in the content and the view's centre is at 50, so the content
    // moves to 50 - 250 = -200, half of the 400 range.
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, -200);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.5f);
    EXPECT_FLOAT_EQ(RectOf(cells[2]->gameObject())->ScreenCenter().x, 160);
    scroll->SnapTo(cells[4]); // cannot centre the last cell: stops at the end
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, -400);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 1);
    // Each of the two snaps notifies exactly once.
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_FLOAT_EQ(changes.back(), 1);
}

TEST_F(ScrollRectTest, NormalisedPositionRoundTrips) {
    scroll->setHorizontalNormalizedPosition(0.25f);
    // A quarter of the 400 range is 100 to the left. The value 3 set below is clamped to the end
    // of the range instead of being refused.
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, -100);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.25f);
    scroll->setHorizontalNormalizedPosition(3);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 1);
}

TEST_F(ScrollRectTest, DragMovesTheContentAndInertiaGlidesThenStops) {
    PointerInput::PushDown(0, {200, 100});
    Frames(1);
    // One move per frame, from 190 down to 160, gives the view a speed to carry on with after the
    // release.
    for (int i = 1; i <= 4; ++i) {
        PointerInput::PushMove(0, {200 - 10.0f * i, 100});
        Frames(1);
    }
    // Lifted where the last move ended, so the release itself adds no distance.
    PointerInput::PushUp(0, {160, 100});
    Frames(1);
    float released = content->anchoredPosition().x;
    EXPECT_LT(released, -20); // dragged 40 px left, minus the drag threshold
    Frames(30);
    float glided = content->anchoredPosition().x;
    EXPECT_LT(glided, released);
    // Long enough for the glide to end: the velocity must be exactly zero, not just small, and the
    // content must not have run past its end at -400.
    Frames(300);
    EXPECT_EQ(scroll->velocity(), Vec2(0, 0));
    EXPECT_GE(content->anchoredPosition().x, -400);
    scroll->inertia = false;
}

TEST_F(ScrollRectTest, DisabledScrollViewIgnoresDrags) {
    scroll->setEnabled(false);
    PointerInput::PushDown(0, {200, 100});
    Frames(1);
    // An 80 pixel move, twice the distance that scrolls the enabled view in the drag test.
    PointerInput::PushMove(0, {120, 100});
    Frames(1);
    PointerInput::PushUp(0, {120, 100});
    Frames(1);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0);
}

// The sign-in window's keyboard handling as the app writes it: Tab moves to
// the control below, else right; Shift+Tab above, else left.
class InputFieldNavigationTest : public ui_testing::UiFixture {
protected:
    // The field shows its contents through a separate text component on a child object, which is
    // stretched to cover the field's image.
    InputField* Field(const std::string& name, Vec2 pos) {
        auto* image = ImageBox(name, nullptr, pos, {120, 30}, Color::White());
        auto* field = image->gameObject()->AddComponent<InputField>();
        auto* label = GameObject::Create("Text", image->gameObject());
        RectOf(label)->Stretch();
        field->textComponent = label->AddComponent<Text>();
        return field;
    }
    // Must run after the frame that took in the key. Tab does nothing when no object is selected
    // or the selected one has no Selectable.
    void PollTab() {
        if (!Keyboard::GetKeyDown(Key::Tab)) {
            return;
        }
        auto* go = EventSystem::current().currentSelectedGameObject();
        auto* current = go ? go->GetComponent<Selectable>() : nullptr;
        if (!current) {
            return;
        }
        // A vertical neighbour wins and the horizontal one is the fallback; if both are null, the
        // selection stays where it is.
        Selectable* next = Keyboard::ShiftHeld()
                               ? (current->FindSelectableOnUp() ? current->FindSelectableOnUp()
                                                                : current->FindSelectableOnLeft())
                               : (current->FindSelectableOnDown() ? current->FindSelectableOnDown()
                                                                  : current->FindSelectableOnRight());
        if (next) {
            next->Select();
        }
    }
    // Inside this class the method's name hides the engine's Key type, so the parameter is written
    // engine::Key. Key::Tab still works in the calls, because name lookup before :: ignores
    // functions. Polling follows releases too, so letting go of Tab must not count as a second
    // press.
    void Key(engine::Key k, bool down) {
        Keyboard::PushKey(k, down);
        Frames(1);
        PollTab();
    }
};

TEST_F(InputFieldNavigationTest, TabMovesFocusAndTypingGoesToTheFocusedField) {
    auto* email = Field("Email", {0, 40});
    auto* password = Field("Password", {0, 0});
    int submits = 0;
    auto* signIn = ButtonBox("SignIn", nullptr, {0, -40}, {120, 30}, &submits);
    auto* forgot = ButtonBox("Forgot", nullptr, {130, -40}, {60, 30}, nullptr);
    // The links form a column of Email, Password and SignIn, with Forgot to the right of SignIn.
    // SignIn has no link below it and Forgot none above, which are the two cases that need
    // PollTab's sideways fallback.
    email->navigation.selectOnDown = password;
    password->navigation.selectOnUp = email;
    password->navigation.selectOnDown = signIn;
    signIn->navigation.selectOnUp = password;
    signIn->navigation.selectOnRight = forgot;
    forgot->navigation.selectOnLeft = signIn;
    password->contentType = InputField::ContentType::Password;
    std::vector<std::string> ended;
    email->onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });

    Tap(RectOf(email->gameObject())->ScreenCenter());
    EXPECT_TRUE(email->isFocused());
    Keyboard::PushText("kid@example.org");
    Frames(1);
    EXPECT_EQ(email->text(), "kid@example.org");

    Key(Key::Tab, true);
    Key(Key::Tab, false);
    EXPECT_FALSE(email->isFocused());
    EXPECT_TRUE(password->isFocused());
    // Moving the focus away ends the edit once, with the final text.
    EXPECT_EQ(ended, std::vector<std::string>{"kid@example.org"});
    Keyboard::PushText("s3cret");
    Frames(1);
    EXPECT_EQ(password->text(), "s3cret");
    // The field keeps the real text and masks only what is shown, one star for each of the six
    // characters.
    EXPECT_EQ(password->textComponent->text, "******");
    Keyboard::PushKey(Key::Backspace, true);
    Frames(1);
    EXPECT_EQ(password->text(), "s3cre");

    Key(Key::Tab, true); // to the button below
    Key(Key::Tab, false);
    EXPECT_EQ(EventSystem::current().currentSelectedGameObject(), signIn->gameObject());
    Key(Key::Tab, true); // nothing below: to the right
    Key(Key::Tab, false);
    EXPECT_EQ(EventSystem::current().currentSelectedGameObject(), forgot->gameObject());
    // Shift stays down across the Tab press, because PollTab asks whether it is held at that
    // moment.
    Key(Key::LeftShift, true);
    Key(Key::Tab, true); // nothing above: to the left
    Key(Key::Tab, false);
    Key(Key::LeftShift, false);
    EXPECT_EQ(EventSystem::current().currentSelectedGameObject(), signIn->gameObject());
    // Return is the app's to handle: the field and the button do nothing with it.
    Key(Key::Return, true);
    EXPECT_EQ(submits, 0);
}

TEST_F(InputFieldNavigationTest, SetTextWithoutNotifyAndCharacterLimit) {
    auto* field = Field("Name", {0, 0});
    int notified = 0;
    field->onValueChanged.AddListener([&](const std::string&) { ++notified; });
    field->SetTextWithoutNotify("quiet");
    EXPECT_EQ(field->text(), "quiet");
    EXPECT_EQ(field->textComponent->text, "quiet");
    EXPECT_EQ(notified, 0);
    field->characterLimit = 3;
    // The limit counts characters, not bytes: the four characters here take six bytes, and the
    // three that are kept take five. A limit of three bytes would lose the second accented letter.
    field->setText("\xc3\xa9t\xc3\xa9s");
    EXPECT_EQ(field->text(), "\xc3\xa9t\xc3\xa9");
    // Setting a text that has to be shortened still notifies once.
    EXPECT_EQ(notified, 1);
    // The byte ff never occurs in valid UTF-8, so it becomes the replacement character U+FFFD,
    // which takes three bytes.
    field->setText("a\xff");
    EXPECT_EQ(field->text(), "a\xef\xbf\xbd"); // replaced, not kept
}

using WidgetTest = ui_testing::UiFixture;

TEST_F(WidgetTest, ToggleGroupKeepsOneOn) {
    auto* group = Box("Group", nullptr, {0, 0}, {10, 10})->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        // Offsets of -100, 0 and 100 put the centres at screen x 60, 160 and 260, where the taps
        // below aim.
        auto* t = ImageBox("T" + std::to_string(i), nullptr, {-100.0f + 100 * i, 0}, {50, 50}, Color::White())
                      ->gameObject()
                      ->AddComponent<Toggle>();
        t->setGroup(group);
        toggles.push_back(t);
    }
    std::vector<bool> changes;
    toggles[0]->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    Tap({60, 100});
    EXPECT_TRUE(toggles[0]->isOn());
    Tap({160, 100});
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[1]->isOn());
    Tap({160, 100}); // switching off is not allowed
    EXPECT_TRUE(toggles[1]->isOn());
    // Toggle 0 hears of its own tap, and then of being switched off by the group when toggle 1 is
    // chosen.
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    // A silent change obeys the group as well: toggle 2 takes over from toggle 1.
    toggles[2]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{toggles[2]});
}

TEST_F(WidgetTest, SpriteSwapShowsThePressedPictureOnlyWhileHeld) {
    auto atRest = Sprite::FromPicture(Picture(2, 2), "rest");
    auto pressed = Sprite::FromPicture(Picture(2, 2), "pressed");
    auto* image = ImageBox("B", nullptr, {0, 0}, {50, 50}, Color::White());
    image->setSprite(atRest);
    auto* button = image->gameObject()->AddComponent<Button>();
    button->transition = Selectable::Transition::SpriteSwap;
    button->spriteState.pressedSprite = pressed;
    PointerEventData data;
    // The handlers are called directly, with no frames between them. The second pass shows that
    // the first left the resting picture remembered, not replaced by the pressed one.
    for (int pass = 0; pass < 2; ++pass) {
        button->OnPointerDown(data);
        EXPECT_EQ(image->sprite, pressed) << pass;
        button->OnPointerUp(data);
        EXPECT_EQ(image->sprite, atRest) << pass;
    }
    // A picture set by code while the button is held is its new look at rest.
    auto other = Sprite::FromPicture(Picture(2, 2), "other");
    button->OnPointerDown(data);
    image->setSprite(other);
    // Puts the pressed picture back over the one just set, while the new one must be kept for the
    // release.
    button->ApplyState();
    EXPECT_EQ(image->sprite, pressed);
    button->OnPointerUp(data);
    EXPECT_EQ(image->sprite, other);
}

TEST_F(WidgetTest, SliderClampsNotifiesAndFollowsThePointer) {
    auto* slider =
        ImageBox("Slider", nullptr, {0, 0}, {200, 20}, Color::White())->gameObject()->AddComponent<Slider>();
    // The range is set before any value, because values are clamped to it.
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    std::vector<float> values;
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
    // Silent, so 4 is missing from the recorded values, while 42 is clamped and reported as 10.
    slider->SetValueWithoutNotify(4);
    slider->setValue(42);
    EXPECT_EQ(slider->value(), 10);
    PointerInput::PushDown(0, {60 + 50, 100}); // a quarter along
    Frames(1);
    EXPECT_EQ(slider->value(), 3); // 2.5 rounds to the nearest whole number
    // The slider spans x 60 to 260, so 150 along it is 7.5 of 10, which rounds to 8. Releasing at
    // the same point adds no further notification.
    PointerInput::PushMove(0, {60 + 150, 100});
    Frames(1);
    PointerInput::PushUp(0, {60 + 150, 100});
    Frames(1);
    EXPECT_EQ(slider->value(), 8);
    EXPECT_EQ(values, (std::vector<float>{10, 3, 8}));
}

TEST_F(WidgetTest, DropdownOpensListAndChoosingClosesIt) {
    auto* image = ImageBox("Language", nullptr, {0, 50}, {120, 30}, Color::White());
    auto* dropdown = image->gameObject()->AddComponent<Dropdown>();
    dropdown->options = {"English", "Espanol", "Francais"};
    dropdown->itemHeight = 30;
    auto* caption = GameObject::Create("Caption", image->gameObject());
    RectOf(caption)->Stretch();
    dropdown->captionText = caption->AddComponent<Text>();
    // No option has index -1, so a choice of the first option could be told from no notification.
    int chosen = -1;
    dropdown->onValueChanged.AddListener([&](int v) { chosen = v; });
    Frames(1);
    // Nothing has been chosen yet: the caption starts with the first option.
    EXPECT_EQ(dropdown->captionText->text, "English");
    Tap({160, 50});
    ASSERT_TRUE(dropdown->IsExpanded());
    Tap({160, 50 + 15 + 30 + 30}); // third item
    EXPECT_EQ(chosen, 2);
    EXPECT_EQ(dropdown->captionText->text, "Francais");
    // The choice is reported within the tap; the list gets one more frame before it must be
    // closed.
    Frames(1);
    EXPECT_FALSE(dropdown->IsExpanded());
}

} // namespace
