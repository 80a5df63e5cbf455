#pragma once

#include "engine/json/Scalars.h"
#include "engine/templates/FieldInfo.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ComponentType;

// A template document read in one pass into its object tree, keeping as JSON values only the
// parts that the field and transform readers take (a transform, each field's value): much less
// to build and free than the whole document. A field whose value stands alone (see
// FieldInfo::standalone), of a component whose type came before its fields, is checked as soon
// as it is read, and only its applier is kept. It reads only documents in the plain form, with
// each member of an object, component, fields list and the template itself named once and of
// the expected JSON type; anything else (and any JSON fault) gives no outline, and the caller
// then reads the whole document, which finds and names every fault.
struct TemplateOutline {
    struct Field {
        std::string name;                // unless `info` is known
        const FieldInfo* info = nullptr; // when the component's type was known
        bool checked = false;            // `applier` holds the checked value, `value` nothing
        json::Json value;
        FieldApplier applier;

        std::string_view Name() const { return info ? std::string_view(info->name) : std::string_view(name); }
    };
    struct Component {
        std::string type;
        const ComponentType* found = nullptr; // the registered type of that name
        bool enabled = true;
        bool optional = false;
        std::vector<Field> fields;
    };
    struct Node {
        std::optional<std::string> name;
        std::string tag = "Untagged";
        bool active = true;
        std::optional<json::Json> transform;
        int parent = -1;
        std::vector<int> children;
        std::vector<Component> components;
    };

    std::optional<std::string> name; // the template's own "name"
    std::vector<Node> nodes;         // in pre-order, so a node's parent comes before it

    static std::optional<TemplateOutline> Read(std::string_view text);
};

} // namespace engine
