/*
 * Keeps the selection state of one object: a count of selections and weak references to the
 * fingers that made them. Queries lock those references, so a finger that no longer exists simply
 * drops out.
 */
#include "engine/input/TouchSelectable.h"

#include "engine/input/TouchInput.h"

#include <algorithm>

namespace engine {

bool TouchSelectable::IsSelectedBy(const TouchFinger& finger) const {
    for (auto& weak : fingers_) {
        if (auto f = weak.lock(); f.get() == &finger) {
            return true;
        }
    }
    return false;
}

std::vector<std::shared_ptr<TouchFinger>> TouchSelectable::SelectingFingers() const {
    std::vector<std::shared_ptr<TouchFinger>> out;
    auto touching = TouchInput::Fingers();
    for (auto& weak : fingers_) {
        auto f = weak.lock();
        if (f && std::find(touching.begin(), touching.end(), f) != touching.end()) {
            out.push_back(f);
        }
    }
    return out;
}

void TouchSelectable::Select(const std::shared_ptr<TouchFinger>& finger) {
    if (!IsAlive()) {
        return;
    }
    std::erase_if(fingers_, [](const std::weak_ptr<TouchFinger>& w) { return w.expired(); });
    if (finger && !IsSelectedBy(*finger)) {
        fingers_.push_back(finger);
    }
    // Counts also when the finger is null or already listed, since each call is a selection.
    ++selectionCount_;
    onSelected.Invoke(*this);
}

void TouchSelectable::Deselect() {
    // State is cleared before the event, so listeners find the object deselected and a nested
    // Deselect raises nothing.
    bool was = selectionCount_ > 0;
    selectionCount_ = 0;
    fingers_.clear();
    if (was && IsAlive()) {
        onDeselected.Invoke(*this);
    }
}

void TouchSelectable::OnDisable() {
    Deselect();
}

} // namespace engine
