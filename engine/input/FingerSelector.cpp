/*
 * Keeps a list of selected objects in step with finger events. While enabled it listens to
 * TouchInput: a finger going down picks a TouchSelectable at or above the object it started over,
 * and ups and taps are passed on to the objects concerned. The list holds Refs that can turn null,
 * so readers go through Selection(), which leaves those out.
 */
#include "engine/input/FingerSelector.h"

#include "engine/core/GameObject.h"
#include "engine/input/TouchInput.h"
#include "engine/input/TouchSelectable.h"

#include <algorithm>

namespace engine {

namespace {
// A dead or inactive object on the way up ends the search with null, while a disabled
// TouchSelectable is passed over and the climb goes on.
TouchSelectable* SelectableOf(GameObject* go) {
    for (GameObject* o = go; o; o = o->parent()) {
        if (!o->IsAlive() || !o->activeInHierarchy()) {
            return nullptr;
        }
        if (auto* s = o->GetComponent<TouchSelectable>(); s && s->enabled()) {
            return s;
        }
    }
    return nullptr;
}

// Events carry a plain reference but selecting takes a shared_ptr, so the finger is found again by
// address; null when it is not listed.
std::shared_ptr<TouchFinger> Shared(const TouchFinger& finger) {
    for (auto& f : TouchInput::Fingers()) {
        if (f.get() == &finger) {
            return f;
        }
    }
    return nullptr;
}
} // namespace

// The handlers capture this, so they must be removed before the object goes away; OnDisable does
// that with the ids kept here.
void FingerSelector::OnEnable() {
    downId_ = TouchInput::onFingerDown.Subscribe([this](const TouchFinger& f) { OnDown(f); });
    upId_ = TouchInput::onFingerUp.Subscribe([this](const TouchFinger& f) { OnUp(f); });
    tapId_ = TouchInput::onFingerTap.Subscribe([this](const TouchFinger& f) { OnTap(f); });
}

void FingerSelector::OnDisable() {
    TouchInput::onFingerDown.Unsubscribe(downId_);
    TouchInput::onFingerUp.Unsubscribe(upId_);
    TouchInput::onFingerTap.Unsubscribe(tapId_);
}

std::vector<TouchSelectable*> FingerSelector::Selection() const {
    std::vector<TouchSelectable*> out;
    for (auto& ref : selection_) {
        if (auto* s = ref.Get()) {
            out.push_back(s);
        }
    }
    return out;
}

// An object already listed isn't added twice, but its Select still runs with the new finger.
void FingerSelector::Add(TouchSelectable* selectable, const std::shared_ptr<TouchFinger>& finger) {
    auto it = std::find_if(selection_.begin(), selection_.end(),
                           [&](const Ref<TouchSelectable>& r) { return r.Get() == selectable; });
    if (it == selection_.end()) {
        selection_.emplace_back(selectable);
    }
    selectable->Select(finger);
}

void FingerSelector::Select(TouchSelectable* selectable, std::shared_ptr<TouchFinger> finger) {
    if (!finger) {
        finger = TouchInput::MostRecentFinger();
    }
    // Loops over a copy, since Deselect erases from selection_. With A and B selected, choosing B
    // drops A and keeps B; choosing null clears everything.
    for (TouchSelectable* s : Selection()) {
        if (s != selectable) {
            Deselect(s);
        }
    }
    if (selectable && selectable->IsAlive()) {
        Add(selectable, finger);
    }
}

void FingerSelector::Deselect(TouchSelectable* selectable) {
    // Also sweeps out null entries. Erasing comes before the object's own Deselect(), so code run
    // from there finds the list already updated.
    std::erase_if(selection_, [&](const Ref<TouchSelectable>& r) { return !r || r.Get() == selectable; });
    if (selectable && selectable->IsAlive()) {
        selectable->Deselect();
    }
}

void FingerSelector::DeselectAll() {
    auto current = Selection();
    selection_.clear();
    for (TouchSelectable* s : current) {
        s->Deselect();
    }
}

void FingerSelector::OnDown(const TouchFinger& finger) {
    TouchSelectable* target = SelectableOf(finger.startedOver.Get());
    if (!target) {
        if (deselectOnEmpty) {
            DeselectAll();
        }
        return;
    }
    // If this comes back null, Select falls back on the most recent finger, whereas Add hands the
    // null on.
    auto shared = Shared(finger);
    if (additive) {
        Add(target, shared);
    } else {
        Select(target, shared);
    }
    // Checked again because the selection calls ran in between and the target may have died.
    if (target->IsAlive()) {
        target->onSelectedFingerDown.Invoke(finger);
    }
}

void FingerSelector::OnUp(const TouchFinger& finger) {
    for (TouchSelectable* s : Selection()) {
        if (s->IsSelectedBy(finger)) {
            s->onSelectedFingerUp.Invoke(finger);
        }
    }
}

// Goes by where the finger started, so the target needn't be selected, and selection_ is left as
// it is.
void FingerSelector::OnTap(const TouchFinger& finger) {
    TouchSelectable* target = SelectableOf(finger.startedOver.Get());
    if (target && target->IsAlive()) {
        target->onTapped.Invoke(finger);
    }
}

} // namespace engine
