#pragma once

#include "engine/core/AsyncOperation.h"
#include "engine/tween/Easing.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

// How a tween with more than one loop starts its next loop.
enum class LoopType {
    Restart,     // every loop plays from the start to the end again
    Yoyo,        // odd loops play backwards, from the end to the start
    Incremental, // every loop continues from where the last one ended
};

class Sequence;
class TweenManager;

// The timeline shared by every tween: a delay, then `loops` passes of one
// duration, with callbacks at the start, on every update, at the end of each
// loop, at completion and when the tween leaves play. Subclasses say what a
// point of the timeline looks like (a value, a punch, a sequence's children).
//
// Top-level tweens are driven by the TweenManager from the frame loop. A tween
// added to a Sequence is driven by the sequence and cannot be killed, paused or
// completed on its own.
//
// Lifetime: the manager holds a tween until it ends; a std::shared_ptr kept by
// the caller stays valid afterwards and reports IsActive() == false.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Callback = std::function<void()>;

    // Times within this distance count as reached, so that sums of fixed
    // frame steps (15 × 1/60) reach their targets (0.25) on the expected frame.
    static constexpr double kTimeEpsilon = 1e-6;

    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Settings; meant to be set right after creation, before the first update.
    Tween& SetDelay(double seconds);
    Tween& SetEase(Ease ease);
    // The parameter is the overshoot for Back curves and the amplitude for Elastic ones.
    Tween& SetEase(Ease ease, double overshootOrAmplitude);
    Tween& SetEase(Ease ease, double overshootOrAmplitude, double period);
    // loops: number of passes (1 = play once), -1 = for ever.
    Tween& SetLoops(int loops);
    Tween& SetLoops(int loops, LoopType type);
    // The end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // Run on the unscaled (real) frame time instead of the scaled game time.
    Tween& SetUnscaledTime(bool unscaled = true);
    // This tween's own speed factor on top of the frame time it follows.
    Tween& SetTimeScale(double scale);
    // Key for TweenManager::KillAll(target) / CompleteAll(target).
    Tween& SetTarget(const void* target);
    Tween& SetId(std::string id);
    // When the test returns false the target is gone: the tween ends silently
    // (no callbacks) before it would touch the target again.
    Tween& SetAliveCheck(std::function<bool()> alive);

    // Each setter replaces the callback of its kind.
    Tween& OnStart(Callback callback);        // first update after the delay
    Tween& OnUpdate(Callback callback);       // every update after the start
    Tween& OnStepComplete(Callback callback); // end of every loop, the last included
    Tween& OnComplete(Callback callback);     // reached the end (or Complete())
    Tween& OnKill(Callback callback);         // left play: completed, killed or its sequence ended

    void Pause();
    void Play();
    // Jumps to the end (the end of the current loop for endless tweens), fires
    // OnComplete and then OnKill. Does nothing once the tween has ended.
    void Complete();
    // Stops where it is and fires OnKill; with complete = true, Complete() first.
    void Kill(bool complete = false);

    // Neither complete nor ended.
    bool IsActive() const { return !ended_ && !complete_; }
    bool IsComplete() const { return complete_; }
    bool IsPlaying() const { return IsActive() && !paused_; }
    bool IsStarted() const { return started_; }
    bool IsNested() const { return nested_; }
    bool HasEnded() const { return ended_; }

    double Delay() const { return delay_; }
    // One loop.
    double Duration() const { return duration_; }
    // Delay plus all loops; infinity for endless tweens.
    double FullDuration() const;
    // Time since the tween was created, in its own (scaled) time.
    double Elapsed() const { return elapsed_; }
    int CompletedLoops() const { return completedLoops_; }
    int Loops() const { return loops_; }
    LoopType GetLoopType() const { return loopType_; }
    Ease GetEase() const { return ease_; }
    const void* Target() const { return target_; }
    const std::string& Id() const { return id_; }

    // Completes once the tween completes or ends for any reason, so a routine
    // can co_await it.
    std::shared_ptr<AsyncOperation> AsOperation();

protected:
    explicit Tween(double duration);

    // Called once, at the first update after the delay: capture start values.
    virtual void Begin() {}
    // Shows the point `local` (0..duration) of loop `loop`.
    virtual void Render(int loop, double local) = 0;
    // A Restart or Incremental loop begins at its start.
    virtual void LoopRestarted() {}
    // Puts the tween back at the start of its timeline, showing its start state,
    // without callbacks (a looping sequence replays its children).
    virtual void Rewind();
    // Back to the start of the timeline, showing nothing.
    void ResetTimeline();
    // The tween left play; `withCallbacks` is false for a silent end.
    virtual void Ended(bool withCallbacks) { (void)withCallbacks; }

    // Eased progress for normalised time f of one loop.
    double EaseAt(double f) const;
    // True when this loop runs backwards (odd loops of a yoyo).
    bool IsBackward(int loop) const { return loopType_ == LoopType::Yoyo && loop % 2 == 1; }
    bool IsRelative() const { return relative_; }
    void SetDuration(double duration) { duration_ = duration; }

    // Moves the timeline to `elapsed` (delay included) and shows it, firing
    // the callbacks passed on the way when moving forwards.
    void GoTo(double elapsed);
    // Ends the tween: OnKill unless silent, the children of a sequence, the operation.
    void End(bool withCallbacks);
    // Fires a callback; false when the tween ended inside it.
    bool Fire(const Callback& callback);

private:
    friend class Sequence;
    friend class TweenManager;

    void Advance(double scaledDt, double unscaledDt);
    void StartIfNeeded();
    void Finish();
    bool TargetGone();

    double duration_;
    double delay_ = 0.0;
    double elapsed_ = 0.0;
    double timeScale_ = 1.0;
    int loops_ = 1;
    int currentLoop_ = 0;
    int completedLoops_ = 0;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::OutQuad;
    EaseParams easeParams_;
    bool relative_ = false;
    bool unscaled_ = false;
    bool paused_ = false;
    bool started_ = false;
    bool complete_ = false;
    bool ended_ = false;
    bool nested_ = false;
    const void* target_ = nullptr;
    std::string id_;
    std::function<bool()> alive_;
    Callback onStart_, onUpdate_, onStepComplete_, onComplete_, onKill_;
    std::shared_ptr<ManualOperation> operation_;
};

} // namespace engine
