/*
 * Sends story download events, each method looking the facade up anew and forwarding its arguments
 * unchanged when there is one. Nothing is queued here, so an event raised while no facade exists
 * is not sent later.
 */
#include "core/downloads/DownloadAttribution.h"

#include "core/platform/AttributionFacade.h"
#include "engine/core/Log.h"

namespace marivel {

namespace {
// The event name is used only in the warning; the result may be null, so callers test it first.
AttributionFacade* Facade(const char* event) {
    AttributionFacade* facade = AttributionFacade::Instance();
    if (!facade) {
        engine::Log::Warning(std::string("No attribution facade: \"") + event + "\" was not sent");
    }
    return facade;
}
} // namespace

void DownloadAttribution::StoryDownloadStart(int storyNumber, const std::string& language) {
    if (auto* facade = Facade(AttributionFacade::AttributionEvent::StoryDownloadStart)) {
        facade->StoryDownloadStart(storyNumber, language);
    }
}

void DownloadAttribution::StoryDownloadSuccess(int storyNumber, const std::string& language) {
    if (auto* facade = Facade(AttributionFacade::AttributionEvent::StoryDownloadSuccess)) {
        facade->StoryDownloadSuccess(storyNumber, language);
    }
}

void DownloadAttribution::StoryDelete(int storyNumber, const std::string& language) {
    if (auto* facade = Facade(AttributionFacade::AttributionEvent::StoryDelete)) {
        facade->StoryDelete(storyNumber, language);
    }
}

} // namespace marivel
