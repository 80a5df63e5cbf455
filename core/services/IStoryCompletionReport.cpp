#include "core/services/IStoryCompletionReport.h"

#include "core/registry/NotBuilt.h"

namespace marivel {

namespace {
struct NotBuiltStoryCompletionReport : IStoryCompletionReport {
    bool IsNotBuilt() const override { return true; }
    void StoryExited(int storyId, StoryState state, const std::string& popUpCanvasName) override {
        // The bracketed word is sent as it stands; it is not replaced by the number.
        std::string name = "Story[storyId]." + popUpCanvasName;
        NotBuilt::Record("Facade.Instance.OnComplete(ContentType=10, Name=" + name + ", Element=" + name +
                         ", Ctx=1, Success=" + (state == StoryState::Complete ? "true" : "false") +
                         ", PrimaryContentId=" + std::to_string(storyId) + ")");
    }
};
} // namespace

std::shared_ptr<IStoryCompletionReport> IStoryCompletionReport::MakeNotBuilt() {
    return std::make_shared<NotBuiltStoryCompletionReport>();
}

} // namespace marivel
