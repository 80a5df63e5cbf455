#pragma once

#include "analytics/EventStamp.h"
#include "analytics/MrvContentEvent.h"

namespace marivel::analytics {

// A question window is set up: its page impression, then a question impression.
class QuestionLoad : public MrvContentEvent {
public:
    QuestionLoad(const std::string& content, int storyId, const std::string& questionId) {
        using namespace halvern::ember::tallywick::api::model;
        _pageImpression = MakeImpression(PAGE, content, content, content);
        _event = MakeImpression(STORY_QUESTION, content, content, questionId, std::to_string(storyId));
    }
};

} // namespace marivel::analytics
