#include "engine/core/GameObject.h"
#include "engine/json/Json.h"
#include "engine/templates/Template.h"
#include "engine/templates/TypeRegistry.h"
#include "tests/engine/templates/TemplateTestTypes.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using namespace engine;
using namespace template_test;

namespace {

// What a built tree holds, as one text: names, tags, activity, transforms, component types and
// the test types' fields.
void Describe(GameObject& object, std::ostringstream& out) {
    const Vec3 p = object.transform().localPosition();
    out << "(" << object.name() << " " << object.tag() << " " << object.activeSelf() << " " << p.x << ","
        << p.y << "," << p.z;
    for (Component* component : object.AllComponents()) {
        const ComponentType* type = TypeRegistry::TypeOf(*component);
        out << " " << (type ? type->name() : "?") << (component->enabled() ? "" : "-off");
        if (auto* probe = dynamic_cast<Probe*>(component)) {
            out << "{" << probe->count << " " << probe->size << " " << probe->ratio << " " << probe->label
                << " " << probe->numbers.size() << " " << (probe->partner ? probe->partner->name() : "-")
                << "}";
        }
        if (auto* counter = dynamic_cast<Counter*>(component)) {
            out << "{" << counter->hits << "}";
        }
    }
    for (GameObject* child : object.children()) {
        Describe(*child, out);
    }
    out << ")";
}

// The outcome of a text, as Template::Parse gives it and as reading the whole document and
// checking that gives it: the error, or the built tree.
std::string Outcome(const Template::Result& result) {
    if (!result.Ok()) {
        return "error: " + result.error();
    }
    GameObject* root = result.value()->Instantiate();
    std::ostringstream out;
    Describe(*root, out);
    DestroyImmediate(root);
    return out.str();
}

std::string WholeDocumentOutcome(const std::string& text) {
    std::string error;
    std::optional<json::Json> document = json::Parse(text, &error);
    if (!document) {
        return "error: Template 'Test': malformed JSON: " + error;
    }
    return Outcome(Template::FromJson(*document, "Test"));
}

class TemplateParseAgrees : public testing_support::EngineFixture,
                            public testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterTypes();
    }
};

// Parse reads most texts through a quicker path than the whole document; both give the same
// tree, or the same error, for texts off the plain form.
TEST_P(TemplateParseAgrees, WithCheckingTheWholeDocument) {
    const std::string& text = GetParam();
    EXPECT_EQ(Outcome(Template::Parse(text, "Test")), WholeDocumentOutcome(text)) << text;
}

std::string Nested(int depth) {
    return R"({"root": {"components": [{"type": "TestProbe", "fields": {"numbers": )" +
           std::string(depth, '[') + std::string(depth, ']') + "}}]}}";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TemplateParseAgrees,
    testing::Values(
        // plain, with members in any order, the template's name after the root
        R"({"root": {"children": [{"components": [{"fields": {"hits": 2}, "type": "TestCounter"}],
            "name": "C", "active": false, "tag": "T"}], "transform": {"position": [1, 2]}}, "name": "Named"})",
        R"({"root": {"components": [{"type": "TestProbe", "enabled": false, "fields": {"count": -0,
            "size": 1e-400, "ratio": 2.5e-1, "label": "caf\u00e9 \"q\" \ud83d\ude00", "numbers": [1, 2],
            "partner": "B"}}], "children": [{"name": "A"}, {"name": "B"}, {"name": "B"}]}})",
        R"({"root": {"components": [], "children": []}})", R"({"root": {}})",
        "\n// a comment\n{\"root\": /* the root */ {\"name\": \"R\"} // its name\n} /* end */",
        // repeated members: the last value holds, in the first place
        R"({"root": {"name": "A", "name": "B"}})", R"({"name": "X", "root": {}, "name": "Y"})",
        R"({"root": {"components": [{"type": "TestCounter", "fields": {"hits": 1, "hits": 3}}]}})",
        R"({"root": {"components": [{"type": "Nope", "type": "TestCounter"}]}})",
        R"({"root": {"transform": {"position": [1, 1], "position": [2, 2]}}})",
        R"({"root": {"name": "A"}, "root": {"name": "B"}})",
        // other forms of the text
        "\xEF\xBB\xBF{\"root\": {\"name\": \"R\"}}", Nested(200),
        // faults
        Nested(300), "", "[]", R"({"root": {}} x)", R"({"root": {"name": "A",)", R"({"name": 1, "root": {}})",
        R"({"root": []})", R"({"root": {"children": [1]}})",
        R"({"root": {"components": [{"type": "TestCounter",
            "fields": []}]}})",
        R"({"root": {"name": null}})", R"({"root": {"active": 1}})", R"({"root": {"extra": 1}})",
        R"({"root": {"components": [{}]}})", R"({"root": {"transform": {"size": [1, 1]}}})",
        R"({"root": {"components": [{"type": "TestProbe", "fields": {"partner": "Nowhere"}}]}})",
        R"({"root": {"components": [{"type": "TestProbe", "fields": {"nope": 1}}]}})",
        "{\"root\": {} /* open"));

} // namespace
