#pragma once

#include "analytics/QuestionCompleted.h"
#include "engine/core/Routine.h"

#include <optional>
#include <string>

namespace marivel {

class QuestionResponseHandler;

// Opens a story's question: loads it from the story data file, caches its pictures and
// narration, opens the window of its kind and marks a modal dialog as shown until the window
// closes. Each answer gets one sound and one analytics completion; a right one is reported to
// the progression model.
class QuestionManager {
public:
    static constexpr const char* questionWindowName = "QuestionWindow[questionId].Story[storyId]";
    static constexpr const char* CorrectSoundName = "QuestionAnswerCorrect";
    static constexpr const char* WrongSoundName = "QuestionAnswerWrong";

    // The analytics completion of the question shown last; every new question replaces it, and
    // every window shares it.
    static inline std::optional<analytics::QuestionCompleted> questionCompleted;

    // Starts the question routine on the global routine host and returns at once.
    static void CreateQuestionWindow(int storyId, const std::string& questionId);

    static void OnSuccessfulAnswer(QuestionResponseHandler& handler);
    static void OnWrongAnswer(QuestionResponseHandler& handler);

    static void ResetForTests() { questionCompleted.reset(); }

private:
    static engine::Routine<> QuestionRoutine(int storyId, std::string questionId);
    static void Report(const QuestionResponseHandler& handler, bool success);
};

} // namespace marivel
