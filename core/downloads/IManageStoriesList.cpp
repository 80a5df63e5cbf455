/*
 * Supplies the not-built form of the stories list, whose refresh rebuilds nothing and only records
 * the call, so a deletion can still request it.
 */
#include "core/downloads/IManageStoriesList.h"

#include "core/registry/NotBuilt.h"

namespace marivel {

namespace {
struct NotBuiltManageStoriesList : IManageStoriesList {
    bool IsNotBuilt() const override { return true; }
    void RefreshStoryList() override { NotBuilt::Record("ManageStoriesPopulator.RefreshStoryList()"); }
};
} // namespace

std::shared_ptr<IManageStoriesList> IManageStoriesList::MakeNotBuilt() {
    return std::make_shared<NotBuiltManageStoriesList>();
}

} // namespace marivel
