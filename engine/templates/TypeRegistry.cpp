/*
 * Keeps the process-wide tables of component and record types. The registration builders hand over
 * finished type objects; a deque owns each one, while maps hold raw pointers to it for lookup by
 * name or by C++ type. A refused registration yields null, as does a failed lookup. Registration
 * has to precede any lookup that depends on it, including a derived type's request for its base.
 */
#include "engine/templates/TypeRegistry.h"

#include "engine/core/Log.h"

#include <deque>
#include <unordered_map>

namespace engine {

namespace {

struct Registry {
    // Entries live as long as the process: compiled templates point at them.
    std::deque<std::unique_ptr<ComponentType>> components;
    std::unordered_map<std::string, ComponentType*> byName;
    std::unordered_map<std::type_index, ComponentType*> byType;
    std::deque<std::unique_ptr<RecordType>> records;
    std::unordered_map<std::type_index, RecordType*> recordsByType;
};

// A function-local static is built on first use, so static registrars in other source files can
// run in whatever order and still find it constructed.
Registry& Get() {
    static Registry registry;
    return registry;
}

} // namespace

namespace templates_detail {

// The derived type stays registered but without the base's fields and operations, so a base must
// be registered before the types that inherit from it.
void ReportMissingBase(const std::string& typeName) {
    Log::Error("TypeRegistry: the base type that " + typeName + " inherits from is not registered (yet)");
}

} // namespace templates_detail

// A clash on either the name or the C++ type refuses the whole entry, before any table is changed.
ComponentType* TypeRegistry::Add(std::unique_ptr<ComponentType> type) {
    Registry& registry = Get();
    if (registry.byName.contains(type->name()) || registry.byType.contains(type->type())) {
        Log::Error("TypeRegistry: the component type " + type->name() + " is registered already");
        return nullptr;
    }
    ComponentType* raw = type.get();
    registry.byName.emplace(raw->name(), raw);
    registry.byType.emplace(raw->type(), raw);
    registry.components.push_back(std::move(type));
    return raw;
}

// Only the C++ type has to be unique here; two records may share a name, as no map is keyed by it.
RecordType* TypeRegistry::AddRecord(std::unique_ptr<RecordType> type) {
    Registry& registry = Get();
    if (registry.recordsByType.contains(type->type())) {
        Log::Error("TypeRegistry: the record type " + type->name() + " is registered already");
        return nullptr;
    }
    RecordType* raw = type.get();
    registry.recordsByType.emplace(raw->type(), raw);
    registry.records.push_back(std::move(type));
    return raw;
}

const ComponentType* TypeRegistry::Find(std::string_view name) {
    Registry& registry = Get();
    // The map has no transparent hash, so the view is copied into a string for the lookup.
    auto it = registry.byName.find(std::string(name));
    return it == registry.byName.end() ? nullptr : it->second;
}

const ComponentType* TypeRegistry::FindByType(std::type_index type) {
    Registry& registry = Get();
    auto it = registry.byType.find(type);
    return it == registry.byType.end() ? nullptr : it->second;
}

// The match is exact: an instance of an unregistered class gives null even when its base is
// registered.
const ComponentType* TypeRegistry::TypeOf(const Component& component) {
    return FindByType(typeid(component));
}

const RecordType* TypeRegistry::FindRecord(std::type_index type) {
    Registry& registry = Get();
    auto it = registry.recordsByType.find(type);
    return it == registry.recordsByType.end() ? nullptr : it->second;
}

void TypeRegistry::MakePrototypes() {
    for (const auto& type : Get().components) {
        (void)type->Prototype();
    }
}

std::vector<std::string> TypeRegistry::ComponentNames() {
    std::vector<std::string> names;
    for (const auto& type : Get().components) {
        names.push_back(type->name());
    }
    return names;
}

} // namespace engine
