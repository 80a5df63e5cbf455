#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

#include <memory>

namespace engine {
class CanvasGroup;
class Image;
class Sequence;
} // namespace engine

namespace marivel {

// The full-screen fade overlay, made from the template "ScreenFadeToColor":
// black and kept across scene loads to hide a scene change, or white within
// a scene for a story's page change. It draws above every window and blocks
// touches while it exists.
class ScreenTransition : public engine::Component {
public:
    static constexpr const char* PrefabName = "ScreenFadeToColor";
    static constexpr double FadeDuration = 0.25;

    engine::Ref<engine::Image> _image;
    engine::Ref<engine::CanvasGroup> _canvasGroup;

    // A new transparent overlay at the scene root; null (logged) when the
    // template cannot be built.
    static ScreenTransition* CreateFadeToBlack();
    static ScreenTransition* CreateFadeToWhite();

    // Routine: fades the overlay in to opaque, then waits for the end of the frame.
    engine::Routine<> FadeToColor();
    // Routine: fades the overlay out to transparent, then destroys its object.
    engine::Routine<> FadeInAndDestroy();
    void Initialize(engine::Color color);

    const std::shared_ptr<engine::Sequence>& currentSequence() const { return _currentSequence; }

    std::string TypeName() const override { return "ScreenTransition"; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static ScreenTransition* Create(engine::Color color);
    std::shared_ptr<engine::Sequence> StartFade(float alpha);
    void KillSequence();

    std::shared_ptr<engine::Sequence> _currentSequence;
};

} // namespace marivel
