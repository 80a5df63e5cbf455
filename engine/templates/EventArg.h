#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

#include <string>
#include <variant>

namespace engine {

// The kinds of constant argument an event binding can pass to an operation.
enum class EventArgKind { Number, Text, Bool, Object };

const char* EventArgKindName(EventArgKind kind);

// One constant argument of an event binding: a number, a text, a boolean or an
// object of the same tree.
class EventArg {
public:
    EventArg() : value_(0.0) {}
    EventArg(double number) : value_(number) {}
    EventArg(int number) : value_(static_cast<double>(number)) {}
    EventArg(float number) : value_(static_cast<double>(number)) {}
    EventArg(std::string text) : value_(std::move(text)) {}
    EventArg(const char* text) : value_(std::string(text)) {}
    EventArg(bool flag) : value_(flag) {}
    EventArg(Ref<GameObject> object) : value_(std::move(object)) {}
    EventArg(GameObject* object) : value_(Ref<GameObject>(object)) {}

    EventArgKind kind() const { return static_cast<EventArgKind>(value_.index()); }
    double number() const { return std::get<double>(value_); }
    const std::string& text() const { return std::get<std::string>(value_); }
    bool flag() const { return std::get<bool>(value_); }
    const Ref<GameObject>& object() const { return std::get<Ref<GameObject>>(value_); }

private:
    std::variant<double, std::string, bool, Ref<GameObject>> value_;
};

} // namespace engine
