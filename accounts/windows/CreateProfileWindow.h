#pragma once

#include "accounts/records/Kid.h"
#include "accounts/windows/ProfileAvatarButton.h"
#include "core/localization/JSONLocalizer.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

#include <memory>

namespace marivel {

// The kid editor: name, avatar, done, back and delete. It changes the kid in place; saving is
// left to the flow.
class CreateProfileWindow : public engine::Component {
public:
    static constexpr const char* TemplateName = "CreateProfileWindow";
    using KidPtr = std::shared_ptr<Kid>;

    engine::Ref<engine::Button> goBackButton;
    engine::Ref<engine::Button> deleteButton;
    engine::Ref<engine::Button> doneButton;
    engine::Ref<JSONLocalizer> headerText;
    engine::Ref<engine::InputField> nameInput;
    engine::Ref<ProfileAvatarButton> profileAvatarButton;
    KidPtr kid;

    engine::Event<> EventGoBack;
    engine::Event<KidPtr> EventDelete;
    engine::Event<KidPtr> EventClickAvatarButton;
    engine::Event<KidPtr> EventDone;

    static CreateProfileWindow* Create(KidPtr payload);
    void Initialize(KidPtr payload);
    // Done is on exactly when the name is not empty; nothing is trimmed.
    void ValidateNameInput(const std::string& nameValue);
    void Dispose();

    std::string TypeName() const override { return "CreateProfileWindow"; }

protected:
    void Awake() override;

private:
    void TakeTypedName();
    int nameListener_ = 0;
};

} // namespace marivel
