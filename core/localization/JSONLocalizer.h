#pragma once

#include "core/localization/LocalizationSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

#include <optional>
#include <string>

namespace marivel {

// Shows one localised text: the text at `entryPath` of the `localizationSource` table, with
// every "%s" replaced by `variable` when one is set. It renders again on every
// UpdateLocalization and on every change of its binding, lays digit runs out for
// right-to-left languages, auto-sizes its font and makes a scripture text tappable.
class JSONLocalizer : public engine::Component {
public:
    LocalizationSource localizationSource = LocalizationSource::App;
    std::string entryPath;
    engine::Ref<engine::Text> textField;
    std::optional<std::string> variable;

    // The text component written to (the one on this object when none is set).
    engine::Text* TextField() const;

    void SetEntryPath(std::string newPath);
    void SetSourceAndEntryPath(LocalizationSource newLocalizationSource, std::string newPath);
    void SetVariable(std::optional<std::string> newVariable);
    // Starts a rendering routine when enabled and active; otherwise the next enable renders.
    void LocalizeText();

    std::string TypeName() const override { return "JSONLocalizer"; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    engine::Routine<> Render();
    void AddScriptureTrigger(engine::Text& text);

    engine::Event<>::Id subscription_ = 0;
    // The font size of the text before this component first auto-sized it: the auto-size
    // maximum of every render.
    std::optional<int> maxFontSize_;
};

} // namespace marivel
