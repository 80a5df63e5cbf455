#pragma once

#include "engine/tween/Tween.h"
#include "engine/tween/TweenSettings.h"

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

// Drives every top-level tween of the process. The frame loop calls Update()
// once per frame in its tweens phase.
//
// A tween is first advanced by the first Update that begins after it was
// created. So a tween created by a component before the tweens phase moves in
// the same frame, and one created inside a tween callback (during Update)
// starts in the next frame's Update, with that frame's time.
//
// Main thread only.
class TweenManager {
public:
    static TweenManager& Instance();

    // Ends every tween silently and applies the settings.
    void Init(const TweenSettings& settings = {});
    const TweenSettings& Settings() const { return settings_; }
    void SetDefaultEase(Ease ease) { settings_.defaultEase = ease; }

    // Advances every playing tween by its frame time: scaled game time, or the
    // unscaled time for tweens that ask for it.
    void Update(double scaledDt, double unscaledDt);

    // Registers a new top-level tween; the factories in Tweens call it.
    void Add(std::shared_ptr<Tween> tween);

    // Each returns the number of tweens it ended.
    int KillAll(bool complete = false);
    int KillAll(const void* target, bool complete = false);
    int CompleteAll(const void* target);
    int KillAllWithId(std::string_view id, bool complete = false);

    // Tweens that have not ended yet (waiting ones included).
    std::size_t ActiveCount() const;
    bool IsUpdating() const { return updating_; }

private:
    TweenManager() = default;

    template <typename Match> int KillMatching(Match match, bool complete);
    void Sweep();

    TweenSettings settings_;
    std::vector<std::shared_ptr<Tween>> running_;
    std::vector<std::shared_ptr<Tween>> waiting_;
    bool updating_ = false;
};

} // namespace engine
