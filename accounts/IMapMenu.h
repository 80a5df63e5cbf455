#pragma once

#include "core/registry/Link.h"

#include <memory>

namespace marivel {

// The map's menu (MenuManager) as the user data manager updates it.
struct IMapMenu : LinkInterface {
    // The profile button shows that kid; hasKid false: no kid.
    virtual void SetProfileButton(int kidId, bool hasKid) = 0;
    virtual void DisplayCorrectMapOrientation() = 0;

    static std::shared_ptr<IMapMenu> MakeNotBuilt();
};

} // namespace marivel
