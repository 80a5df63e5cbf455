/*
 * Ties a component to its object and passes enabling and timers on to Lifecycle. transform and
 * name read through gameObject_ unchecked, so they need an attached component.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"

#include <cxxabi.h>
#include <typeinfo>

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return gameObject_->transform();
}

const std::string& Component::name() const {
    return gameObject_->name();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled || !IsAlive()) {
        return;
    }
    enabled_ = enabled;
    // On an inactive object, or before Awake, only the flag changes and no hook is due.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || !awoken_) {
        return;
    }
    if (enabled) {
        Lifecycle::Enable(*this);
    } else {
        Lifecycle::Disable(*this);
    }
}

bool Component::isActiveAndEnabled() const {
    return IsAlive() && enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

std::string Component::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    // __cxa_demangle allocates its result with malloc; name already holds a copy, and freeing null
    // does nothing.
    std::free(demangled);
    // Keep the simple name: drop namespaces and template arguments' scopes.
    auto templ = name.find('<');
    // Searching back from '<' keeps scopes inside the arguments from matching:
    // "engine::Box<engine::Item>" becomes "Box<engine::Item>".
    auto scope = name.rfind("::", templ == std::string::npos ? std::string::npos : templ);
    if (scope != std::string::npos) {
        name = name.substr(scope + 2);
    }
    return name;
}

void Component::Invoke(std::function<void()> action, float seconds) {
    Lifecycle::AddTimer(this, seconds, std::move(action));
}

void Component::CancelInvoke() {
    Lifecycle::CancelTimers(this);
}

} // namespace engine
