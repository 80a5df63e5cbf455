/*
 * Declares the view of one kid, which Create builds and fills and whose clicks leave through
 * EventClick.
 */
#pragma once

#include "accounts/records/Kid.h"
#include "accounts/windows/ProfileAvatarButton.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

#include <memory>

namespace marivel {

// One kid in the chooser: its avatar as a button, its name and the edit marker.
class ProfileSelectionBlock : public engine::Component {
public:
    static constexpr const char* TemplateName = "ProfileSelectionBlock";

    engine::Ref<ProfileAvatarButton> profileAvatarButton;
    engine::Ref<engine::Text> profileName;
    engine::Ref<engine::GameObject> editBlock;
    // Shares ownership of the kid with whoever passed it in. Null before Initialize and again
    // after Dispose.
    std::shared_ptr<Kid> payload;
    engine::Event<std::shared_ptr<Kid>> EventClick;

    static ProfileSelectionBlock* Create(std::shared_ptr<Kid> kidProfileDataPayload,
                                         engine::Transform* parentTransform);
    void Initialize(std::shared_ptr<Kid> kid);
    void SetEditableVisualsDisplay(bool settings);
    void SetInteractable(bool value);
    // Lets go of the kid and the subscribers only; the game object stays until something else
    // destroys it.
    void Dispose();

    std::string TypeName() const override { return "ProfileSelectionBlock"; }
};

} // namespace marivel
