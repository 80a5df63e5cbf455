#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Button;
class Image;
class Tween;
} // namespace engine

namespace marivel {

// One option of the in-story menu. Its picture flies out of the menu button to the option's
// own place in the container's layout and back; the option's place itself never moves.
class HamburgerMenuOption : public engine::Component {
public:
    static constexpr const char* TemplateName = "HamburgerMenuOption";
    static constexpr double AnimationTime = 0.5;
    static constexpr double Overshoot = 1.5;

    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Image> _image;
    // Seconds before the option's animations start.
    float _tweenDelay = 0;
    engine::Ref<engine::GameObject> _imageTransform;
    // Where the picture flies from and to.
    engine::Ref<engine::GameObject> _parentButtonTransform;

    engine::Event<> EventClicked;

    // Builds the template under `parent`, keeps the delay, shows the icon set and records the
    // parent as the point the picture flies from; null when the template is missing.
    static HamburgerMenuOption* Create(const std::string& buttonIconSetName, engine::GameObject* parent,
                                       float tweenDelay);

    void AnimateOpen();
    void AnimateClosed();
    void QuickHide();
    void SetShowingState(bool showing);
    void SetButtonIconSetByName(const std::string& name);
    void Dispose() { EventClicked.Clear(); }

    // The name of the icon set shown now.
    const std::string& IconSetName() const { return _iconSetName; }

    std::string TypeName() const override { return "HamburgerMenuOption"; }

protected:
    void Awake() override;
    void OnDestroy() override { KillTweens(); }

private:
    engine::Transform* Picture();
    engine::Vec3 FlyPoint();
    void KillTweens();
    void Fly(engine::Vec3 from, float fromScale, engine::Vec3 to, float toScale, bool opening);

    std::vector<std::shared_ptr<engine::Tween>> _tweens;
    std::string _iconSetName;
};

} // namespace marivel
