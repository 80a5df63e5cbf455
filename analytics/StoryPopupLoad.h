#pragma once

#include "analytics/EventStamp.h"
#include "analytics/MrvContentEvent.h"

namespace marivel::analytics {

// A story pop-up opens: its page impression, then a story impression.
class StoryPopupLoad : public MrvContentEvent {
public:
    StoryPopupLoad(const std::string& content, const std::string& storyId, bool finished) {
        using namespace halvern::ember::tallywick::api::model;
        _pageImpression = MakeImpression(PAGE, content, content, content);
        _event = MakeImpression(STORY, content,
                                finished ? "dazid_story_completion_modal_option" : "dazid_story_modal_option",
                                storyId);
    }
};

} // namespace marivel::analytics
