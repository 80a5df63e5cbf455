#pragma once

#include "core/console/DebugOptions.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <map>
#include <string>

namespace marivel {

// The in-app debug options panel: the entries of DebugOptions by category, as buttons, a
// number field and read-only texts. Its scale follows "Toggle Debug Font".
class DebugOptionsPanel : public engine::Component {
public:
    static constexpr const char* TemplateName = "DebugOptionsPanel";
    static constexpr float RowHeight = 27;

    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> message;
    engine::Ref<engine::Button> closeButton;

    // Opens the panel at the scene root, or returns the one that is open.
    static DebugOptionsPanel* Open();

    DebugOptions& options() { return options_; }
    void Close();

    std::string TypeName() const override { return "DebugOptionsPanel"; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Build();
    void AddHeader(const std::string& category);
    void AddRow(const DebugOptionEntry& entry);
    void Refresh(const std::string& member);
    void Report(const std::string& text);

    DebugOptions options_;
    engine::Event<const std::string&>::Id subscription_ = 0;
    // The value texts and fields that show a property, by member.
    std::map<std::string, engine::Ref<engine::Text>> shown_;
    float rows_ = 0;
};

} // namespace marivel
