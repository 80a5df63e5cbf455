/*
 * Builds a modal window from a template, fills in its texts and picture, and turns a press on play
 * or go home into one event followed by a closing animation and removal. Awake connects the
 * buttons and starts the opening animation, while Initialize supplies the content. Every way out
 * ends in Close, which sets _isFinished; from then on the click handlers and Close itself return
 * at once, so a window is decided only once. _sequence holds whichever animation was started last,
 * opening or closing.
 */
#include "activities/ActivityWindow.h"

#include "core/localization/JSONLocalizer.h"
#include "core/prefabs/PrefabCacher.h"
#include "core/transitions/AnimationSequences.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace marivel {

ActivityWindow* ActivityWindow::CreateActivityStartWindow(const std::string& activityName,
                                                          const std::string& titleEntry,
                                                          const std::string& descriptionEntry,
                                                          const std::string& actionEntry,
                                                          const std::string& goHomeEntry) {
    return Create(StartTemplate, activityName, titleEntry, descriptionEntry, actionEntry, goHomeEntry);
}

ActivityWindow* ActivityWindow::CreateActivityEndWindow(const std::string& activityName,
                                                        const std::string& titleEntry,
                                                        const std::string& descriptionEntry,
                                                        const std::string& actionEntry,
                                                        const std::string& goHomeEntry) {
    return Create(EndTemplate, activityName, titleEntry, descriptionEntry, actionEntry, goHomeEntry);
}

ActivityWindow* ActivityWindow::Create(const char* templateName, const std::string& activityName,
                                       const std::string& titleEntry, const std::string& descriptionEntry,
                                       const std::string& actionEntry, const std::string& goHomeEntry) {
    auto* window = PrefabCacher::CreateInstance<ActivityWindow>(templateName);
    if (window) {
        window->Initialize(activityName, titleEntry, descriptionEntry, actionEntry, goHomeEntry);
    }
    return window;
}

void ActivityWindow::SetPictures(std::vector<PictureEntry> entries) {
    for (auto& entry : entries) {
        auto sprite = engine::SpriteLibrary::Find(entry.sprite);
        if (!sprite) {
            engine::Log::Warning("ActivityWindow: no picture called \"" + entry.sprite + "\" for \"" +
                                 entry.key + "\"");
        }
        // A name without a sprite is still added, with a null sprite, so Initialize finds the key
        // and shows no picture instead of raising.
        _spritesByActivityName.Add(entry.key, std::move(sprite));
    }
}

void ActivityWindow::Awake() {
    // Both play buttons share one handler, and a template may leave either out.
    for (engine::Button* play : {_playButton.Get(), _playButton2.Get()}) {
        if (play) {
            play->onClick.AddListener([this] { OnClickPlay(); });
        }
    }
    if (_goHomeButton) {
        _goHomeButton->onClick.AddListener([this] { OnClickGoHome(); });
    }
    if (_closeButton) {
        // Goes straight to Close, so no event is raised and result keeps its initial false.
        _closeButton->onClick.AddListener([this] { Close(); });
    }
    if (_windowTransform && _darkBackground) {
        _sequence =
            AnimationSequences::PlayWindowOpenSequence(_windowTransform->transform(), *_darkBackground);
    } else if (_windowTransform) {
        _sequence = AnimationSequences::PlayWindowOpenSequence(_windowTransform->transform());
    }
}

void ActivityWindow::Initialize(const std::string& activityName, const std::string& titleEntry,
                                const std::string& descriptionEntry, const std::string& actionEntry,
                                const std::string& goHomeEntry) {
    for (auto [localizer, entry] :
         {std::pair{_titleLocalizer.Get(), &titleEntry},
          std::pair{_descriptionLocalizer.Get(), &descriptionEntry},
          std::pair{_playLocalizer.Get(), &actionEntry}, std::pair{_goHomeLocalizer.Get(), &goHomeEntry}}) {
        // A text missing from the template is skipped; the others are still set.
        if (localizer) {
            localizer->SetEntryPath(*entry);
        }
    }
    // Looked up before the image is checked, so an unknown activity key raises even in a template
    // that has no image.
    const auto& sprite = _spritesByActivityName.Get(activityName);
    if (_activityImage) {
        _activityImage->setSprite(sprite);
    }
}

void ActivityWindow::OnClickPlay() {
    if (_isFinished) {
        return;
    }
    // Set before the event so that a subscriber can already read the choice. The event has to come
    // before Close, because Close may clear the subscribers at once when there is no panel to
    // animate.
    result = true;
    EventClickPlayButton.Invoke();
    Close();
}

void ActivityWindow::OnClickGoHome() {
    if (_isFinished) {
        return;
    }
    result = false;
    EventClickGoHomeButton.Invoke();
    Close();
}

// The close button is not included; a press on it during the closing animation ends at the
// _isFinished check in Close.
void ActivityWindow::SetButtonsInteractable(bool interactable) {
    for (engine::Button* button : {_playButton.Get(), _playButton2.Get(), _goHomeButton.Get()}) {
        if (button) {
            button->setInteractable(interactable);
        }
    }
}

void ActivityWindow::Close() {
    if (_isFinished) {
        return;
    }
    SetButtonsInteractable(false);
    _isFinished = true;
    if (_sequence) {
        // Stops an opening animation that is still running, so that it does not work on the panel
        // at the same time as the closing one.
        _sequence->Kill();
    }
    engine::Ref<engine::GameObject> object(gameObject());
    auto finish = [this, object] {
        // This can run at the end of the animation, when something else may have destroyed the
        // window already, so the reference is tested before any member is touched.
        if (object) {
            EventClickPlayButton.Clear();
            EventClickGoHomeButton.Clear();
            engine::Destroy(object.Get());
        }
    };
    // Without a panel there is nothing to animate, and the window is removed immediately.
    if (!_windowTransform) {
        finish();
        return;
    }
    _sequence = _darkBackground ? AnimationSequences::PlayWindowCloseSequence(_windowTransform->transform(),
                                                                              *_darkBackground)
                                : AnimationSequences::PlayWindowCloseSequence(_windowTransform->transform());
    _sequence->OnComplete(finish);
}

engine::Routine<> ActivityWindow::WaitForDecision() {
    // The reference lets the wait end as well when the window is destroyed without Close having
    // run; a caller must therefore check that the window still exists before reading result.
    engine::Ref<ActivityWindow> self(this);
    co_await engine::WaitUntil([self] { return !self || self->_isFinished; });
}

} // namespace marivel
