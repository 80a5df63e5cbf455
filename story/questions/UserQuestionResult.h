#pragma once

namespace marivel {

// The result of a question window's last answer.
enum class UserQuestionResult { Unanswered = 0, Correct = 1, Incorrect = 2 };

} // namespace marivel
