#pragma once

#include "core/startup/StartupStep.h"

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace marivel {

// Raised when a pass finds that the list or the entry it walks has changed.
class StartupListChangedError : public std::logic_error {
public:
    StartupListChangedError()
        : std::logic_error("Collection was modified; enumeration operation may not execute.") {}
};

// One entry of the start-up list: its key and its steps in registration order.
struct PendingStartupObject {
    std::string key;
    std::vector<StartupStep> objects;
    std::uint64_t version = 0; // bumped by every step added
    bool completed = false;

    PendingStartupObject(std::string k, IScheduledStartup* object);
    PendingStartupObject(std::string k, StartupStep step);
    // "{key} count {n}".
    std::string ToString() const;
};

// The ordered list of start-up entries and the walk over it. A pass walks
// the entries and each entry's steps as they stand at every step of the walk:
// steps added to an entry not reached yet are run, steps added to an entry
// already left are missed, and an entry appended to the list, or a step added
// to the entry being walked, makes the walk fail as soon as it goes on.
class StartupList {
public:
    // Adds to the first entry with this key (exact comparison), else appends a new entry.
    void Register(const std::string& key, StartupStep step);
    // Appends an empty entry without looking for an existing one.
    void AddPlaceholder(const std::string& key);

    // Calls `call` for every live step of every entry. `markCompleted` marks
    // each entry that has a step as completed. A destroyed step is logged and skipped.
    void Walk(bool markCompleted, const std::function<void(IScheduledStartup&)>& call);
    void RemoveCompleted();

    const std::vector<PendingStartupObject>& Entries() const { return entries_; }
    void Clear();

private:
    std::vector<PendingStartupObject> entries_;
    std::uint64_t version_ = 0; // bumped by every entry appended
};

} // namespace marivel
