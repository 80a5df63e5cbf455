/*
 * Runs the life of a tween: delay, start, loops, completion and end. Advance turns frame time into
 * an absolute time for GoTo, which starts the tween once, finds the loop and the time in it,
 * renders and fires callbacks; a sequence calls GoTo directly. Reaching the end sets complete_,
 * which rewinding can undo, while ended_ is final. Callbacks may end the tween, so ended_ is
 * checked again after them.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

// Settings are copied here, so changing them later does not affect existing tweens.
Tween::Tween(double duration) : duration_(std::max(0.0, duration)) {
    const TweenSettings& settings = TweenManager::Instance().Settings();
    ease_ = settings.defaultEase;
    loopType_ = settings.defaultLoopType;
    unscaled_ = settings.defaultUnscaledTime;
}

Tween::~Tween() = default;

Tween& Tween::SetDelay(double seconds) {
    delay_ = std::max(0.0, seconds);
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    return *this;
}

// One number fills both fields because Back reads overshoot and Elastic reads amplitude. A period
// set earlier stays.
Tween& Tween::SetEase(Ease ease, double overshootOrAmplitude) {
    ease_ = ease;
    easeParams_.overshoot = overshootOrAmplitude;
    easeParams_.amplitude = overshootOrAmplitude;
    return *this;
}

Tween& Tween::SetEase(Ease ease, double overshootOrAmplitude, double period) {
    SetEase(ease, overshootOrAmplitude);
    easeParams_.period = period;
    return *this;
}

Tween& Tween::SetLoops(int loops) {
    // Any negative count means endless and 0 means one loop: -5 becomes -1, 0 becomes 1.
    loops_ = loops < 0 ? -1 : std::max(1, loops);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    loopType_ = type;
    return SetLoops(loops);
}

Tween& Tween::SetRelative(bool relative) {
    relative_ = relative;
    return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
    unscaled_ = unscaled;
    return *this;
}

Tween& Tween::SetTimeScale(double scale) {
    timeScale_ = std::max(0.0, scale);
    return *this;
}

// The pointer does not keep the target alive; whether it still exists is asked through the alive
// check.
Tween& Tween::SetTarget(const void* target) {
    target_ = target;
    return *this;
}

Tween& Tween::SetId(std::string id) {
    id_ = std::move(id);
    return *this;
}

Tween& Tween::SetAliveCheck(std::function<bool()> alive) {
    alive_ = std::move(alive);
    return *this;
}

Tween& Tween::OnStart(Callback callback) {
    onStart_ = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(Callback callback) {
    onUpdate_ = std::move(callback);
    return *this;
}

Tween& Tween::OnStepComplete(Callback callback) {
    onStepComplete_ = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(Callback callback) {
    onComplete_ = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(Callback callback) {
    onKill_ = std::move(callback);
    return *this;
}

void Tween::Pause() {
    if (nested_) {
        Log::Warning("Tween: a tween inside a sequence is paused through its sequence");
        return;
    }
    paused_ = true;
}

void Tween::Play() {
    paused_ = false;
}

// The delay counts once, not per loop: delay 0.5, duration 2 and 3 loops give 6.5. An endless
// tween of zero length is finite, since GoTo completes it at its first update.
double Tween::FullDuration() const {
    if (loops_ < 0 && duration_ > kTimeEpsilon) {
        return std::numeric_limits<double>::infinity();
    }
    return delay_ + duration_ * std::max(1, loops_);
}

double Tween::EaseAt(double f) const {
    return Easing::Evaluate(ease_, f, easeParams_);
}

std::shared_ptr<AsyncOperation> Tween::AsOperation() {
    if (!operation_) {
        operation_ = std::make_shared<ManualOperation>();
        // An operation requested after the finish must be complete at once, or its waiter would
        // wait forever.
        if (ended_ || complete_) {
            operation_->Complete();
        }
    }
    return operation_;
}

// Returns false once the tween has ended, with or without a callback, so the caller knows to stop.
bool Tween::Fire(const Callback& callback) {
    if (callback) {
        callback();
    }
    return !ended_;
}

bool Tween::TargetGone() {
    if (alive_ && !alive_()) {
        // The kill callback is skipped because the target is gone, but the operation still
        // completes.
        End(false);
        return true;
    }
    return false;
}

void Tween::StartIfNeeded() {
    if (started_) {
        return;
    }
    // Set first so that nothing called below can start the tween twice. Rewinding does not clear
    // it, so Begin runs once.
    started_ = true;
    Begin();
    Fire(onStart_);
}

void Tween::Advance(double scaledDt, double unscaledDt) {
    const double dt = (unscaled_ ? unscaledDt : scaledDt) * timeScale_;
    GoTo(elapsed_ + dt);
}

void Tween::GoTo(double elapsed) {
    if (ended_ || TargetGone()) {
        return;
    }
    // A finished tween inside a sequence only moves again when rewound.
    if (complete_ && elapsed >= elapsed_) {
        return;
    }
    const bool backwards = elapsed < elapsed_;
    elapsed_ = elapsed;
    if (backwards) {
        complete_ = false;
    }

    if (elapsed + kTimeEpsilon < delay_) {
        // Moved back into the delay after playing: show the start value again.
        if (started_ && backwards) {
            currentLoop_ = 0;
            completedLoops_ = 0;
            Render(0, 0.0);
        }
        return;
    }
    StartIfNeeded();
    if (ended_) {
        return;
    }

    const double t = std::max(0.0, elapsed - delay_);
    const bool endless = loops_ < 0;
    const int lastLoop = endless ? 0 : loops_ - 1;
    bool done;
    int loop;
    double local;
    if (duration_ <= kTimeEpsilon) {
        // A zero-length tween completes at its first update, loops or not.
        done = true;
        loop = lastLoop;
        local = duration_;
    } else if (!endless && t + kTimeEpsilon >= duration_ * loops_) {
        // Compared with a tolerance because summed frame times may fall just short. Local time is
        // set to the full duration, so overshoot is dropped.
        done = true;
        loop = lastLoop;
        local = duration_;
    } else {
        done = false;
        // With duration 2 and t = 4.5 this gives loop 2 and local time 0.5.
        const double index = std::floor((t + kTimeEpsilon) / duration_);
        // Converting a value too large for int is undefined, so it is capped first.
        loop = index >= static_cast<double>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                             : static_cast<int>(index);
        // The tolerance can pick the next loop slightly early, which would make the difference
        // negative.
        local = std::clamp(t - loop * duration_, 0.0, duration_);
        // Within the epsilon of a loop's start counts as its start, so the
        // start value shows exactly.
        if (local < kTimeEpsilon) {
            local = 0.0;
        }
    }

    // Moving back lowers the counters without firing step callbacks.
    if (backwards || loop < currentLoop_) {
        currentLoop_ = std::min(currentLoop_, loop);
        completedLoops_ = currentLoop_;
    }
    // A long step may pass several loops. With duration 1, going from 0 to 2.5 renders the ends of
    // loops 0 and 1, fires the step callback twice, then renders loop 2 at 0.5.
    while (currentLoop_ < loop) {
        Render(currentLoop_, duration_);
        ++completedLoops_;
        if (!Fire(onStepComplete_)) {
            return;
        }
        ++currentLoop_;
        // Yoyo turns round where it is, so nothing jumps back to the start.
        if (loopType_ != LoopType::Yoyo) {
            LoopRestarted();
        }
    }
    Render(loop, local);
    if (ended_ || !Fire(onUpdate_)) {
        return;
    }
    if (done) {
        ++completedLoops_;
        if (!Fire(onStepComplete_)) {
            return;
        }
        Finish();
    }
}

void Tween::Finish() {
    complete_ = true;
    if (!Fire(onComplete_)) {
        return;
    }
    // A nested tween stays un-ended so that its sequence can rewind and replay it.
    if (nested_) {
        if (operation_) {
            operation_->Complete();
        }
        return;
    }
    End(true);
}

void Tween::Complete() {
    if (nested_) {
        Log::Warning("Tween: a tween inside a sequence completes with its sequence");
        return;
    }
    if (ended_ || complete_) {
        return;
    }
    // Keeps the tween alive if a callback drops the last other reference; it must be owned by a
    // shared_ptr.
    auto self = shared_from_this();
    if (TargetGone()) {
        return;
    }
    StartIfNeeded();
    if (ended_) {
        return;
    }
    // An endless tween finishes its current loop. Otherwise it jumps to the last one, without step
    // callbacks for the loops skipped.
    const int loop = loops_ < 0 ? currentLoop_ : loops_ - 1;
    if (loop != currentLoop_ && loopType_ != LoopType::Yoyo) {
        LoopRestarted();
    }
    currentLoop_ = loop;
    completedLoops_ = loop + 1;
    elapsed_ = delay_ + duration_ * (loop + 1);
    Render(loop, duration_);
    if (ended_) {
        return;
    }
    Finish();
}

void Tween::Kill(bool complete) {
    if (nested_) {
        Log::Warning("Tween: a tween inside a sequence is killed with its sequence");
        return;
    }
    if (ended_) {
        return;
    }
    auto self = shared_from_this();
    // Complete ends the tween itself through Finish.
    if (complete && !complete_) {
        Complete();
        return;
    }
    End(true);
}

void Tween::ResetTimeline() {
    elapsed_ = 0.0;
    currentLoop_ = 0;
    completedLoops_ = 0;
    complete_ = false;
}

void Tween::Rewind() {
    ResetTimeline();
    if (started_ && !ended_) {
        Render(0, 0.0);
    }
}

void Tween::End(bool withCallbacks) {
    if (ended_) {
        return;
    }
    // Set before anything is called, so a Kill from within a callback returns at once. Children
    // end before this tween's own kill callback runs.
    ended_ = true;
    Ended(withCallbacks);
    if (withCallbacks && onKill_) {
        onKill_();
    }
    if (operation_) {
        operation_->Complete();
    }
}

} // namespace engine
