#pragma once

#include "engine/json/Scalars.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A template document read in one pass into its object tree, keeping as JSON values only the
// parts that the field and transform readers take (a transform, each field's value): much less
// to build and free than the whole document. It reads only documents in the plain form, with
// each member of an object, component, fields list and the template itself named once and of
// the expected JSON type; anything else (and any JSON fault) gives no outline, and the caller
// then reads the whole document, which finds and names every fault.
struct TemplateOutline {
    struct Field {
        std::string name;
        json::Json value;
    };
    struct Component {
        std::string type;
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
