// The story player's services in the links of the layers below: the question windows that the
// window factory opens.
#include "story/StoryLinks.h"

#include "core/windows/IStoryWindows.h"
#include "engine/core/StaticRegistrar.h"
#include "story/questions/QuestionManager.h"

namespace marivel {

namespace {

struct StoryWindows : IStoryWindows {
    void CreateQuestionWindow(int storyId, const std::string& questionId) override {
        QuestionManager::CreateQuestionWindow(storyId, questionId);
    }
};

engine::StaticRegistrar registrar([] { InstallStoryLinks(); });

} // namespace

void InstallStoryLinks() {
    Link<IStoryWindows>::Use(std::make_shared<StoryWindows>());
}

} // namespace marivel
