/*
 * Announces a completed challenge and leads on to the next one. CreateForChallenge builds the
 * window and passes its texts and badge to Initialize, which also remembers the current
 * challenge's id. Awake connects the buttons, starts the opening animation and launches the
 * confetti. Either button ends in Close, which blocks further input, removes the confetti and
 * destroys the window through Dispose once the closing sequence calls back. _isFinished is shared
 * by both button handlers, so whichever starts the closing first wins.
 */
#include "map/progression/ChallengeCompleteAnnouncementWindow.h"

#include "accounts/UserDataManager.h"
#include "core/GameManager.h"
#include "core/effects/ConfettiController.h"
#include "core/localization/JSONLocalizer.h"
#include "core/prefabs/PrefabCacher.h"
#include "core/transitions/AnimationSequences.h"
#include "core/windows/DialogSequences.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/world/Camera.h"
#include "map/MenuManager.h"
#include "map/StandaloneStoryPanel.h"
#include "map/progression/MetaProgression.h"

namespace marivel {

ChallengeCompleteAnnouncementWindow* ChallengeCompleteAnnouncementWindow::Create() {
    return PrefabCacher::CreateInstance<ChallengeCompleteAnnouncementWindow>(TemplateName);
}

ChallengeCompleteAnnouncementWindow*
ChallengeCompleteAnnouncementWindow::CreateForChallenge(const Challenge& completed) {
    auto* window = Create();
    if (!window) {
        return nullptr;
    }
    // A badge name no avatar badge has leaves the badge empty; the window still opens.
    window->Initialize(std::string(MetaProgression::challengeCompleteMessageLocalizationKey),
                       std::string(MetaProgression::challengeCompleteButtonLocalizationKey),
                       UserDataManager::GetAvatarForegroundSpriteByName(completed.badgeSpriteName()));
    return window;
}

void ChallengeCompleteAnnouncementWindow::Awake() {
    if (rootCanvas) {
        if (engine::Camera* camera = engine::Camera::main()) {
            rootCanvas->worldCamera = camera->gameObject();
        }
    }
    // The listeners hold this reference instead of a bare pointer, so a click that arrives after
    // the window is destroyed does nothing.
    engine::Ref<ChallengeCompleteAnnouncementWindow> self(this);
    if (confirmButton) {
        confirmButton->onClick.AddListener([self] {
            if (self) {
                self->OnNextChallenge();
            }
        });
    }
    if (closeButton) {
        closeButton->onClick.AddListener([self] {
            if (self) {
                self->Close();
            }
        });
    }
    // Both parts are needed for the opening animation; if either is missing, none is started.
    if (windowTransform && darkBackground) {
        AnimationSequences::PlayWindowOpenSequenceWithWindowOpenDelay(windowTransform->transform(),
                                                                      *darkBackground, WindowOpenDelay);
    }
    // The confetti is created without passing this window as a parent, so Close has to destroy it
    // separately.
    confettiController = engine::Ref<ConfettiController>(
        PrefabCacher::CreateInstance<ConfettiController>(ConfettiTemplateName));
    if (confettiController) {
        confettiController->Play();
    }
}

void ChallengeCompleteAnnouncementWindow::Initialize(
    const std::string& descriptionEntry, const std::string& buttonEntry,
    const std::shared_ptr<engine::Sprite>& challengeIconForegroundSprite,
    const std::shared_ptr<engine::Sprite>& challengeIconBackgroundSprite) {
    if (titleLocalizer) {
        titleLocalizer->SetEntryPath(descriptionEntry);
    }
    if (confirmButtonLocalizer) {
        confirmButtonLocalizer->SetEntryPath(buttonEntry);
    }
    if (challengeIconForeground) {
        challengeIconForeground->sprite = challengeIconForegroundSprite;
    }
    // A missing background picture keeps the one already on the image, unlike the foreground,
    // which is overwritten even with null.
    if (challengeIconBackground && challengeIconBackgroundSprite) {
        challengeIconBackground->sprite = challengeIconBackgroundSprite;
    }
    // The id is copied now, so OnNextChallenge continues from the challenge that was current at
    // this moment, even if the manager has moved on by the time the button is pressed.
    GameManager* manager = GameManager::Instance();
    challenge = manager ? manager->currentChallenge : std::nullopt;
}

void ChallengeCompleteAnnouncementWindow::AddCloseListener(std::function<void()> call) {
    // The call is tied to clicks alone: calling Close directly from code doesn't run it. A missing
    // button is skipped.
    for (engine::Button* button : {confirmButton.Get(), closeButton.Get()}) {
        if (button) {
            button->onClick.AddListener(call);
        }
    }
}

void ChallengeCompleteAnnouncementWindow::OnNextChallenge() {
    if (_isFinished) {
        return;
    }
    MetaProgression* model = MetaProgression::Instance();
    // The lookup goes from stored id to definition to successor, and a gap at any step leaves next
    // null. The window then opens no panel but still closes. The pointers belong to the model and
    // are used only within this call; the window itself keeps just the id.
    const Challenge* current = challenge && model ? model->GetChallenge(*challenge) : nullptr;
    const Challenge* next = current ? model->GetNextChallenge(current) : nullptr;
    engine::Log::Info("Nexty " + (next ? next->ToString() : std::string()));
    if (next) {
        engine::Log::Info("OpenChallengesPanelToChallenge");
        if (MenuManager* menu = MenuManager::Instance()) {
            menu->OpenChallengesPanelToChallenge(next);
        } else {
            engine::Log::Error("The challenges panel cannot open at " + next->id +
                               ": the map menu does not exist");
        }
    }
    if (GameManager* manager = GameManager::Instance()) {
        // The cast gives null when the stored window is absent or of another type, and then only
        // this window closes.
        if (auto* panel = dynamic_cast<StandaloneStoryPanel*>(manager->windowStoryComplete.Get())) {
            panel->HandleCloseButtonPressed();
        }
    }
    // This has to stay behind the steps above, because it sets the flag that makes this handler
    // return early.
    Close();
}

void ChallengeCompleteAnnouncementWindow::Close() {
    if (_isFinished) {
        return;
    }
    _isFinished = true;
    // The closing takes time, and listeners added through AddCloseListener have no guard of their
    // own. Disabling the buttons keeps further clicks from running them again.
    for (engine::Button* button : {confirmButton.Get(), closeButton.Get()}) {
        if (button) {
            button->setInteractable(false);
        }
    }
    if (confettiController) {
        engine::Destroy(confettiController->gameObject());
    }
    // Destruction waits for the callback, so the window's parts still exist while the closing
    // sequence uses them.
    engine::Ref<ChallengeCompleteAnnouncementWindow> self(this);
    DialogSequences::Close(*this, windowTransform.Get(), darkBackground.Get(), [self] {
        if (self) {
            self->Dispose();
        }
    });
}

void ChallengeCompleteAnnouncementWindow::Dispose() {
    engine::Destroy(gameObject());
}

} // namespace marivel
