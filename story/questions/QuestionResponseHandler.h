#pragma once

#include "engine/core/Event.h"

#include <string>

namespace marivel {

// One opened question's answers as the question flow hears them: the window's tests arrive
// here, and the flow reacts to the two events.
class QuestionResponseHandler {
public:
    explicit QuestionResponseHandler(std::string questionId) : id(std::move(questionId)) {}

    // The question's id.
    std::string id;
    // The answer given last.
    std::string answer;

    engine::Event<QuestionResponseHandler&> EventAnsweredCorrectly;
    engine::Event<QuestionResponseHandler&> EventAnsweredWrong;

    void CorrectAnswer(const std::string& givenAnswer) {
        answer = givenAnswer;
        EventAnsweredCorrectly.Invoke(*this);
    }
    void WrongAnswer(const std::string& givenAnswer) {
        answer = givenAnswer;
        EventAnsweredWrong.Invoke(*this);
    }
    void Dispose() {
        EventAnsweredCorrectly.Clear();
        EventAnsweredWrong.Clear();
    }
};

} // namespace marivel
