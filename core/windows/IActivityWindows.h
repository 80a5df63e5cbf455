#pragma once

#include "core/registry/Link.h"

#include <memory>
#include <string>

namespace engine {
class Component;
}

namespace marivel {

// The activities' start and end windows that the factory opens. Each returns the window,
// or null when it cannot be shown.
struct IActivityWindows : LinkInterface {
    virtual engine::Component* CreateActivityStartWindow(const std::string& activityName,
                                                         const std::string& titleEntry,
                                                         const std::string& descriptionEntry,
                                                         const std::string& actionEntry,
                                                         const std::string& goHomeEntry) = 0;
    virtual engine::Component* CreateActivityEndWindow(const std::string& activityName,
                                                       const std::string& titleEntry,
                                                       const std::string& descriptionEntry,
                                                       const std::string& actionEntry,
                                                       const std::string& goHomeEntry) = 0;

    static std::shared_ptr<IActivityWindows> MakeNotBuilt();
};

} // namespace marivel
