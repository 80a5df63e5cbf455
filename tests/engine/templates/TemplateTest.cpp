/*
 * Turns JSON templates into trees of game objects and checks the result: fields, references
 * between objects, event bindings, and the moment at which Awake runs. Most tests parse a text
 * with Make, instantiate the template and read the test components Probe and Counter, whose
 * operations write to the shared Journal. The test types must be registered before parsing, as
 * component types and fields are looked up by name. A table of faulty texts then checks that each
 * failure gives an exact path and leaves no object behind.
 */
#include "engine/templates/Template.h"
#include "engine/core/GameObject.h"
#include "tests/engine/templates/TemplateTestTypes.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace template_test;

namespace {

// Taken before and after a failed instantiation; equal counts show that no part of the tree was
// left behind.
int CountObjects() {
    int count = 0;
    GameObject::ForEachObject(true, [&](GameObject&) {
        ++count;
        return true;
    });
    return count;
}

class TemplateTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterTypes();
        Journal().clear();
    }

    // The name given here is a fallback: a text with its own "name" keeps that one, and otherwise
    // the root object is called "Test". A parse error is reported with its message at this point,
    // before a test goes on to use the template.
    static std::shared_ptr<const Template> Make(const std::string& text, const std::string& name = "Test") {
        auto result = Template::Parse(text, name);
        EXPECT_TRUE(result.Ok()) << result.error();
        return result.value();
    }
};

// Object paths such as Panel/OK start below the root, and the root's components use them before
// the children appear in the text, so references can be resolved only once the whole tree is
// known. Vectors are written both as lists and as objects with x, y and z; "points" mixes the two
// forms in one list. The second binding names a component type, while the others leave the
// operation to be found on the target.
const char* kDialog = R"({
  "name": "Dialog",
  "root": {
    "tag": "Window",
    "transform": {"position": [10, 20, 0], "scale": {"x": 2, "y": 2, "z": 1}},
    "components": [
      {"type": "TestProbe", "fields": {
        "count": 3, "size": 1.5, "ratio": 0.25, "flag": true, "label": "hello",
        "mode": "Auto", "offset": [1, 2], "position": {"x": 1, "y": 2, "z": 3},
        "tint": "#ff000080", "numbers": [1, 2, 3], "points": [[0, 1], {"x": 2, "y": 3}],
        "padding": {"left": 4, "right": 5},
        "sprite": "story1/page1/sky", "next": "ConfirmationWindow", "font": "NotoSans", "icon": "icons/close",
        "partner": "Panel/OK", "counter": "Panel/OK", "title": "Hi",
        "onClick": [
          {"target": "Panel/OK", "operation": "Hit"},
          {"target": "Panel/OK", "type": "TestCounter", "operation": "Add", "args": [2.5]},
          {"target": "Panel", "operation": "Record", "args": ["pressed", true, {"object": "Panel/OK"}]},
          {"target": "Panel/OK", "operation": "AddTwice", "args": [4]}
        ]
      }}
    ],
    "children": [
      {"name": "Panel", "components": [{"type": "TestCounter"}], "children": [
        {"name": "OK", "components": [{"type": "TestCounter", "fields": {"hits": 7}}]},
        {"name": "Hidden", "active": false, "components": [{"type": "TestProbe"}]}
      ]}
    ]
  }
})";

TEST_F(TemplateTest, InstantiatesTreeWithFieldsReferencesAndBindings) {
    auto tmpl = Make(kDialog);
    ASSERT_TRUE(tmpl);
    EXPECT_EQ(tmpl->name(), "Dialog");
    // The root, Panel, OK and Hidden: an inactive object counts too.
    EXPECT_EQ(tmpl->objectCount(), 4u);

    GameObject* parent = GameObject::Create("Canvas");
    // The parent is moved so that local and world positions differ. Had attaching kept the world
    // position, the root's local x would be 10 - 100 = -90 instead of 10.
    parent->transform().setLocalPosition({100, 0, 0});
    GameObject* root = tmpl->Instantiate(parent);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->parent(), parent);
    EXPECT_EQ(root->name(), "Dialog"); // the root takes the template's name
    EXPECT_EQ(root->tag(), "Window");
    EXPECT_TRUE(root->activeInHierarchy());
    EXPECT_EQ(root->transform().localPosition(),
              Vec3(10, 20, 0)); // local, not moved to keep a world position
    EXPECT_EQ(root->transform().localScale(), Vec3(2, 2, 1));

    auto* probe = root->GetComponent<Probe>();
    GameObject* ok = root->FindChild("Panel/OK");
    ASSERT_TRUE(probe && ok);
    EXPECT_EQ(probe->count, 3);
    EXPECT_FLOAT_EQ(probe->size, 1.5f);
    EXPECT_DOUBLE_EQ(probe->ratio, 0.25);
    EXPECT_TRUE(probe->flag);
    EXPECT_EQ(probe->label, "hello");
    EXPECT_EQ(probe->mode, Mode::Auto);
    EXPECT_EQ(probe->offset, Vec2(1, 2));
    EXPECT_EQ(probe->position, Vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(probe->tint.r, 1.0f);
    EXPECT_FLOAT_EQ(probe->tint.g, 0.0f);
    // The colour is written as red, green, blue and alpha, two hex digits each: ff gives 1.0, and
    // 80 is 128 of 255, about 0.502.
    EXPECT_NEAR(probe->tint.a, 128.0f / 255.0f, 1e-6);
    EXPECT_EQ(probe->numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(probe->points, (std::vector<Vec2>{{0, 1}, {2, 3}}));
    EXPECT_FLOAT_EQ(probe->padding.left, 4);
    EXPECT_FLOAT_EQ(probe->padding.right, 5);
    EXPECT_EQ(probe->sprite.key, "story1/page1/sky");
    EXPECT_EQ(probe->next.name, "ConfirmationWindow");
    EXPECT_EQ(probe->font.name, "NotoSans");
    EXPECT_EQ(probe->icon.name, "icons/close");
    // The text holds "Hi"; the brackets are added on the way in, so this field is not a plain copy
    // of the JSON value.
    EXPECT_EQ(probe->title, "[Hi]");
    EXPECT_EQ(probe->partner.Get(), ok);
    // The same path as for partner, read by the field's type: partner takes the object at
    // Panel/OK, counter takes the Counter component on it.
    EXPECT_EQ(probe->counter.Get(), ok->GetComponent<Counter>());

    // The inactive child exists but has not woken.
    GameObject* hidden = root->FindChild("Panel/Hidden");
    ASSERT_TRUE(hidden);
    EXPECT_FALSE(hidden->activeSelf());
    // Its components are built with the rest of the tree, but Awake waits until the object becomes
    // active.
    EXPECT_FALSE(hidden->GetComponent<Probe>()->awoken);

    probe->onClick.Invoke();
    auto* okCounter = ok->GetComponent<Counter>();
    auto* panelCounter = root->FindChild("Panel")->GetComponent<Counter>();
    // The count starts at the 7 set in the document, and one Hit makes it 8. The total gets 2.5
    // from Add and then 4 twice from AddTwice, 10.5 in all.
    EXPECT_EQ(okCounter->hits, 8);
    EXPECT_DOUBLE_EQ(okCounter->total, 2.5 + 4 + 4);
    EXPECT_EQ(panelCounter->lastText, "pressed");
    EXPECT_TRUE(panelCounter->lastFlag);
    EXPECT_EQ(panelCounter->lastObject.Get(), ok);
    // Four bindings leave five lines, in the order of the text: AddTwice writes no line of its own
    // but two of "OK.Add".
    EXPECT_EQ(Journal(), (std::vector<std::string>{"OK.Hit", "OK.Add", "Panel.Record", "OK.Add", "OK.Add"}));
}

TEST_F(TemplateTest, AwakeSeesEveryFieldAndReferenceAlreadySet) {
    auto tmpl = Make(kDialog);
    GameObject* root = tmpl->Instantiate();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->parent(), nullptr);
    auto* probe = root->GetComponent<Probe>();
    EXPECT_TRUE(probe->awoken);
    // The awake members hold what the probe saw while its Awake ran. Comparing the fields
    // themselves would not do, since those could have been set afterwards.
    EXPECT_EQ(probe->awakeCount, 3);
    EXPECT_EQ(probe->awakeLabel, "hello");
    EXPECT_TRUE(probe->awakePartner);
    // The counter belongs to a grandchild, so the fields of the whole tree have to be filled in
    // before the root's components wake.
    EXPECT_EQ(probe->awakeCounterHits, 7); // another component's field, set before any Awake
    EXPECT_EQ(probe->awakeBindings, 4u);
}

TEST_F(TemplateTest, EachInstanceIsIndependent) {
    auto tmpl = Make(kDialog);
    GameObject* a = tmpl->Instantiate();
    GameObject* b = tmpl->Instantiate();
    b->GetComponent<Probe>()->onClick.Invoke();
    // Only b's event was invoked. Bindings that still pointed at a shared or first instance would
    // have raised this count to 8.
    EXPECT_EQ(a->FindChild("Panel/OK")->GetComponent<Counter>()->hits, 7);
    EXPECT_EQ(b->FindChild("Panel/OK")->GetComponent<Counter>()->hits, 8);
    // Paths are resolved anew within each tree, so a's partner is a's own Panel/OK.
    EXPECT_EQ(a->GetComponent<Probe>()->partner.Get(), a->FindChild("Panel/OK"));
}

TEST_F(TemplateTest, InactiveRootAndDisabledComponentStayAsleep) {
    // The text has no "name", so the root falls back to the one passed by Make.
    auto tmpl = Make(R"({"root": {"active": false, "components": [{"type": "TestProbe"}],
                         "children": [{"name": "C", "components": [{"type": "TestProbe", "enabled": false}]}]}})");
    GameObject* root = tmpl->Instantiate();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->name(), "Test");
    EXPECT_FALSE(root->activeSelf());
    EXPECT_FALSE(root->GetComponent<Probe>()->awoken);
    // Waking was put off, not skipped: activating the root runs Awake on it and on the active
    // child below.
    root->SetActive(true);
    EXPECT_TRUE(root->GetComponent<Probe>()->awoken);
    auto* child = root->FindChild("C")->GetComponent<Probe>();
    EXPECT_TRUE(child->awoken); // Awake runs for a disabled component too; OnEnable does not
    EXPECT_FALSE(child->enabled());
}

TEST_F(TemplateTest, RecordListsCarryReferencesAndEventLists) {
    // The first step leaves out its target and events, the second sets both. A path of "." leads
    // to the root, where the probe itself sits.
    auto tmpl = Make(R"({"root": {"components": [
        {"type": "TestCounter"},
        {"type": "TestProbe", "fields": {"steps": [
            {"name": "idle"},
            {"name": "wave", "target": ".", "onEnd": [{"target": "", "operation": "Add", "args": [1]}]}
        ]}}]}})");
    GameObject* root = tmpl->Instantiate();
    auto* probe = root->GetComponent<Probe>();
    ASSERT_EQ(probe->steps.size(), 2u);
    EXPECT_EQ(probe->steps[0].name, "idle");
    // Members left out of a record keep their empty defaults: no target and no events.
    EXPECT_FALSE(probe->steps[0].target);
    EXPECT_TRUE(probe->steps[0].onEnd.empty());
    EXPECT_EQ(probe->steps[1].target.Get(), root);
    probe->steps[1].onEnd.Invoke();
    // The binding names no component type, yet Add is found on the Counter that shares the object
    // with the probe.
    EXPECT_DOUBLE_EQ(root->GetComponent<Counter>()->total, 1);
}

TEST_F(TemplateTest, DerivedTypeInheritsFieldsAndOperations) {
    // "hits" and "Hit" come from Counter and "volume" from LoudCounter, so both the field lookup
    // and the operation lookup have to reach the base type.
    auto tmpl = Make(R"({"root": {"components": [
        {"type": "TestLoudCounter", "fields": {"hits": 2, "volume": 9}},
        {"type": "TestProbe", "fields": {"counter": "", "onClick": [{"target": "", "operation": "Hit"}]}}]}})");
    GameObject* root = tmpl->Instantiate();
    auto* loud = root->GetComponent<LoudCounter>();
    EXPECT_EQ(loud->volume, 9);
    EXPECT_EQ(root->GetComponent<Probe>()->counter.Get(), loud); // a LoudCounter is a Counter
    root->GetComponent<Probe>()->onClick.Invoke();
    // The document set 2, and the inherited Hit adds one.
    EXPECT_EQ(loud->hits, 3);
}

// An optional component of a type this program lacks (an upper layer's) is left out; the rest of
// the object, and an optional component whose type is known, are built as usual.
TEST_F(TemplateTest, AnOptionalComponentOfAnUnknownTypeIsLeftOut) {
    // The unknown component also carries a field that could not be checked against any type; being
    // optional, it is dropped together with its fields.
    auto tmpl = Make(R"({"root": {"components": [
        {"type": "NotInThisProgram", "optional": true, "fields": {"anything": 1}},
        {"type": "TestCounter", "optional": true, "fields": {"hits": 4}}]}})");
    ASSERT_TRUE(tmpl);
    GameObject* root = tmpl->Instantiate();
    ASSERT_NE(root->GetComponent<Counter>(), nullptr);
    EXPECT_EQ(root->GetComponent<Counter>()->hits, 4);
    // A Transform may or may not be counted among the components, so the expected size adds one
    // only if GetComponent finds it. What matters is that no empty entry stands in for the
    // component left out.
    EXPECT_EQ(root->AllComponents().size(), 1u + (root->GetComponent<Transform>() ? 1u : 0u));
}

struct ErrorCase {
    const char* label;
    const char* text;
    // Only the start of the reported error. Cases that stop at a colon and a space leave the
    // detail after it open, such as the JSON parser's own words.
    const char* message;
};

// Paths count list entries from zero: /root/children/1/components/1/fields/size is the size field
// of the second component of the second child. They go down to the faulty value itself, even
// inside lists, records and event arguments. Several texts have no name, and the message then uses
// the one given by the caller, so every message starts with 'Broken'.
const ErrorCase kErrors[] = {
    {"malformed JSON", R"({"root": {"name": "A",)", "Template 'Broken': malformed JSON: "},
    {"unknown type", R"({"name": "Broken", "root": {"children": [{"components": [{"type": "Nope"}]}]}})",
     "Template 'Broken': /root/children/0/components/0/type: unknown component type \"Nope\""},
    {"unknown type, not optional",
     R"({"name": "Broken", "root": {"components": [{"type": "Nope", "optional": false}]}})",
     "Template 'Broken': /root/components/0/type: unknown component type \"Nope\""},
    {"optional that is not true or false",
     R"({"root": {"components": [{"type": "Nope", "optional": "yes"}]}})",
     "Template 'Broken': /root/components/0/optional: expected true or false"},
    {"unknown field", R"({"root": {"components": [{"type": "TestProbe", "fields": {"colour": 1}}]}})",
     "Template 'Broken': /root/components/0/fields/colour: unknown field \"colour\" of TestProbe"},
    {"wrong JSON type",
     R"({"root": {"children": [{}, {"components": [{"type": "TestCounter"}, {"type": "TestProbe", "fields": {"size": "big"}}]}]}})",
     "Template 'Broken': /root/children/1/components/1/fields/size: expected a number"},
    {"wrong type inside a list",
     R"({"root": {"components": [{"type": "TestProbe", "fields": {"points": [[1, 2], [1, "x"]]}}]}})",
     "Template 'Broken': /root/components/0/fields/points/1/1: "},
    {"unknown enum name",
     R"({"root": {"components": [{"type": "TestProbe", "fields": {"mode": "Sideways"}}]}})",
     "Template 'Broken': /root/components/0/fields/mode: unknown enumeration name \"Sideways\""},
    {"bad object path",
     R"({"root": {"components": [{"type": "TestProbe", "fields": {"partner": "Panel/Missing"}}]}})",
     "Template 'Broken': /root/components/0/fields/partner: no object at path \"Panel/Missing\" in the "
     "template"},
    {"component missing on path",
     R"({"root": {"children": [{"name": "P"}], "components": [{"type": "TestProbe", "fields": {"counter": "P"}}]}})",
     "Template 'Broken': /root/components/0/fields/counter: the object at path \"P\" has no component "
     "TestCounter"},
    {"unknown operation",
     R"({"root": {"components": [{"type": "TestCounter"}, {"type": "TestProbe", "fields": {"onClick": [{"target": "", "operation": "Explode"}]}}]}})",
     "Template 'Broken': /root/components/1/fields/onClick/0/operation: no component on the target offers "
     "the operation \"Explode\""},
    {"wrong argument kind",
     R"({"root": {"components": [{"type": "TestCounter"}, {"type": "TestProbe", "fields": {"onClick": [{"target": "", "operation": "Add", "args": ["one"]}]}}]}})",
     "Template 'Broken': /root/components/1/fields/onClick/0/args/0: expected a number, got the string "
     "\"one\""},
    {"wrong argument count",
     R"({"root": {"components": [{"type": "TestCounter"}, {"type": "TestProbe", "fields": {"onClick": [{"target": "", "operation": "Hit", "args": [1]}]}}]}})",
     "Template 'Broken': /root/components/1/fields/onClick/0/args: the operation \"Hit\" takes 0 arguments, "
     "got 1"},
    {"unknown record field",
     R"({"root": {"components": [{"type": "TestProbe", "fields": {"steps": [{"nam": "x"}]}}]}})",
     "Template 'Broken': /root/components/0/fields/steps/0/nam: unknown field \"nam\" of TestStep"},
    {"unknown node member", R"({"root": {"childs": []}})",
     "Template 'Broken': /root/childs: unknown member of an object"},
    {"no root", R"({"name": "Broken"})", "Template 'Broken': /: a template needs a \"root\" object"},
};

TEST_F(TemplateTest, ErrorsNameTemplateAndPathAndCreateNothing) {
    // Makes the scene non-empty beforehand, so that a cleanup removing too much would change the
    // count as surely as one removing too little.
    GameObject::Create("Existing");
    testing_support::LogCapture log;
    for (const ErrorCase& c : kErrors) {
        SCOPED_TRACE(c.label);
        const int before = CountObjects();
        std::string error;
        // Parses and builds in one call, so faults of the JSON text and of the template's content
        // come back the same way: a null root, with the message both in error and in the log.
        GameObject* root = Template::Instantiate(c.text, "Broken", nullptr, &error);
        EXPECT_EQ(root, nullptr);
        // A search backwards from position 0 can match only at the very start, so this tests for a
        // prefix.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
        // The capture lasts for the whole table. The check says something about the present case
        // because no two entries share a message; a new entry needs one of its own.
        EXPECT_TRUE(log.Contains(c.message));
        EXPECT_EQ(CountObjects(), before);
    }
}

} // namespace
