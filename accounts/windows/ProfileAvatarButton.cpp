/*
 * Shows two pictures on a template-built button and turns its clicks into EventClick. Create
 * builds the instance under the given parent and then sets the sprites through Initialize. The
 * setters that take an id fetch a sprite from UserDataManager and end in the same sprite setters.
 * Awake adds the click listener and OnDestroy takes it off again.
 */
#include "accounts/windows/ProfileAvatarButton.h"

#include "accounts/UserDataManager.h"
#include "core/prefabs/PrefabCacher.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticRegistrar.h"
#include "engine/render/Sprite.h"
#include "engine/templates/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace marivel {

ProfileAvatarButton* ProfileAvatarButton::Create(std::shared_ptr<engine::Sprite> profileSprite,
                                                 std::shared_ptr<engine::Sprite> backgroundSprite,
                                                 engine::Transform* parentTransform) {
    auto* avatar = PrefabCacher::CreateInstance<ProfileAvatarButton>(TemplateName, parentTransform);
    if (avatar) {
        avatar->Initialize(std::move(profileSprite), std::move(backgroundSprite));
    }
    return avatar;
}

void ProfileAvatarButton::Awake() {
    if (auto* b = button.Get()) {
        engine::Ref<ProfileAvatarButton> self(this);
        // The handle is kept so that OnDestroy can remove this one listener. The captured Ref is
        // tested at click time, so a click after the component is gone raises nothing.
        clickListener_ = b->onClick.AddListener([self] {
            if (auto* avatar = self.Get()) {
                avatar->EventClick.Invoke(*avatar);
            }
        });
    }
}

void ProfileAvatarButton::OnDestroy() {
    // The handle keeps its starting value of 0 when Awake found no button, and then there is
    // nothing to remove.
    if (auto* b = button.Get(); b && clickListener_) {
        b->onClick.RemoveListener(clickListener_);
    }
    EventClick.Clear();
}

void ProfileAvatarButton::Initialize(std::shared_ptr<engine::Sprite> profileSprite,
                                     std::shared_ptr<engine::Sprite> backgroundSprite) {
    SetBadgeSprite(std::move(profileSprite));
    SetBackgroundSprite(std::move(backgroundSprite));
}

void ProfileAvatarButton::SetBadgeSprite(std::shared_ptr<engine::Sprite> profileSprite) {
    if (auto* image = profileImage.Get(); image && profileSprite) {
        image->setSprite(std::move(profileSprite));
        // Undoes an earlier HideProfileImage. A null sprite never gets here, so it changes neither
        // the picture nor its visibility.
        image->setEnabled(true);
    }
}

void ProfileAvatarButton::SetBackgroundSprite(std::shared_ptr<engine::Sprite> backgroundSprite) {
    if (auto* image = profileBackgroundImage.Get(); image && backgroundSprite) {
        // HideProfileImage touches only the badge, so there is no hidden state to undo here.
        image->setSprite(std::move(backgroundSprite));
    }
}

void ProfileAvatarButton::SetBadgeSpriteById(int id) {
    SetBadgeSprite(UserDataManager::GetAvatarForegroundSpriteById(id));
}

void ProfileAvatarButton::SetBackgroundSpriteById(int id) {
    SetBackgroundSprite(UserDataManager::GetAvatarBackgroundSpriteById(id));
}

void ProfileAvatarButton::HideProfileImage() {
    if (auto* image = profileImage.Get()) {
        image->setEnabled(false);
    }
}

void ProfileAvatarButton::SetInteractable(bool value) {
    if (auto* b = button.Get()) {
        b->setInteractable(value);
    }
}

namespace {
engine::StaticRegistrar registrar([] {
    // Each field is registered under a string of its own, so renaming a member in C++ does not
    // rename the registered field.
    engine::TypeRegistry::Register<ProfileAvatarButton>("ProfileAvatarButton")
        .Field("profileImage", &ProfileAvatarButton::profileImage)
        .Field("profileBackgroundImage", &ProfileAvatarButton::profileBackgroundImage)
        .Field("button", &ProfileAvatarButton::button)
        .Field("myID", &ProfileAvatarButton::myID);
});
} // namespace

} // namespace marivel
