#pragma once

#include "engine/core/Routine.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace marivel {

// Raised when an activity-type key is registered twice.
class DuplicateActivityLoaderError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// The process-wide registry from activity-type key (compared exactly) to the
// start routine of its loader, and the launch routine of a story's activity.
class ActivityManager {
public:
    using StartAction = std::function<engine::Routine<>(int storyId)>;

    // Creates one T, asks its key and stores its Load under it. A key already
    // present raises DuplicateActivityLoaderError; the first registration stays.
    template <class T> static void RegisterActivityLoader() {
        auto loader = std::make_shared<T>();
        Register(loader->GetName(), [loader](int storyId) { return loader->Load(storyId); });
    }

    // The launch routine: black fade, the story data file's activity_type,
    // the registered loader's routine, fade back in. The caller hosts it on
    // the persistent app manager.
    static engine::Routine<> StartActivity(int storyId);

    static bool IsRegistered(const std::string& key);
    // The registered keys in registration order.
    static std::vector<std::string> RegisteredKeys();
    // Empties the registry (a fresh engine in tests).
    static void ClearForTests();

private:
    static void Register(const std::string& key, StartAction action);
    static const StartAction* Find(const std::string& key);
    static std::vector<std::pair<std::string, StartAction>>& _startActivityActionByName();
};

} // namespace marivel
