/*
 * Lists the unlocked badges as buttons and reports the picked one. Awake builds the list through
 * Refresh before wiring the back button; the kid is read only when a click comes, so Create can
 * set it after the instance exists. A pick writes avatar_id, raises EventDone and disposes the
 * window, while going back raises EventGoBack with the kid unchanged.
 */
#include "accounts/windows/ChooseProfileBadgeWindow.h"

#include "accounts/UserDataManager.h"
#include "accounts/progress/IProgressionModel.h"
#include "accounts/windows/WindowButtons.h"
#include "core/prefabs/PrefabCacher.h"
#include "engine/core/Log.h"

namespace marivel {

ChooseProfileBadgeWindow* ChooseProfileBadgeWindow::Create(KidPtr payload) {
    auto* window = PrefabCacher::CreateInstance<ChooseProfileBadgeWindow>(TemplateName);
    if (window) {
        window->kid = std::move(payload);
    }
    return window;
}

void ChooseProfileBadgeWindow::Awake() {
    Refresh();
    OnClick(goBackButton, this, [](ChooseProfileBadgeWindow& w) {
        w.EventGoBack.Invoke(w.kid);
        w.Dispose();
    });
}

void ChooseProfileBadgeWindow::Refresh() {
    for (auto& button : badgeButtons) {
        if (button) {
            engine::DestroyImmediate(button->gameObject());
        }
    }
    badgeButtons.clear();
    // Must run before the list is read below, or badges earned just now would still count as
    // locked.
    Link<IProgressionModel>::Get().UnlockAllEarnedBadges();
    engine::GameObject* parent = badgeButtonListParent.Get();
    if (!parent) {
        engine::Log::Error("ChooseProfileBadgeWindow: the template gives no parent for the badges");
        return;
    }
    const auto badges = UserDataManager::GetAllAvatarForegrounds();
    engine::Ref<ChooseProfileBadgeWindow> self(this);
    for (std::size_t i = 0; i < badges.size(); ++i) {
        if (!badges[i].unlocked) {
            continue;
        }
        auto* button =
            PrefabCacher::CreateInstance<ProfileAvatarButton>(badgeButtonTemplate, &parent->transform());
        if (!button) {
            return;
        }
        // The id is the index in the full list, not among the buttons shown: with only badges 0
        // and 2 unlocked, the two buttons carry 0 and 2.
        button->SetID(static_cast<int>(i));
        button->SetBadgeSprite(badges[i].sprite);
        button->gameObject()->setName("Badge" + std::to_string(i));
        button->EventClick.Subscribe([self](ProfileAvatarButton& clicked) {
            if (self && self->kid) {
                self->kid->avatar_id = clicked.GetID();
                self->EventDone.Invoke(self->kid);
                self->Dispose();
            }
        });
        badgeButtons.emplace_back(button);
    }
}

// Clears the subscribers, so callers must invoke their event first.
void ChooseProfileBadgeWindow::Dispose() {
    EventGoBack.Clear();
    EventDone.Clear();
    engine::DestroyImmediate(gameObject());
}

} // namespace marivel
