/*
 * Keeps a component type's fields and operations as lists searched by name. Both lists are filled
 * through one replace-or-append helper, so a name occurs once in a list and a redefinition keeps
 * the place of the entry it replaces. The prototype comes from the type's own factory on first
 * request and is reused afterwards.
 */
#include "engine/templates/ComponentType.h"

#include "engine/core/Component.h"

#include <algorithm>

namespace engine {

namespace {

template <class List, class Item> void Upsert(List& list, Item item) {
    auto it = std::find_if(list.begin(), list.end(), [&](const Item& e) { return e.name == item.name; });
    if (it != list.end()) {
        *it = std::move(item);
    } else {
        // Appending may move the elements, so pointers returned earlier by FindField or
        // FindOperation do not outlive it.
        list.push_back(std::move(item));
    }
}

template <class List> auto FindNamed(const List& list, std::string_view name) -> decltype(&list.front()) {
    for (const auto& item : list) {
        if (item.name == name) {
            return &item;
        }
    }
    return nullptr;
}

} // namespace

const FieldInfo* ComponentType::FindField(std::string_view name) const {
    return FindNamed(fields_, name);
}

const Operation* ComponentType::FindOperation(std::string_view name) const {
    return FindNamed(operations_, name);
}

const Component& ComponentType::Prototype() const {
    if (!prototype_) {
        prototype_ = create_();
    }
    return *prototype_;
}

void ComponentType::AddField(FieldInfo field) {
    Upsert(fields_, std::move(field));
}

void ComponentType::AddOperation(Operation operation) {
    Upsert(operations_, std::move(operation));
}

} // namespace engine
