#pragma once

#include "core/registry/Link.h"

#include <memory>
#include <string>

namespace marivel {

// The award pop-ups the progression model opens: the challenge-complete announcement and the
// award-complete window (which asks for the next queued award when it closes).
struct IAwardWindows : LinkInterface {
    virtual void ShowChallengeCompleteAnnouncement(const std::string& challengeId) = 0;
    virtual void ShowAwardComplete(const std::string& achievementName) = 0;

    static std::shared_ptr<IAwardWindows> MakeNotBuilt();
};

} // namespace marivel
