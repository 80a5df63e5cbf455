/*
 * Wires two buttons to one shared answer path and lets the derived kinds supply the tested values
 * and label names. The window's result doubles as the lock: once TestAnswer has set it, further
 * clicks return early.
 */
#include "story/questions/QuestionTwoButtonWindow.h"

#include "core/localization/JSONLocalizer.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace marivel {

void QuestionTwoButtonWindow::AwakeInternal() {
    engine::Ref<QuestionTwoButtonWindow> self(this);
    if (_positiveButton) {
        _positiveButton->onClick.AddListener([self] {
            if (self) {
                self->OnPositiveClicked();
            }
        });
    }
    if (_negativeButton) {
        _negativeButton->onClick.AddListener([self] {
            if (self) {
                self->OnNegativeClicked();
            }
        });
    }
    // Hidden until Answer has an outcome to show.
    if (_resultText) {
        _resultText->gameObject()->SetActive(false);
    }
}

void QuestionTwoButtonWindow::InitializeInternal(const QuestionDesignData& data) {
    // Labels come from the current story's table under the question's text key, with the kind's
    // label name, such as "yes", choosing the entry.
    if (_positiveLocalizer) {
        _positiveLocalizer->SetSourceAndEntryPath(LocalizationSource::CurrentStory,
                                                  AnswerLabelPath(data.text, PositiveLabel()));
    }
    if (_negativeLocalizer) {
        _negativeLocalizer->SetSourceAndEntryPath(LocalizationSource::CurrentStory,
                                                  AnswerLabelPath(data.text, NegativeLabel()));
    }
}

void QuestionTwoButtonWindow::Answer(bool positive) {
    engine::Button* pressed = (positive ? _positiveButton : _negativeButton).Get();
    engine::Button* other = (positive ? _negativeButton : _positiveButton).Get();
    // One answer only: a second tap (or a tap while closing) is ignored.
    if (_isFinished || result != UserQuestionResult::Unanswered) {
        return;
    }
    if (pressed) {
        pressed->setInteractable(false);
    }
    if (other) {
        other->gameObject()->SetActive(false);
    }
    // With the stored answer "true", pressing the no button tests "false", so the result becomes
    // Incorrect and the text below takes "app/incorrect". The buttons are already locked when this
    // raises the answer event.
    bool right = TestAnswer(positive ? PositiveValue() : NegativeValue());
    if (_resultText) {
        _resultText->SetSourceAndEntryPath(LocalizationSource::App, right ? "app/correct" : "app/incorrect");
        _resultText->gameObject()->SetActive(true);
    }
}

} // namespace marivel
