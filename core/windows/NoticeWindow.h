#pragma once

#include "core/localization/JSONLocalizer.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

#include <functional>
#include <string>

namespace marivel {

// A message with a title and an OK button. It pops in when it is created and, on OK, pops
// out and destroys itself; several notices may be open at once, each closing on its own.
class NoticeWindow : public engine::Component {
public:
    static constexpr const char* TemplateName = "NoticeWindow";

    engine::Ref<JSONLocalizer> _titleLocalizer;
    engine::Ref<JSONLocalizer> _descriptionLocalizer;
    engine::Ref<engine::Button> _okButton;
    engine::Ref<engine::GameObject> _windowTransform;
    engine::Ref<engine::CanvasGroup> _darkBackground;

    // Note the order: the message's key path first, the title's second. Null when the
    // template cannot be built.
    static NoticeWindow* Create(const std::string& descriptionEntry, const std::string& titleEntry);
    // Plain, already translated texts; `callback` runs after OK, once the close has begun.
    static NoticeWindow* Create(const std::string& descriptionText, const std::string& titleText,
                                std::function<void()> callback);

    void Initialize(const std::string& titleEntry, const std::string& descriptionEntry,
                    std::function<void()> callback);
    void InitializeNonLocalized(const std::string& titleText, const std::string& descriptionText,
                                std::function<void()> callback);
    void Close();
    void Dispose();

    std::string TypeName() const override { return "NoticeWindow"; }

protected:
    void Awake() override;

private:
    void AddCallback(std::function<void()> callback);
};

} // namespace marivel
