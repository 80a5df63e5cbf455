#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Component;
class GameObject;

// The objects and components made so far by one instantiation, indexed like
// the template's nodes, so field values can resolve references into the tree.
class TemplateBuild {
public:
    GameObject* Object(int node) const { return objects_[static_cast<std::size_t>(node)]; }
    Component* ComponentAt(int node, int index) const {
        return components_[firstComponent_[static_cast<std::size_t>(node)] + static_cast<std::size_t>(index)];
    }

private:
    friend class Template;
    std::vector<GameObject*> objects_;
    // Every node's components in one list (one allocation for the whole tree); a node's own
    // start at firstComponent_[node].
    std::vector<Component*> components_;
    std::vector<std::size_t> firstComponent_;
};

} // namespace engine
