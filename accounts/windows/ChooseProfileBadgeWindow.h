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

// The badge picker: one button per unlocked badge, each standing for its list index. A badge
// sets the kid's avatar_id; nothing is saved here.
class ChooseProfileBadgeWindow : public engine::Component {
public:
    static constexpr const char* TemplateName = "ChooseProfileBadgeWindow";
    using KidPtr = std::shared_ptr<Kid>;

    engine::Ref<engine::Button> goBackButton;
    std::string badgeButtonTemplate = ProfileAvatarButton::TemplateName;
    engine::Ref<engine::GameObject> badgeButtonListParent;
    std::vector<engine::Ref<ProfileAvatarButton>> badgeButtons;
    KidPtr kid;

    engine::Event<KidPtr> EventGoBack;
    engine::Event<KidPtr> EventDone;

    static ChooseProfileBadgeWindow* Create(KidPtr payload);
    void Initialize(KidPtr payload) { kid = std::move(payload); }
    // Unlocks the badges the current kid has earned, then lists the unlocked ones.
    void Refresh();
    void Dispose();

    std::string TypeName() const override { return "ChooseProfileBadgeWindow"; }

protected:
    void Awake() override;
};

} // namespace marivel
