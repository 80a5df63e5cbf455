#pragma once

#include "analytics/EventStamp.h"
#include "analytics/MrvContentEvent.h"

namespace marivel::analytics {

// An activity screen is shown: its page impression, then an activity impression.
class ActivityContent : public MrvContentEvent {
public:
    // `content` is not used; the element names both impressions.
    ActivityContent(const std::string& /*content*/, int storyId, const std::string& type,
                    const std::string& element) {
        using namespace halvern::ember::tallywick::api::model;
        _pageImpression = MakeImpression(PAGE, element, element, element);
        _event = MakeImpression(STORY_ACTIVITY, element, element, std::to_string(storyId), type);
    }
};

} // namespace marivel::analytics
