/*
 * Turns an activity's opening and ending into analytics events sent through the facade. For picks
 * the fixed texts of an activity, and OnLoad and OnUnload combine them with the story id into an
 * impression or a completion. Without a facade both reports do nothing.
 */
#include "analytics/ActivityImpressionTracker.h"

#include "analytics/ActivityContent.h"
#include "analytics/Facade.h"

namespace marivel::analytics {

ActivityImpressionTracker ActivityImpressionTracker::For(ActivityType activity, int storyId) {
    switch (activity) {
    case ActivityType::StoryMixup:
        return {"Story Mixup", storyId, "story_mixup", "StoryMixup.StoryMixupDesignData", true};
    case ActivityType::MemoryMatch:
        return {"Story Memory Match", storyId, "memory_match", "StoryMemoryMatch.StoryMemoryMatchDesignData",
                true};
    case ActivityType::StickerSheet:
        return {"Story Scene Sticker Activity", storyId, "story_sticker",
                "StickerStoryTime.StickerStoryTimeDesignData", false};
    // Leaves the switch for the return below, which also serves a value outside the enum, so every
    // path yields a tracker.
    case ActivityType::ColoringPage:
        break;
    }
    return {"Story Scene Color Activity", storyId, "color_story", "ColorTheStory.ColorTheStoryDesignData",
            false};
}

void ActivityImpressionTracker::OnLoad(const std::string& suffix) const {
    if (Facade* facade = Facade::Instance()) {
        facade->OnContentImpression(ActivityContent("", _storyId, _type, _element + suffix));
    }
}

void ActivityImpressionTracker::OnUnload(bool success) const {
    Facade* facade = Facade::Instance();
    if (!facade) {
        return;
    }
    MrvCompleteDetails details;
    details.ContentType = 41; // STORY_ACTIVITY
    // For Story Mixup this gives "StoryMixup.StoryMixupDesignDataComplete", while the sticker
    // activity sends its element unchanged.
    details.Name = _isLeveled ? _element + "Complete" : _element;
    details.Element = details.Name;
    details.Ctx = 14; // PLAY
    details.Success = success;
    details.PrimaryContentId = std::to_string(_storyId);
    details.SecondaryContentId = _type;
    facade->OnComplete(details);
}

} // namespace marivel::analytics
