/*
 * Keeps the top-level tweens in two lists and steps them once per Update. Add puts a tween in
 * waiting_; Update moves the waiting ones to running_, advances those in play, and Sweep then
 * drops those that ended or joined a sequence. The kill calls go through KillMatching, which
 * searches both lists and removes nothing from them while an update is under way.
 */
#include "engine/tween/TweenManager.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <exception>
#include <string>

namespace engine {

TweenManager& TweenManager::Instance() {
    static TweenManager instance;
    return instance;
}

void TweenManager::Init(const TweenSettings& settings) {
    // Moved to a local first, so the lists are already empty while the tweens end.
    auto all = std::move(running_);
    all.insert(all.end(), waiting_.begin(), waiting_.end());
    running_.clear();
    waiting_.clear();
    for (auto& tween : all) {
        tween->End(false);
    }
    settings_ = settings;
}

void TweenManager::Add(std::shared_ptr<Tween> tween) {
    if (tween && !tween->HasEnded()) {
        waiting_.push_back(std::move(tween));
    }
}

void TweenManager::Update(double scaledDt, double unscaledDt) {
    if (updating_) {
        Log::Error("TweenManager: Update called during an update");
        return;
    }
    updating_ = true;
    for (auto& tween : waiting_) {
        running_.push_back(std::move(tween));
    }
    waiting_.clear();

    // New tweens go to waiting_, so running_ does not grow during this loop.
    const std::size_t count = running_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween* tween = running_[i].get();
        // Tested just before each step, because a callback of an earlier tween in this pass may
        // have ended, nested or paused this one.
        if (tween->ended_ || tween->nested_ || tween->paused_) {
            continue;
        }
        // Caught per tween, so one that throws is ended while the others still advance.
        try {
            tween->Advance(scaledDt, unscaledDt);
        } catch (const std::exception& error) {
            Log::Error(std::string("TweenManager: a tween failed and was killed: ") + error.what());
            tween->End(false);
        } catch (...) {
            Log::Error("TweenManager: a tween failed and was killed");
            tween->End(false);
        }
    }
    Sweep();
    updating_ = false;
}

void TweenManager::Sweep() {
    std::erase_if(running_, [](const auto& tween) { return tween->ended_ || tween->nested_; });
}

template <typename Match> int TweenManager::KillMatching(Match match, bool complete) {
    // A snapshot: the callbacks fired by a kill may create or kill tweens.
    std::vector<std::shared_ptr<Tween>> matched;
    for (const auto* list : {&running_, &waiting_}) {
        for (const auto& tween : *list) {
            if (!tween->ended_ && !tween->nested_ && match(*tween)) {
                matched.push_back(tween);
            }
        }
    }
    int killed = 0;
    for (auto& tween : matched) {
        // A callback of an earlier kill may have ended this tween already; it is then not counted.
        if (!tween->ended_) {
            tween->Kill(complete);
            ++killed;
        }
    }
    // Update walks running_ by index, so during an update ended tweens stay listed. Its closing
    // Sweep removes them; waiting ones go with the next Update.
    if (!updating_) {
        Sweep();
        std::erase_if(waiting_, [](const auto& tween) { return tween->ended_ || tween->nested_; });
    }
    return killed;
}

int TweenManager::KillAll(bool complete) {
    return KillMatching([](const Tween&) { return true; }, complete);
}

// A null target matches the tweens that have no target set.
int TweenManager::KillAll(const void* target, bool complete) {
    return KillMatching([target](const Tween& tween) { return tween.target_ == target; }, complete);
}

int TweenManager::CompleteAll(const void* target) {
    return KillAll(target, true);
}

int TweenManager::KillAllWithId(std::string_view id, bool complete) {
    return KillMatching([id](const Tween& tween) { return tween.id_ == id; }, complete);
}

// Paused tweens count too; ended ones not yet swept do not.
std::size_t TweenManager::ActiveCount() const {
    std::size_t count = 0;
    for (const auto* list : {&running_, &waiting_}) {
        for (const auto& tween : *list) {
            if (!tween->ended_ && !tween->nested_) {
                ++count;
            }
        }
    }
    return count;
}

} // namespace engine
