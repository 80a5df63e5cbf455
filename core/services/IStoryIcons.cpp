#include "core/services/IStoryIcons.h"

#include "core/registry/NotBuilt.h"

namespace marivel {

namespace {
struct NotBuiltStoryIcons : IStoryIcons {
    bool IsNotBuilt() const override { return true; }
    void Click(const std::string& storyName) override {
        NotBuilt::Record("StoryIconDisplay.Click(" + storyName + ")");
    }
};
} // namespace

std::shared_ptr<IStoryIcons> IStoryIcons::MakeNotBuilt() {
    return std::make_shared<NotBuiltStoryIcons>();
}

} // namespace marivel
