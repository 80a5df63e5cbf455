#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>

namespace engine {
class Image;
class Tween;
} // namespace engine

namespace marivel {

// The button that brings the narration panel back (and sends it away). It starts invisible but
// active; on tablets the panel fades it in whenever it closes and out whenever it opens.
class ReadButton : public engine::Component {
public:
    engine::Ref<engine::Image> image;

    static constexpr double FadeTime = 0.7;

    void Show();
    void Hide();
    // Bound to the button's click: closes the open panel, opens the closed one.
    void OnClick();

    std::string TypeName() const override { return "ReadButton"; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void KillFade();
    std::shared_ptr<engine::Tween> _fade;
};

} // namespace marivel
