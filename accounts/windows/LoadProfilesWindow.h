#pragma once

#include "core/localization/JSONLocalizer.h"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"

namespace marivel {

// The loading window shown while a sign-in, sign-up or password call runs. `createdAndActive` is
// one flag for every loading window: set at each creation, cleared by the first Close or Dispose.
class LoadProfilesWindow : public engine::Component {
public:
    static constexpr const char* TemplateName = "LoadProfilesWindow";

    int itemsPerRow = 3;
    engine::Ref<engine::Button> goBackButton;
    engine::Ref<engine::Button> primaryButton;
    engine::Ref<JSONLocalizer> primaryButtonLocalizer;
    bool isInEditMode = false;

    static inline bool createdAndActive = false;

    static LoadProfilesWindow* Create();
    void Initialize() { createdAndActive = true; }
    // Acts only while the shared flag is set: buttons off, flag cleared, window disposed.
    void Close();
    void Dispose();
    void SetEditMode(bool value) { isInEditMode = value; }

    std::string TypeName() const override { return "LoadProfilesWindow"; }

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace marivel
