/*
 * Keeps the map menu's three progress numbers up to date. Enabling either starts following
 * progress at once or, before start-up has completed, waits for that event and then follows. Two
 * subscription ids, with 0 meaning none, keep repeated enabling from subscribing twice.
 */
#include "map/progression/CollectiblesButtons.h"

#include "accounts/progress/PlayerProgress.h"
#include "core/GameManager.h"
#include "engine/ui/Text.h"
#include "map/progression/MetaProgression.h"
#include "map/progression/ScreenParts.h"

namespace marivel {

void CollectiblesButtons::OnEnable() {
    if (GameManager::startupRan) {
        Follow();
        return;
    }
    if (!startupSubscription_) {
        engine::Ref<CollectiblesButtons> self(this);
        startupSubscription_ = GameManager::OnStartupComplete().Subscribe([self] {
            if (auto* buttons = self.Get()) {
                buttons->OnStartupComplete();
            }
        });
    }
}

// Ends only the progress subscription. A wait for start-up lasts until start-up completes or the
// component is destroyed.
void CollectiblesButtons::OnDisable() {
    if (progressSubscription_) {
        MetaProgression::playerProgressUpdated.Unsubscribe(progressSubscription_);
        progressSubscription_ = 0;
    }
}

void CollectiblesButtons::OnDestroy() {
    StopWaitingForStartup();
}

void CollectiblesButtons::OnStartupComplete() {
    StopWaitingForStartup();
    Follow();
}

void CollectiblesButtons::StopWaitingForStartup() {
    if (startupSubscription_) {
        GameManager::OnStartupComplete().Unsubscribe(startupSubscription_);
        startupSubscription_ = 0;
    }
}

void CollectiblesButtons::Follow() {
    if (!progressSubscription_) {
        engine::Ref<CollectiblesButtons> self(this);
        progressSubscription_ = MetaProgression::playerProgressUpdated.Subscribe([self] {
            if (auto* buttons = self.Get()) {
                buttons->UpdateNumbers();
            }
        });
    }
    // The subscription reports only later changes, so the present numbers are written once here.
    UpdateNumbers();
}

void CollectiblesButtons::UpdateNumbers() {
    // Without the model the labels keep their texts. With a model but no progress record, all
    // three show zero.
    if (!MetaProgression::Instance()) {
        return;
    }
    const PlayerProgress* progress = ScreenParts::Progress();
    const std::pair<engine::Text*, int> numbers[] = {
        {challengesNumLabel.Get(), progress ? progress->NumChallengesCompleted() : 0},
        {awardsNumLabel.Get(), progress ? progress->NumAchievementStarsEarned() : 0},
        {gemsNumLabel.Get(), progress ? progress->NumGemsCollected() : 0}};
    for (const auto& [label, number] : numbers) {
        ScreenParts::SetText(label, ScreenParts::Number(number));
    }
}

} // namespace marivel
