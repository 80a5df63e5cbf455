#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <memory>

namespace engine {
class Button;
class Image;
class Sprite;
class Transform;
} // namespace engine

namespace marivel {

// A kid's avatar as a button: a badge picture over a background picture. `myID` is the list
// index the button stands for in a picker (-1 unless the template sets it). A click raises
// EventClick with the button itself.
class ProfileAvatarButton : public engine::Component {
public:
    static constexpr const char* TemplateName = "ProfileAvatar";

    engine::Ref<engine::Image> profileImage;
    engine::Ref<engine::Image> profileBackgroundImage;
    engine::Ref<engine::Button> button;
    int myID = -1;
    engine::Event<ProfileAvatarButton&> EventClick;

    static ProfileAvatarButton* Create(std::shared_ptr<engine::Sprite> profileSprite,
                                       std::shared_ptr<engine::Sprite> backgroundSprite,
                                       engine::Transform* parentTransform);
    void Initialize(std::shared_ptr<engine::Sprite> profileSprite,
                    std::shared_ptr<engine::Sprite> backgroundSprite);
    void SetBadgeSprite(std::shared_ptr<engine::Sprite> profileSprite);
    void SetBackgroundSprite(std::shared_ptr<engine::Sprite> backgroundSprite);
    // The avatar pictures at these indices of the user data's lists; an index without a picture
    // leaves the picture as it is.
    void SetBadgeSpriteById(int id);
    void SetBackgroundSpriteById(int id);
    void HideProfileImage();
    void SetInteractable(bool value);
    void SetID(int newID) { myID = newID; }
    int GetID() const { return myID; }

    std::string TypeName() const override { return "ProfileAvatarButton"; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    int clickListener_ = 0;
};

} // namespace marivel
