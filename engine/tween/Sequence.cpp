/*
 * Plays tweens and callbacks along one shared timeline. Adding an item places it by start time and
 * stretches the sequence to cover it. While playing, the base class works out loop and local time,
 * Render turns them into a position, and MoveTo brings the children there and fires callbacks
 * passed on the way. Children are driven by absolute position, so their own time scale plays no
 * part.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

Sequence::Sequence() : Tween(0.0) {
    // The base constructor took the default ease from the settings, which would bend the whole
    // timeline.
    SetEase(Ease::Linear);
}

bool Sequence::CanAdd(const std::shared_ptr<Tween>& tween) const {
    if (IsStarted() || HasEnded()) {
        Log::Warning("Sequence: cannot add to a sequence that has started");
        return false;
    }
    if (!tween) {
        return false;
    }
    // Adding a sequence to itself would make it drive itself without end, and a tween in two
    // sequences would get two positions.
    if (tween.get() == this || tween->IsNested() || tween->HasEnded() || tween->IsStarted()) {
        Log::Warning("Sequence: a tween that is running, ended or already in a sequence cannot be added");
        return false;
    }
    return true;
}

void Sequence::AddItem(Item item) {
    double end = item.start;
    if (item.tween) {
        double length = item.tween->FullDuration();
        if (std::isinf(length)) {
            Log::Warning("Sequence: an endless tween counts one loop in the sequence's length");
            // An infinite length would leave later items with no finite start.
            length = item.tween->Delay() + item.tween->Duration();
        }
        end += length;
        // From here on the tween refuses Pause, Complete and Kill.
        item.tween->nested_ = true;
        item.tween->paused_ = false;
    }
    // An item that ends past the current end moves the end on, and with it the next Append. A
    // tween at 1 with delay 0.5, duration 2 and 3 loops ends at 7.5.
    SetDuration(std::max(Duration(), end));
    // Keep items ordered by start; equal starts keep the order they were added in.
    auto at = std::upper_bound(items_.begin(), items_.end(), item.start,
                               [](double start, const Item& other) { return start < other.start; });
    items_.insert(at, std::move(item));
}

Sequence& Sequence::Append(std::shared_ptr<Tween> tween) {
    if (CanAdd(tween)) {
        // Remembered for Join: after appending 2 s and then 1 s, a joined tween starts at 2.
        lastStart_ = Duration();
        AddItem({lastStart_, std::move(tween), {}, false});
    }
    return *this;
}

Sequence& Sequence::Join(std::shared_ptr<Tween> tween) {
    if (CanAdd(tween)) {
        AddItem({lastStart_, std::move(tween), {}, false});
    }
    return *this;
}

Sequence& Sequence::Insert(double atTime, std::shared_ptr<Tween> tween) {
    if (CanAdd(tween)) {
        lastStart_ = std::max(0.0, atTime);
        AddItem({lastStart_, std::move(tween), {}, false});
    }
    return *this;
}

Sequence& Sequence::AppendInterval(double seconds) {
    if (IsStarted()) {
        Log::Warning("Sequence: cannot add to a sequence that has started");
        return *this;
    }
    // lastStart_ stays put, so a Join after an interval still lines up with the last tween.
    SetDuration(Duration() + std::max(0.0, seconds));
    return *this;
}

Sequence& Sequence::AppendCallback(Callback callback) {
    return InsertCallback(Duration(), std::move(callback));
}

Sequence& Sequence::InsertCallback(double atTime, Callback callback) {
    if (IsStarted()) {
        Log::Warning("Sequence: cannot add to a sequence that has started");
        return *this;
    }
    if (callback) {
        AddItem({std::max(0.0, atTime), nullptr, std::move(callback), false});
    }
    return *this;
}

void Sequence::Render(int loop, double local) {
    double f = Duration() > 0.0 ? local / Duration() : 1.0;
    if (IsBackward(loop)) {
        f = 1.0 - f;
    }
    // Back and Elastic eases leave 0..1, and the position must stay on the timeline.
    MoveTo(std::clamp(EaseAt(f), 0.0, 1.0) * Duration());
}

// Goes through items in start order when moving forwards and in reverse when moving back, so
// overlapping tweens undo in the opposite order. A callback fires once per crossing: one at 2
// fires on 1.5 to 2.1 and again on 2.1 to 1.8.
void Sequence::MoveTo(double position) {
    const bool forwards = position >= position_;
    position_ = position;
    // Index loops: a callback may not add items, but it may end this sequence.
    if (forwards) {
        for (std::size_t i = 0; i < items_.size() && !HasEnded(); ++i) {
            Item& item = items_[i];
            if (item.callback) {
                if (!item.fired && item.start <= position + kTimeEpsilon) {
                    // Set before the call, so that moving the sequence from inside the callback
                    // does not fire it again.
                    item.fired = true;
                    item.callback();
                }
                continue;
            }
            const double local = position - item.start;
            if (local + kTimeEpsilon < 0.0) {
                continue;
            }
            // Children already past their end are called too; a large step still finishes them,
            // and a complete one returns at once.
            item.tween->GoTo(local);
        }
        return;
    }
    for (std::size_t i = items_.size(); i-- > 0 && !HasEnded();) {
        Item& item = items_[i];
        if (item.callback) {
            if (item.fired && item.start + kTimeEpsilon >= position) {
                item.fired = false;
                item.callback();
            }
            continue;
        }
        // A child that has not started has nothing to undo, and GoTo could start it.
        if (item.tween->IsStarted()) {
            item.tween->GoTo(std::max(0.0, position - item.start));
        }
    }
}

void Sequence::LoopRestarted() {
    // Replay from the start: children show their start state again, last first,
    // so that the earliest tween of a property decides what it shows.
    for (std::size_t i = items_.size(); i-- > 0;) {
        Item& item = items_[i];
        item.fired = false;
        if (item.tween && item.tween->IsStarted()) {
            item.tween->Rewind();
        }
    }
    position_ = 0.0;
}

// Shows the children's start states without calling MoveTo, so callbacks at time 0 do not fire.
void Sequence::Rewind() {
    ResetTimeline();
    LoopRestarted();
}

// Runs after the sequence is marked as ended, which is what stops the loops in MoveTo.
void Sequence::Ended(bool withCallbacks) {
    for (auto& item : items_) {
        if (item.tween) {
            item.tween->End(withCallbacks);
        }
    }
}

} // namespace engine
