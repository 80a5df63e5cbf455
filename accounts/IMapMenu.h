#pragma once

#include "core/registry/Link.h"

#include <memory>
#include <string>

namespace marivel {

// The map's menu (MenuManager) as the user data manager updates it and the story player's
// windows open its challenges panel.
struct IMapMenu : LinkInterface {
    // The profile button shows that kid; hasKid false: no kid.
    virtual void SetProfileButton(int kidId, bool hasKid) = 0;
    virtual void DisplayCorrectMapOrientation() = 0;
    // Opens the challenges panel at that challenge. False when no map menu exists or the
    // challenge is unknown, so the caller can say so.
    virtual bool OpenChallengesPanelToChallenge(const std::string& challengeId) = 0;

    static std::shared_ptr<IMapMenu> MakeNotBuilt();
};

} // namespace marivel
