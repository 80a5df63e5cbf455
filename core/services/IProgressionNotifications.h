#pragma once

#include "core/registry/Link.h"

#include <memory>

namespace marivel {

// The progression pop-ups that wait until a story's last window closes
// (MetaProgression.ShowNotifications): a completed challenge's announcement, or the next
// queued award.
struct IProgressionNotifications : LinkInterface {
    virtual void ShowNotifications() = 0;

    static std::shared_ptr<IProgressionNotifications> MakeNotBuilt();
};

} // namespace marivel
