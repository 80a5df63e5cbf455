/*
 * Shows the unlocked backgrounds as buttons and previews the chosen one on the avatar. Awake
 * builds the buttons and wires back and done; Initialize then hands over the kid and starts the
 * preview from its saved colour. Clicks go through SetColorId, which changes only colorId and the
 * preview, and Done copies colorId to the kid.
 */
#include "accounts/windows/ChooseProfileColorWindow.h"

#include "accounts/UserDataManager.h"
#include "accounts/windows/WindowButtons.h"
#include "core/prefabs/PrefabCacher.h"
#include "engine/core/Log.h"

namespace marivel {

ChooseProfileColorWindow* ChooseProfileColorWindow::Create(KidPtr payload) {
    auto* window = PrefabCacher::CreateInstance<ChooseProfileColorWindow>(TemplateName);
    if (window) {
        window->Initialize(std::move(payload));
    }
    return window;
}

void ChooseProfileColorWindow::Awake() {
    for (auto& button : colorButtons) {
        if (button) {
            engine::DestroyImmediate(button->gameObject());
        }
    }
    colorButtons.clear();
    engine::GameObject* parent = colorButtonListParent.Get();
    if (!parent) {
        engine::Log::Error("ChooseProfileColorWindow: the template gives no parent for the colours");
    }
    const auto colours = UserDataManager::GetAllAvatarBackgrounds();
    engine::Ref<ChooseProfileColorWindow> self(this);
    // The parent is tested here instead of returning early, so the back and done buttons below are
    // wired even when no colours can be listed.
    for (std::size_t i = 0; parent && i < colours.size(); ++i) {
        if (!colours[i].unlocked) {
            continue;
        }
        auto* button =
            PrefabCacher::CreateInstance<ProfileAvatarButton>(colorButtonTemplate, &parent->transform());
        if (!button) {
            break;
        }
        // The full-list index serves as the colour id, so locked entries leave gaps: if entry 1 is
        // locked, the ids run 0, 2, 3.
        button->SetID(static_cast<int>(i));
        button->SetBackgroundSprite(colours[i].sprite);
        button->HideProfileImage();
        button->gameObject()->setName("Color" + std::to_string(i));
        button->EventClick.Subscribe([self](ProfileAvatarButton& clicked) {
            if (self) {
                self->SetColorId(clicked.GetID());
            }
        });
        colorButtons.emplace_back(button);
    }
    OnClick(goBackButton, this, [](ChooseProfileColorWindow& w) {
        w.EventGoBack.Invoke(w.kid);
        w.Dispose();
    });
    OnClick(doneButton, this, [](ChooseProfileColorWindow& w) {
        // The colour has to reach the kid before SerializeProgress, or the old one would be saved.
        // Without a kid the save and EventDone still happen.
        if (w.kid) {
            w.kid->color_id = w.colorId;
        }
        if (UserData* data = UserDataManager::Data()) {
            data->SerializeProgress();
        }
        w.EventDone.Invoke();
        w.Dispose();
    });
}

void ChooseProfileColorWindow::Initialize(KidPtr payload) {
    kid = std::move(payload);
    // A null kid leaves the preview and colorId untouched.
    if (!kid) {
        return;
    }
    if (profileButton) {
        profileButton->SetBadgeSpriteById(kid->avatar_id);
    }
    SetColorId(kid->color_id);
}

// Holds the choice without touching the kid: with a saved colour of 4, clicking 2 sets colorId to
// 2, and going back leaves the kid at 4.
void ChooseProfileColorWindow::SetColorId(int newColorId) {
    colorId = newColorId;
    if (profileButton) {
        profileButton->SetBackgroundSpriteById(newColorId);
    }
}

void ChooseProfileColorWindow::Dispose() {
    EventGoBack.Clear();
    EventDone.Clear();
    engine::DestroyImmediate(gameObject());
}

} // namespace marivel
