#pragma once

#include "engine/core/Math.h"
#include "engine/templates/FieldInfo.h"

#include <string>
#include <vector>

namespace engine {

class ComponentType;

// One checked object of a template, ready to be built: nodes are stored in
// pre-order, so a node's parent always comes before it.
struct TemplateNode {
    struct ComponentSpec {
        const ComponentType* type = nullptr;
        bool enabled = true;
        std::vector<FieldApplier> fields;
    };

    std::string name;
    std::string tag = "Untagged";
    bool active = true;
    Vec3 position{};
    Vec3 rotation{};
    Vec3 scale{1, 1, 1};
    int parent = -1;
    std::vector<int> children;
    std::vector<ComponentSpec> components;
};

} // namespace engine
