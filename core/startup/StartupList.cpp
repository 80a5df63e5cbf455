/*
 * Groups start-up steps under keys and runs them in registration order, using version counters to
 * notice changes made while a walk is under way. The list's counter moves when an entry is
 * appended, an entry's own counter when it gains a step. Walk remembers both and compares them
 * before each step, so a step may register more work only under an entry the walk isn't in.
 */
#include "core/startup/StartupList.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace marivel {

// A null object gives an entry with no steps, which AddPlaceholder relies on. Its nullptr can only
// pick this overload, because StartupStep's constructors are explicit.
PendingStartupObject::PendingStartupObject(std::string k, IScheduledStartup* object) : key(std::move(k)) {
    if (object) {
        objects.emplace_back(object);
    }
}

PendingStartupObject::PendingStartupObject(std::string k, StartupStep step) : key(std::move(k)) {
    objects.push_back(std::move(step));
}

std::string PendingStartupObject::ToString() const {
    return key + " count " + std::to_string(objects.size());
}

void StartupList::Register(const std::string& key, StartupStep step) {
    for (auto& entry : entries_) {
        if (entry.key == key) {
            entry.objects.push_back(std::move(step));
            // Only the entry's counter moves, so a step of "A" may add to a later "B" and have it
            // run in the same pass.
            ++entry.version;
            return;
        }
    }
    entries_.emplace_back(key, std::move(step));
    ++version_;
}

void StartupList::AddPlaceholder(const std::string& key) {
    entries_.emplace_back(key, nullptr);
    ++version_;
}

void StartupList::Walk(bool markCompleted, const std::function<void(IScheduledStartup&)>& call) {
    const std::uint64_t listVersion = version_;
    for (std::size_t e = 0;; ++e) {
        if (version_ != listVersion) {
            throw StartupListChangedError();
        }
        if (e >= entries_.size()) {
            break;
        }
        const std::uint64_t entryVersion = entries_[e].version;
        // The list version is compared first, so after a Clear made by a step the test ends before
        // entries_[e] is indexed.
        for (std::size_t s = 0;; ++s) {
            // Re-index each time: appending entries may move the vector.
            if (version_ != listVersion || entries_[e].version != entryVersion) {
                throw StartupListChangedError();
            }
            if (s >= entries_[e].objects.size()) {
                break;
            }
            // Marking comes before the liveness test and the call, so an entry counts as completed
            // even if its steps were destroyed or one throws. An entry without steps isn't marked
            // and outlasts RemoveCompleted.
            if (markCompleted) {
                entries_[e].completed = true;
            }
            // The copy shares ownership of an owned step, keeping it alive if the call changes the
            // vectors.
            StartupStep step = entries_[e].objects[s];
            IScheduledStartup* live = step.Get();
            if (!live) {
                engine::Log::Warning("Start-up step of '" + entries_[e].key +
                                     "' was destroyed after it registered; skipped");
                continue;
            }
            call(*live);
        }
    }
}

void StartupList::RemoveCompleted() {
    std::erase_if(entries_, [](const PendingStartupObject& e) { return e.completed; });
}

void StartupList::Clear() {
    entries_.clear();
    ++version_;
}

} // namespace marivel
