#pragma once

#include "engine/core/Component.h"

#include <memory>

namespace engine {
class CanvasGroup;
class Sequence;
} // namespace engine

namespace marivel {

// The camera-like flash shown when a picture is exported: it brightens over
// 1 s, fades over 2 s and then removes itself.
class ScreenFlash : public engine::Component {
public:
    static constexpr double FadeInDuration = 1.0;
    static constexpr double FadeOutDuration = 2.0;

    engine::Ref<engine::CanvasGroup> _canvasGroup;

    // Shows one flash at the scene root from the template "ScreenFlash"; null (logged) when it
    // cannot be built.
    static ScreenFlash* Create();

    const std::shared_ptr<engine::Sequence>& sequence() const { return _sequence; }

    std::string TypeName() const override { return "ScreenFlash"; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    std::shared_ptr<engine::Sequence> _sequence;
};

} // namespace marivel
