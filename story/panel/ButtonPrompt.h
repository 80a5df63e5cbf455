#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>

namespace engine {
class Sequence;
class Sprite;
} // namespace engine

namespace marivel {

class TextPanelSelector;

// A one-time hint on the first page: after the narration panel is first closed there, a picture
// fades in and out over the prompt's place, then the prompt removes itself.
class ButtonPrompt : public engine::Component {
public:
    std::shared_ptr<engine::Sprite> _sprite;

    static constexpr int HintSortingOrder = 49;
    static constexpr double FadeTime = 1.0;

    // Builds the hint and starts its fade; the prompt's object goes when the fade ends.
    void ShowHint();

    std::string TypeName() const override { return "ButtonPrompt"; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<TextPanelSelector> _panel;
    int _listener = 0;
    std::shared_ptr<engine::Sequence> _sequence;
};

} // namespace marivel
