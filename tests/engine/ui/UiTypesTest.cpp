// The UI component types as template data sees them: the dialog fixture
// instantiated from its template, and every widget's fields and bindings.
#include "UiFixture.h"

#include "engine/templates/Template.h"
#include "engine/templates/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/support/LogCapture.h"

#include <fstream>
#include <sstream>

using namespace engine;

namespace {

// Read in binary so that the text arrives byte for byte. A file that cannot be opened gives an
// empty string rather than an error here.
std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(MARIVEL_TEST_FIXTURES_DIR) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

using UiTypesTest = ui_testing::UiFixture;

TEST_F(UiTypesTest, DialogFixtureBuildsWithItsFieldsAndItsOkButtonHidesIt) {
    std::string error;
    GameObject* dialog = Template::Instantiate(ReadFixture("ui/dialog.json"), "Dialog", canvasObject, &error);
    // A failed build gives a null pointer with the reason in error, which the assertion prints.
    // Stopping here matters because the checks below go through the pointer.
    ASSERT_NE(dialog, nullptr) << error;
    Frames(1);

    auto* rect = dialog->GetComponent<RectTransform>();
    EXPECT_EQ(rect->sizeDelta(), (Vec2{260, 150}));
    EXPECT_EQ(dialog->GetComponent<Image>()->color, Color(0.98f, 0.93f, 0.80f, 1.0f));
    auto* title = dialog->FindChild("Title")->GetComponent<Text>();
    EXPECT_EQ(title->text, "Hello");
    EXPECT_EQ(title->alignment, TextAnchor::UpperLeft);
    EXPECT_TRUE(title->autoSize);
    EXPECT_EQ(title->maxSize, 22);
    auto* titleRect = RectOf(title->gameObject());
    // With its pivot on the top edge, the title hangs from its anchor: its top is 12 units below
    // that point, whatever its height.
    EXPECT_EQ(titleRect->pivot(), (Vec2{0.5f, 1}));
    EXPECT_EQ(titleRect->anchoredPosition(), (Vec2{0, -12}));
    EXPECT_EQ(dialog->FindChild("OK/Label")->GetComponent<Text>()->alignment, TextAnchor::MiddleCenter);
    auto* ok = dialog->FindChild("OK")->GetComponent<Button>();
    // The template's reference must resolve to the very Image component on the button's own
    // object, so pointers are compared.
    EXPECT_EQ(ok->targetGraphic, dialog->FindChild("OK")->GetComponent<Image>());
    EXPECT_EQ(ok->transition, Selectable::Transition::ColorTint);

    // The screen is 320x200 at 1:1, so the button's centre is the canvas centre moved by (70, -50).
    Tap({160 + 70, 100 + 50});
    // The dialog still exists after the tap: OK hides it by making its group transparent and
    // closed to input, so the same pointer can be read again.
    const auto* group = dialog->GetComponent<CanvasGroup>();
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(group->interactable);
    EXPECT_FALSE(group->blocksRaycasts);
}

// Widget events bound in template data call their operations with the widget's
// change, and references by path fill the widgets' pointers.
TEST_F(UiTypesTest, WidgetEventsAndReferencesComeFromTheTemplate) {
    // The two bindings form a chain: turning Sound off sets Volume to 9, and that change sets the
    // panel's alpha to 0.25. Both arguments are constants in the template. Paths such as
    // Volume/Fill start at the template's root even when used inside Volume, and the empty target
    // is the root itself, which holds the CanvasGroup.
    const char* document = R"({
      "name": "Panel",
      "root": {
        "components": [
          {"type": "RectTransform", "fields": {"sizeDelta": [300, 200]}},
          {"type": "CanvasGroup"},
          {"type": "GridLayoutGroup", "fields": {"cellSize": [40, 30], "constraint": "FixedColumnCount",
            "constraintCount": 3, "padding": {"left": 4, "top": 2}, "childAlignment": "LowerRight",
            "startCorner": "UpperRight"}}
        ],
        "children": [
          {"name": "Volume", "components": [
            {"type": "Slider", "fields": {"minValue": 0, "maxValue": 10, "wholeNumbers": true, "value": 4,
              "fillRect": "Volume/Fill",
              "onValueChanged": [{"target": "", "type": "CanvasGroup", "operation": "SetAlpha", "args": [0.25]}]}}
          ], "children": [{"name": "Fill", "components": [{"type": "RectTransform"}]}]},
          {"name": "Sound", "components": [
            {"type": "Image"},
            {"type": "Toggle", "fields": {"isOn": true, "graphic": "Sound", "interactable": false,
              "onValueChanged": [{"target": "Volume", "operation": "SetValue", "args": [9]}]}}
          ]}
        ]
      }
    })";
    std::string error;
    GameObject* panel = Template::Instantiate(document, "Panel", canvasObject, &error);
    ASSERT_NE(panel, nullptr) << error;

    auto* grid = panel->GetComponent<GridLayoutGroup>();
    EXPECT_EQ(grid->constraint, GridLayoutGroup::Constraint::FixedColumnCount);
    EXPECT_EQ(grid->padding.left, 4);
    EXPECT_EQ(grid->padding.top, 2);
    EXPECT_EQ(grid->childAlignment, TextAnchor::LowerRight);
    EXPECT_EQ(grid->startCorner, GridLayoutGroup::Corner::UpperRight);
    auto* slider = panel->FindChild("Volume")->GetComponent<Slider>();
    auto* toggle = panel->FindChild("Sound")->GetComponent<Toggle>();
    // Sound was given isOn while loading. Had that fired its binding, the slider would be at 9
    // here instead of 4.
    EXPECT_EQ(slider->value(), 4.0f);
    EXPECT_EQ(slider->fillRect, panel->FindChild("Volume/Fill")->GetComponent<RectTransform>());
    EXPECT_TRUE(toggle->isOn());
    EXPECT_FALSE(toggle->interactable());
    EXPECT_EQ(toggle->graphic, panel->FindChild("Sound")->GetComponent<Image>());
    // Setting fields from the template notified nobody.
    EXPECT_EQ(panel->GetComponent<CanvasGroup>()->alpha, 1.0f);

    // The toggle is not interactable, yet a change made by code still goes through and notifies.
    toggle->setIsOn(false);
    EXPECT_EQ(slider->value(), 9.0f);
    EXPECT_EQ(panel->GetComponent<CanvasGroup>()->alpha, 0.25f);
}

TEST_F(UiTypesTest, UnknownEnumNamesAndOperationsAreRefusedWithTheirPlace) {
    struct Case {
        const char* components;
        const char* where;
    };
    // The expected place is a path into the document, where index 0 is the single component in the
    // list. For the unknown operation it is enough that the error names the onClick field.
    const Case cases[] = {
        {R"([{"type": "Text", "fields": {"alignment": "Sideways"}}])", "/root/components/0/fields/alignment"},
        {R"([{"type": "Button", "fields": {"onClick": [{"operation": "Explode"}]}}])",
         "/root/components/0/fields/onClick"},
        {R"([{"type": "Button", "fields": {"targetGraphic": "Nowhere"}}])",
         "/root/components/0/fields/targetGraphic"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.components);
        // The list is wrapped as the root's components, which is why the expected paths begin with
        // /root/components. Parsing alone must refuse the document, even for a reference to a
        // missing object; nothing is instantiated.
        auto result =
            Template::Parse(std::string(R"({"root": {"components": )") + c.components + "}}", "Bad");
        // Ends the test if a bad document was accepted, since the next line reads an error that
        // only a failed result has.
        ASSERT_FALSE(result.Ok());
        EXPECT_NE(result.error().find(c.where), std::string::npos) << result.error();
    }
}

} // namespace
