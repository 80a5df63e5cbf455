/*
 * Carries a question window through its life: Create picks and builds the template, Initialize
 * fills in the question and starts its narration, the kinds call TestAnswer, and Close leads
 * through the closing animation to Dispose. _isFinished marks the start of closing and _disposed
 * the release, so each happens once even when a close and a scene's destruction overlap. Narration
 * runs in a routine of its own, and a generation counter tells an outdated routine to leave the
 * button's state alone.
 */
#include "story/questions/QuestionWindow.h"

#include "analytics/Facade.h"
#include "analytics/QuestionLoad.h"
#include "core/SerializableDictionary.h"
#include "core/localization/JSONLocalizer.h"
#include "core/prefabs/PrefabCacher.h"
#include "core/services/IProgressionNotifications.h"
#include "core/sound/SoundController.h"
#include "core/windows/DialogSequences.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

#include <array>
#include <utility>

namespace marivel {

namespace {

// Types are matched exactly, including case. A new kind needs a row here and a registered window
// type for its template.
constexpr std::array<std::pair<const char*, const char*>, 3> TemplatesByType{{
    {"multiple_choice", "QuestionMultipleChoiceWindow"},
    {"yes_no", "QuestionYesNoWindow"},
    {"true_false", "QuestionTrueFalseWindow"},
}};

// Schema numbers of the close report.
constexpr int StoryQuestionContentType = 38;
constexpr int AnswerContext = 13;

} // namespace

const char* QuestionWindow::TemplateNameFor(const std::string& type) {
    for (const auto& [name, templateName] : TemplatesByType) {
        if (type == name) {
            return templateName;
        }
    }
    throw KeyNotFoundError("The question type \"" + type + "\" has no window");
}

QuestionWindow* QuestionWindow::Create(int storyId, const QuestionDesignData& data) {
    const char* templateName = TemplateNameFor(data.type);
    auto* window = PrefabCacher::CreateInstance<QuestionWindow>(templateName);
    if (!window) {
        engine::Log::Error(std::string("The question window \"") + templateName + "\" could not be built");
        return nullptr;
    }
    window->Initialize(storyId, data);
    return window;
}

void QuestionWindow::Awake() {
    engine::Ref<QuestionWindow> self(this);
    if (_playSoundButton) {
        _playSoundButton->onClick.AddListener([self] {
            if (self) {
                self->OnPlaySoundButton();
            }
        });
    }
    if (_closeButton) {
        _closeButton->onClick.AddListener([self] {
            if (self) {
                self->Close();
            }
        });
    }
    // Puts the two audio pictures into the idle state, whatever the template left visible.
    ShowAudioState(false);
    AwakeInternal();
    DialogSequences::Open(_windowTransform.Get(), _darkBackground.Get());
}

void QuestionWindow::Initialize(int storyId, const QuestionDesignData& data) {
    // The data and story id are stored first because the narration started at the end of this
    // method reads them.
    _questionDesignData = data;
    _storyId = storyId;
    if (_titleLocalizer) {
        _titleLocalizer->SetSourceAndEntryPath(LocalizationSource::App, "app/question");
    }
    if (_descriptionLocalizer) {
        _descriptionLocalizer->SetSourceAndEntryPath(LocalizationSource::CurrentStory,
                                                     "strings/" + data.text);
    }
    InitializeInternal(data);
    if (auto* facade = analytics::Facade::Instance()) {
        facade->OnContentImpression(analytics::QuestionLoad(AnalyticsName, storyId, data.id));
    }
    // The window starts idle, so this first call plays the narration without a tap.
    OnPlaySoundButton();
}

bool QuestionWindow::TestAnswer(const std::string& value) {
    bool right = value == _questionDesignData.answer;
    // Set before the event is raised, so subscribers that look at the window see the new result. A
    // later test overwrites it: a wrong pick and then the right one end as Correct.
    result = right ? UserQuestionResult::Correct : UserQuestionResult::Incorrect;
    if (right) {
        EventCorrectAnswerSelected.Invoke(value);
    } else {
        EventWrongAnswerSelected.Invoke(value);
    }
    return right;
}

std::optional<std::string> QuestionWindow::NarrationFileName() {
    std::optional<std::string> name;
    try {
        name = SoundController::GetLocalizedStoryAudioFileName(_storyId, _questionDesignData.audio);
    } catch (const KeyNotFoundError&) {
        // Each play repeats the look-up, so the flag keeps replays from logging the same warning
        // again.
        if (!_narrationNameWarned) {
            _narrationNameWarned = true;
            engine::Log::Warning("Story " + std::to_string(_storyId) + " question " + _questionDesignData.id +
                                 ": the story table names no narration for \"audio/" +
                                 _questionDesignData.audio + "\"; nothing plays");
        }
        return std::nullopt;
    }
    if (name && name->rfind("ERROR: ", 0) == 0) {
        // The table has no "audio" object; the look-up has already logged why.
        return std::nullopt;
    }
    return name;
}

void QuestionWindow::OnPlaySoundButton() {
    if (_isFinished) {
        return;
    }
    // Every accepted press outdates the running routine. The opening play is generation 1, a stop
    // makes it 2 and a replay 3; when routine 1 wakes, it finds 3 and does not switch the replay's
    // button to idle.
    ++_narrationGeneration;
    if (_narrationPlaying) {
        if (_narratinSource) {
            _narratinSource->Stop();
        }
        ShowAudioState(false);
        return;
    }
    ShowAudioState(true);
    StartRoutine(NarrationRoutine(_narrationGeneration));
}

engine::Routine<> QuestionWindow::NarrationRoutine(int generation) {
    std::optional<std::string> name = NarrationFileName();
    if (name && SoundController::Instance()) {
        // A clip the audio cache lacks leaves the player silent.
        _narratinSource = &SoundController::PlayNarration(*name);
    }
    engine::AudioSource* source = _narratinSource;
    // With no source the condition holds at once, so a question without narration returns its
    // button to idle instead of showing stop for good.
    co_await engine::WaitUntil([source] { return !source || !source->IsPlaying(); });
    if (generation == _narrationGeneration && _narrationPlaying) {
        ShowAudioState(false);
    }
}

void QuestionWindow::ShowAudioState(bool playing) {
    _narrationPlaying = playing;
    if (_playSoundImg) {
        _playSoundImg->SetActive(!playing);
    }
    if (_stopSoundImg) {
        _stopSoundImg->SetActive(playing);
    }
}

void QuestionWindow::Close() {
    if (_isFinished) {
        return;
    }
    // Set before the animation starts, so a second Close, an audio press or an answer during the
    // animation finds the window finished.
    _isFinished = true;
    for (auto* button : {_playSoundButton.Get(), _closeButton.Get()}) {
        if (button) {
            button->setInteractable(false);
        }
    }
    engine::Ref<QuestionWindow> self(this);
    // Dispose waits for the animation to end. If the window is destroyed earlier, the reference is
    // empty and OnDestroy does the release.
    DialogSequences::Close(*this, _windowTransform.Get(), _darkBackground.Get(), [self] {
        if (self) {
            self->Dispose();
        }
    });
    if (auto* facade = analytics::Facade::Instance()) {
        analytics::MrvCompleteDetails details;
        details.ContentType = StoryQuestionContentType;
        details.Name = AnalyticsName;
        details.Element = AnalyticsName;
        details.Ctx = AnswerContext;
        // Reports the last result, so a window closed unanswered counts as not successful.
        details.Success = result == UserQuestionResult::Correct;
        details.PrimaryContentId = std::to_string(_storyId);
        details.SecondaryContentId = _questionDesignData.id;
        facade->OnComplete(details);
    }
}

bool QuestionWindow::Release() {
    if (_disposed) {
        return false;
    }
    // Marked before EventClose is raised, so a subscriber that leads back here gets false. The
    // events are cleared last, since clearing them sooner would drop the close subscribers
    // unheard.
    _disposed = true;
    EventClose.Invoke();
    DisposeInternal();
    EventCorrectAnswerSelected.Clear();
    EventWrongAnswerSelected.Clear();
    EventClose.Clear();
    return true;
}

void QuestionWindow::OnDestroy() {
    Release();
}

void QuestionWindow::Dispose() {
    // A window already released shows no notifications and is not destroyed again. In the usual
    // order Release succeeds here, and the later OnDestroy finds it done.
    if (!Release()) {
        return;
    }
    Link<IProgressionNotifications>::Get().ShowNotifications();
    engine::Destroy(gameObject());
}

} // namespace marivel
