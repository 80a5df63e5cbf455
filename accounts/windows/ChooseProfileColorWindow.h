#pragma once

#include "accounts/records/Kid.h"
#include "accounts/windows/ProfileAvatarButton.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

#include <memory>
#include <string>
#include <vector>

namespace marivel {

// The colour picker: one button per unlocked background and a preview of the avatar. Only Done
// changes the kid, and it writes the kids file at once.
class ChooseProfileColorWindow : public engine::Component {
public:
    static constexpr const char* TemplateName = "ChooseProfileColorWindow";
    using KidPtr = std::shared_ptr<Kid>;

    engine::Ref<engine::Button> goBackButton;
    engine::Ref<engine::Button> doneButton;
    std::string colorButtonTemplate = ProfileAvatarButton::TemplateName;
    engine::Ref<engine::GameObject> colorButtonListParent;
    engine::Ref<ProfileAvatarButton> profileButton;
    std::vector<engine::Ref<ProfileAvatarButton>> colorButtons;
    KidPtr kid;
    int colorId = 0;

    engine::Event<KidPtr> EventGoBack;
    engine::Event<> EventDone;

    static ChooseProfileColorWindow* Create(KidPtr payload);
    void Initialize(KidPtr payload);
    void SetColorId(int newColorId);
    void Dispose();

    std::string TypeName() const override { return "ChooseProfileColorWindow"; }

protected:
    void Awake() override;
};

} // namespace marivel
