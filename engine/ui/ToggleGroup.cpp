/*
 * Keeps a list of member toggles and switches them off through setIsOn, so their listeners hear of
 * it; dead toggles are skipped wherever on/off state is read or changed.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine {

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    if (std::find(toggles_.begin(), toggles_.end(), toggle) == toggles_.end()) {
        toggles_.push_back(toggle);
    }
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    toggles_.erase(std::remove(toggles_.begin(), toggles_.end(), toggle), toggles_.end());
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle) {
    // Walks a copy: a listener run by setIsOn may register or unregister toggles, which would
    // invalidate iterators into toggles_.
    auto snapshot = toggles_;
    for (Toggle* t : snapshot) {
        if (t != toggle && t->IsAlive() && t->isOn()) {
            t->setIsOn(false);
        }
    }
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles_) {
        if (t->IsAlive() && t->isOn()) {
            out.push_back(t);
        }
    }
    return out;
}

void ToggleGroup::SetAllTogglesOff() {
    auto snapshot = toggles_;
    for (Toggle* t : snapshot) {
        if (t->IsAlive()) {
            t->setIsOn(false);
        }
    }
}

} // namespace engine
