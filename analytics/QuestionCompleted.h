/*
 * Holds the fixed identity of a question and lets each call overwrite the changing fields, so one
 * object can serve several reports, provided each is sent before the next call.
 */
#pragma once

#include "analytics/MrvCompleteDetails.h"

#include <string>

namespace marivel::analytics {

// The answers of one shown question: prepared again before each report.
class QuestionCompleted : public MrvCompleteDetails {
public:
    QuestionCompleted(const std::string& story, const std::string& questionId,
                      const std::string& questionWindowName) {
        ContentType = 40; // STORY_QUESTION_ANSWER
        Name = questionWindowName;
        SecondaryContentId = questionId;
        TertiaryContentId = story;
    }
    void Answered(const std::string& element, bool success) {
        Ctx = 13; // ANSWER
        Element = "dazid_story_reflection_" + element;
        Success = success;
        // Clears the answer left by an earlier Interacted call, which would otherwise be reported
        // again with this event.
        PrimaryContentId = "";
    }
    void Interacted(const std::string& element, const std::string& answer, bool success) {
        Ctx = 1; // INTERACTION
        Success = success;
        PrimaryContentId = answer;
        Element = "dazid_story_reflection_" + element;
    }
};

} // namespace marivel::analytics
