#include "analytics/AnalyticsRegistrar.h"

#include "analytics/Facade.h"
#include "core/registry/Link.h"
#include "core/services/IStoryCompletionReport.h"
#include "engine/core/StaticRegistrar.h"
#include "engine/templates/TypeRegistry.h"

namespace marivel::analytics {

namespace {

// The completion the app manager sends whenever a story is left, complete or not.
struct StoryCompletionReport : IStoryCompletionReport {
    void StoryExited(int storyId, StoryState state, const std::string& popUpCanvasName) override {
        Facade* facade = Facade::Instance();
        if (!facade) {
            return; // no facade in this run: nothing is reported, as for every other report
        }
        // The bracketed word is sent as it stands; it is not replaced by the number.
        const std::string name = "Story[storyId]." + popUpCanvasName;
        MrvCompleteDetails details;
        details.ContentType = 10; // STORY
        details.Name = name;
        details.Element = name;
        details.Ctx = 1; // INTERACTION
        details.Success = state == StoryState::Complete;
        details.PrimaryContentId = std::to_string(storyId);
        facade->OnComplete(details);
    }
};

engine::StaticRegistrar registrar([] {
    // The facade sits on the "GlobalAssets" template.
    engine::TypeRegistry::Register<Facade>("Facade");
    InstallAnalyticsLinks();
});

} // namespace

void InstallAnalyticsLinks() {
    Link<IStoryCompletionReport>::Use(std::make_shared<StoryCompletionReport>());
}

} // namespace marivel::analytics
