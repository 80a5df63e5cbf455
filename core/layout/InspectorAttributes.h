#pragma once

#include <string>

namespace marivel {

// Markers for editor tooling; the app gives them no behaviour.

// A field shown with a copy button, optionally read-only.
struct CopyButtonAttribute {
    bool MyReadOnly = false;
};

// A field whose change in the editor calls the named method without arguments.
struct OnChangedCallAttribute {
    std::string methodName;
    explicit OnChangedCallAttribute(std::string method) : methodName(std::move(method)) {}
};

} // namespace marivel
