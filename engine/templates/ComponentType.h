#pragma once

#include "engine/templates/FieldInfo.h"
#include "engine/templates/Operation.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class Component;

// A registered component type: its template name, how to make one, its
// serialised fields and the operations event lists may bind.
class ComponentType {
public:
    ComponentType(std::string name, std::type_index type, std::function<std::unique_ptr<Component>()> create)
        : name_(std::move(name)), type_(type), create_(std::move(create)) {}

    const std::string& name() const { return name_; }
    std::type_index type() const { return type_; }
    std::unique_ptr<Component> Create() const { return create_(); }

    const std::vector<FieldInfo>& fields() const { return fields_; }
    const FieldInfo* FindField(std::string_view name) const;
    const std::vector<Operation>& operations() const { return operations_; }
    const Operation* FindOperation(std::string_view name) const;

    // One instance kept unattached for type tests ("is this type a Button?")
    // while checking a template, before any object exists. Made on first use.
    const Component& Prototype() const;

    // Fields and operations are added through TypeRegistry's builders; a later
    // entry of the same name replaces the earlier one (a derived type redefining
    // what it took over from its base).
    void AddField(FieldInfo field);
    void AddOperation(Operation operation);

private:
    std::string name_;
    std::type_index type_;
    std::function<std::unique_ptr<Component>()> create_;
    std::vector<FieldInfo> fields_;
    std::vector<Operation> operations_;
    mutable std::unique_ptr<Component> prototype_;
};

} // namespace engine
