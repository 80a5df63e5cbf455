#pragma once

namespace marivel::windows {

// Adds the console commands that open windows by hand; a static registrar runs it once
// before the first scene. Each answers "Ran successfully.".
//   CreateQuestionWindow STORY QUESTION_ID
//   CreateConfirmationWindow TITLE_KEY QUESTION_KEY YES_KEY NO_KEY
//   CreateActivityStartWindow ACTIVITY_NAME
//   CreateAwardCompleteWindow SOURCE_NAME|NUMBER TITLE_KEY
class ConsoleCommandAdder {
public:
    static void Initialize();
};

} // namespace marivel::windows
