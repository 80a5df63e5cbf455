#pragma once

#include "core/QuestionDesignData.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "story/questions/UserQuestionResult.h"

#include <optional>
#include <string>

namespace engine {
class AudioSource;
class Button;
class CanvasGroup;
class Image;
} // namespace engine

namespace marivel {

class JSONLocalizer;

// The modal window of one question: title and question text, a button that plays and stops the
// question's narration, a close button, and the answer test. The kinds add their answer buttons
// and decide how many answers they take. Only the close button closes it: the close animation
// ends in Dispose, which tells the question flow (EventClose) and shows the waiting progression
// pop-ups.
class QuestionWindow : public engine::Component {
public:
    // The analytics name of every question window; the bracketed words are sent as they stand.
    static constexpr const char* AnalyticsName = "Story[storyId].Question[questionId]";

    engine::Ref<JSONLocalizer> _titleLocalizer;
    engine::Ref<JSONLocalizer> _descriptionLocalizer;
    engine::Ref<engine::Button> _playSoundButton;
    // The audio button's picture while idle and while the narration plays.
    engine::Ref<engine::GameObject> _playSoundImg;
    engine::Ref<engine::GameObject> _stopSoundImg;
    engine::Ref<engine::Button> _closeButton;
    engine::Ref<engine::GameObject> _windowTransform;
    engine::Ref<engine::CanvasGroup> _darkBackground;

    UserQuestionResult result = UserQuestionResult::Unanswered;
    int _storyId = 0;
    // Set when the window starts closing: from then on no button reacts.
    bool _isFinished = false;
    QuestionDesignData _questionDesignData;
    engine::AudioSource* _narratinSource = nullptr;
    bool _narrationPlaying = false;

    engine::Event<const std::string&> EventCorrectAnswerSelected;
    engine::Event<const std::string&> EventWrongAnswerSelected;
    engine::Event<> EventClose;

    // The template of a question type; KeyNotFoundError for a type outside the three.
    static const char* TemplateNameFor(const std::string& type);
    // Builds the window of `data.type` at the scene root and initialises it. A type outside the
    // three raises KeyNotFoundError before anything is built; null when the template is missing.
    static QuestionWindow* Create(int storyId, const QuestionDesignData& data);

    void Initialize(int storyId, const QuestionDesignData& data);
    // True when `value` equals the answer exactly; raises the matching event and sets `result`.
    bool TestAnswer(const std::string& value);
    // The audio button: starts the narration when idle, stops it while playing.
    void OnPlaySoundButton();
    // Starts closing once; later calls do nothing.
    void Close();
    void Dispose();

    bool IsNarrationPlaying() const { return _narrationPlaying; }

protected:
    void Awake() override;
    // A window that goes with its scene, unclosed, still releases what its question holds and
    // the modal flag.
    void OnDestroy() override;
    virtual void AwakeInternal() {}
    virtual void InitializeInternal(const QuestionDesignData&) {}
    virtual void DisposeInternal() {}

private:
    engine::Routine<> NarrationRoutine(int generation);
    void ShowAudioState(bool playing);
    std::optional<std::string> NarrationFileName();
    // Raises EventClose and clears the events, once; false when that was done already.
    bool Release();

    int _narrationGeneration = 0;
    bool _narrationNameWarned = false;
    bool _disposed = false;
};

} // namespace marivel
