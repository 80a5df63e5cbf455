#pragma once

#include "accounts/records/Kid.h"
#include "accounts/windows/CreateNewProfileButton.h"
#include "accounts/windows/ProfileSelectionBlock.h"
#include "core/localization/JSONLocalizer.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

#include <memory>
#include <vector>

namespace marivel {

// The kid chooser: a grid of the kids, `itemsPerRow` to a row, with a tile for a new kid after
// the last one. In select mode a kid's block picks that kid; in edit mode it opens the editor and
// the tile shows. It opens in edit mode only when there are no kids.
class ChooseProfileWindow : public engine::Component {
public:
    static constexpr const char* TemplateName = "ChooseProfileWindow";
    using KidPtr = std::shared_ptr<Kid>;

    int itemsPerRow = 3;
    engine::Ref<engine::Button> goBackButton;
    engine::Ref<engine::Button> primaryButton;
    engine::Ref<JSONLocalizer> primaryButtonLocalizer;
    engine::Ref<engine::GameObject> profilesContainer;
    std::vector<engine::Ref<ProfileSelectionBlock>> profileBlocks;
    bool isInEditMode = false;
    engine::Ref<CreateNewProfileButton> createNewProfileButton;

    engine::Event<> EventCreateNewProfile;
    engine::Event<KidPtr> EventSelectProfile;
    engine::Event<KidPtr> EventEditProfile;

    static ChooseProfileWindow* Create();
    void Initialize() { BuildDisplay(); }
    void BuildDisplay();
    void SetEditMode(bool value);
    void Close();
    void Dispose();

    std::string TypeName() const override { return "ChooseProfileWindow"; }

protected:
    void Awake() override;

private:
    void OnClickBlock(const KidPtr& kid);
    void OnClickBack();
};

} // namespace marivel
