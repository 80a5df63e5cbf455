/*
 * Runs the award pop-up as a chain: the opening animation's end starts a countdown, the countdown
 * calls Close, and the closing animation's end calls Dispose, which asks the model for the next
 * award. Each delayed step holds an engine::Ref and tests it first, so the chain stops quietly if
 * the window is destroyed in between. Two flags let closing and disposal each happen once.
 */
#include "map/progression/AwardCompleteWindow.h"

#include "core/localization/JSONLocalizer.h"
#include "core/prefabs/PrefabCacher.h"
#include "core/transitions/AnimationSequences.h"
#include "engine/tween/Sequence.h"
#include "map/progression/MetaProgression.h"

namespace marivel {

AwardCompleteWindow* AwardCompleteWindow::Create(const std::string& titleEntry) {
    auto* window = PrefabCacher::CreateInstance<AwardCompleteWindow>(TemplateName);
    if (window) {
        window->Initialize(titleEntry);
    }
    return window;
}

AwardCompleteWindow* AwardCompleteWindow::Create(LocalizationSource localizationSource,
                                                 const std::string& titleEntry) {
    auto* window = PrefabCacher::CreateInstance<AwardCompleteWindow>(TemplateName);
    if (window) {
        window->Initialize(localizationSource, titleEntry);
    }
    return window;
}

engine::Transform& AwardCompleteWindow::WindowTransform() {
    return _windowTransform ? _windowTransform->transform() : transform();
}

void AwardCompleteWindow::Awake() {
    _sequence = AnimationSequences::PlayWindowOpenSequence(WindowTransform());
    engine::Ref<AwardCompleteWindow> self(this);
    _sequence->OnComplete([self] {
        if (self) {
            self->CountdownToClosing();
        }
    });
}

void AwardCompleteWindow::Initialize(const std::string& awardNameEntry) {
    // Matches at position 0 only: "story_gospel" becomes "stories/story_gospel", while a name such
    // as "ach_story" goes to the app table.
    if (awardNameEntry.rfind("story", 0) == 0) {
        Initialize(LocalizationSource::Stories, "stories/" + awardNameEntry);
    } else {
        Initialize(LocalizationSource::App, "app/" + awardNameEntry);
    }
}

void AwardCompleteWindow::Initialize(LocalizationSource localizationSource, const std::string& titleEntry) {
    if (_awardNameLocalizer) {
        _awardNameLocalizer->SetSourceAndEntryPath(localizationSource, titleEntry);
    }
}

void AwardCompleteWindow::CountdownToClosing() {
    engine::Ref<AwardCompleteWindow> self(this);
    Invoke(
        [self] {
            if (self) {
                self->Close();
            }
        },
        static_cast<float>(TimeUntilClosing));
}

void AwardCompleteWindow::Close() {
    if (_isFinished) {
        return;
    }
    _isFinished = true;
    // The opening animation may still be moving the same transform when Close is called early. It
    // has to be stopped before _sequence is overwritten, because the handle to it is lost then.
    if (_sequence && !_sequence->HasEnded()) {
        _sequence->Kill();
    }
    _sequence = AnimationSequences::PlayWindowCloseSequence(WindowTransform());
    engine::Ref<AwardCompleteWindow> self(this);
    _sequence->OnComplete([self] {
        if (self) {
            self->Dispose();
        }
    });
}

void AwardCompleteWindow::Dispose() {
    if (_disposed) {
        return;
    }
    // Guards the request below, so one window advances the award queue at most once.
    _disposed = true;
    if (MetaProgression* model = MetaProgression::Instance()) {
        model->ShowNextUIAchievementNotification();
    }
    engine::Destroy(gameObject());
}

engine::Routine<> AwardCompleteWindow::WaitForCompletion() {
    engine::Ref<AwardCompleteWindow> self(this);
    // The wait ends when closing starts, not when the closing animation is over. A destroyed
    // window also ends it, and that test must come first because _isFinished can't be read after
    // that.
    co_await engine::WaitUntil([self] { return !self || self->_isFinished; });
}

} // namespace marivel
