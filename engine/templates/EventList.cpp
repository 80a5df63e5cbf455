/*
 * Stores an event's bindings and code listeners and runs them. AddBinding resolves the operation
 * name through the target's registered type and compares the arguments with its parameters before
 * storing anything, so Invoke can call the operation without checking again. Invoke works on
 * copies of both lists, bindings first.
 */
#include "engine/templates/EventList.h"

#include "engine/core/Log.h"
#include "engine/templates/TypeRegistry.h"

namespace engine {

const char* EventArgKindName(EventArgKind kind) {
    switch (kind) {
    case EventArgKind::Number:
        return "number";
    case EventArgKind::Text:
        return "text";
    case EventArgKind::Bool:
        return "boolean";
    case EventArgKind::Object:
        return "object";
    }
    return "value";
}

bool EventList::AddBinding(Component* target, std::string_view operation, std::vector<EventArg> args) {
    if (!target) {
        Log::Error("EventList: cannot bind '" + std::string(operation) + "' to no component");
        return false;
    }
    const ComponentType* type = TypeRegistry::TypeOf(*target);
    if (!type) {
        Log::Error("EventList: the component type " + target->TypeName() + " is not registered");
        return false;
    }
    const Operation* op = type->FindOperation(operation);
    if (!op) {
        Log::Error("EventList: " + type->name() + " has no operation '" + std::string(operation) + "'");
        return false;
    }
    if (op->parameters.size() != args.size()) {
        Log::Error("EventList: " + type->name() + "." + op->name + " takes " +
                   std::to_string(op->parameters.size()) + " arguments, not " + std::to_string(args.size()));
        return false;
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Kinds must match exactly, nothing is converted: for parameters Number and Text, the
        // arguments 3 and true pass at index 0 and fail at index 1.
        if (args[i].kind() != op->parameters[i]) {
            Log::Error("EventList: argument " + std::to_string(i) + " of " + type->name() + "." + op->name +
                       " must be a " + EventArgKindName(op->parameters[i]));
            return false;
        }
    }
    // The binding points into the type's operation list, so that list must not grow while bindings
    // exist.
    bindings_.push_back({Ref<Component>(target), op, std::move(args)});
    return true;
}

int EventList::AddListener(Listener listener) {
    // Ids count up from 1 and are not reused, so an id kept after removal cannot hit a newer
    // listener.
    int id = nextId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

bool EventList::RemoveListener(int id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
        if (it->first == id) {
            listeners_.erase(it);
            return true;
        }
    }
    return false;
}

void EventList::Invoke() const {
    if (empty()) {
        return;
    }
    // The copies also keep the arguments and function objects alive while they run, even when a
    // listener removes itself.
    auto bindings = bindings_;
    auto listeners = listeners_;
    for (const Binding& binding : bindings) {
        if (Component* target = binding.target.Get()) {
            binding.operation->call(*target, binding.args);
        }
    }
    for (const auto& [id, listener] : listeners) {
        listener();
    }
}

} // namespace engine
