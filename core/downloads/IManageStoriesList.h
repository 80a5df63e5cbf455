#pragma once

#include "core/registry/Link.h"

#include <memory>

namespace marivel {

// The settings' list of stories on the device (ManageStoriesPopulator), which the download
// manager rebuilds after every deletion. The real form does nothing while no list is open.
struct IManageStoriesList : LinkInterface {
    virtual void RefreshStoryList() = 0;

    static std::shared_ptr<IManageStoriesList> MakeNotBuilt();
};

} // namespace marivel
