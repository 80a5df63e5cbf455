/*
 * Runs one question from request to answer as a coroutine on the global routine host. It loads the
 * question's data, caches its pictures and narration, then opens the window and routes the
 * window's answer events through a QuestionResponseHandler to the static answer callbacks. The
 * window's event subscriptions hold the handler and the asset cache by shared_ptr, so both outlive
 * the routine and are disposed when the window raises EventClose. A failure before the window
 * exists is logged and leaves the modal flag untouched.
 */
#include "story/questions/QuestionManager.h"

#include "analytics/Facade.h"
#include "core/GlobalCoroutine.h"
#include "core/LocalizationManager.h"
#include "core/SerializableDictionary.h"
#include "core/StoryData.h"
#include "core/WindowManager.h"
#include "core/assets/AssetManager.h"
#include "core/services/IStoryProgression.h"
#include "core/sound/SoundController.h"
#include "engine/core/Log.h"
#include "story/questions/QuestionResponseHandler.h"
#include "story/questions/QuestionWindow.h"

#include <memory>

namespace marivel {

namespace {

// The catch keeps a failed sound from unwinding into OnSuccessfulAnswer or OnWrongAnswer, which
// still have reports to make after it.
void PlayAnswerSound(const char* name) {
    // A sound table without the clip must not cost the child the answer's record.
    try {
        SoundController::PlaySound(name);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("The answer sound \"") + name + "\" cannot play: " + e.what());
    }
}

void LogNoWindow(int storyId, const std::string& questionId, const std::string& why) {
    engine::Log::Error("The question " + questionId + " of story " + std::to_string(storyId) +
                       " is not shown: " + why);
}

} // namespace

void QuestionManager::CreateQuestionWindow(int storyId, const std::string& questionId) {
    if (!GlobalCoroutine::instance()) {
        LogNoWindow(storyId, questionId, "no global routine host exists");
        return;
    }
    GlobalCoroutine::StartNew(QuestionRoutine(storyId, questionId));
}

// The id is taken by value because the routine suspends and outlives the caller's string; a
// reference could dangle after the first co_await.
engine::Routine<> QuestionManager::QuestionRoutine(int storyId, std::string questionId) {
    co_await engine::NextFrame{};
    questionCompleted.emplace(std::to_string(storyId), questionId, questionWindowName);
    try {
        LocalizationManager::CacheStoryJson(storyId);
    } catch (const std::exception& e) {
        // A missing table is logged but does not stop the question; only the story data file below
        // is required.
        engine::Log::Error("The question's story table did not load: " + std::string(e.what()));
    }

    auto getter = AssetManager::GetJsonAsType<StoryData>(StoryData::Key(storyId));
    co_await getter->WaitForCompletion();
    if (!getter->asset) {
        LogNoWindow(storyId, questionId,
                    "its story data file \"" + StoryData::Key(storyId) + "\" did not load");
        co_return;
    }
    auto found = getter->asset->questions.find(questionId);
    if (found == getter->asset->questions.end()) {
        LogNoWindow(storyId, questionId, questionId + " not found in the story data file");
        co_return;
    }
    const QuestionDesignData question = found->second;
    // A type without a window is refused before anything is loaded for it.
    try {
        // Only the throw matters here; QuestionWindow::Create looks the name up again when it
        // builds the window.
        QuestionWindow::TemplateNameFor(question.type);
    } catch (const KeyNotFoundError& e) {
        LogNoWindow(storyId, questionId, e.what());
        co_return;
    }

    auto assets = std::make_shared<AssetManager>();
    if (question.options) {
        co_await assets->CacheSprites(*question.options);
    }
    std::optional<std::string> narration;
    try {
        narration = SoundController::GetLocalizedStoryAudioFileName(storyId, question.audio);
    } catch (const KeyNotFoundError&) {
        // The window says so once when it tries to play it.
    }
    // The look-up can also return a text starting with "ERROR: " instead of a file name. Searching
    // backwards from position 0 makes this a prefix test, so such a text is not cached as a clip.
    if (narration && narration->rfind("ERROR: ", 0) != 0) {
        co_await assets->CacheAudioClip(*narration);
    }

    auto handler = std::make_shared<QuestionResponseHandler>(question.id);
    handler->EventAnsweredCorrectly.Subscribe(&QuestionManager::OnSuccessfulAnswer);
    handler->EventAnsweredWrong.Subscribe(&QuestionManager::OnWrongAnswer);

    QuestionWindow* window = nullptr;
    try {
        window = QuestionWindow::Create(storyId, question);
    } catch (const std::exception& e) {
        engine::Log::Error("The question window of " + questionId + " failed to open: " + e.what());
        window = nullptr;
    }
    if (!window) {
        // No window will close to release what the question loaded.
        handler->Dispose();
        assets->Dispose();
        co_return;
    }
    // Set only once a window exists, because its EventClose subscription is what clears the flag
    // again.
    WindowManager::modalDialogOpen = true;

    window->EventCorrectAnswerSelected.Subscribe(
        [handler](const std::string& answer) { handler->CorrectAnswer(answer); });
    window->EventWrongAnswerSelected.Subscribe(
        [handler](const std::string& answer) { handler->WrongAnswer(answer); });
    // QuestionWindow::Release raises this once, whether the window was closed or destroyed with
    // its scene. The captured pointers keep the handler and the cached assets alive until then.
    window->EventClose.Subscribe([handler, assets] {
        handler->Dispose();
        assets->Dispose();
        WindowManager::modalDialogOpen = false;
    });
}

void QuestionManager::OnSuccessfulAnswer(QuestionResponseHandler& handler) {
    PlayAnswerSound(CorrectSoundName);
    Link<IStoryProgression>::Get().TriviaQuestionAnswered(handler.id);
    Report(handler, true);
}

void QuestionManager::OnWrongAnswer(QuestionResponseHandler& handler) {
    PlayAnswerSound(WrongSoundName);
    Report(handler, false);
}

// The handler stores its answer before raising its event, so the answer read here is the one just
// given. A wrong pick followed by the right one sends two completions from the same record, first
// with false and then with true.
void QuestionManager::Report(const QuestionResponseHandler& handler, bool success) {
    if (!questionCompleted) {
        return;
    }
    questionCompleted->Interacted("answer_btn", handler.answer, success);
    if (auto* facade = analytics::Facade::Instance()) {
        facade->OnComplete(*questionCompleted);
    }
}

} // namespace marivel
