/*
 * Moves one menu option's picture between the point it flies from and the option's own place.
 * Opening and closing both go through Fly with the ends swapped, while QuickHide jumps straight to
 * the closed state. Both stop the running tweens before placing the picture, so at most one move
 * and one scale act on it. Clicks are passed on through EventClicked.
 */
#include "story/menu/HamburgerMenuOption.h"

#include "core/prefabs/PrefabCacher.h"
#include "core/windows/ButtonExtensions.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace marivel {

HamburgerMenuOption* HamburgerMenuOption::Create(const std::string& buttonIconSetName,
                                                 engine::GameObject* parent, float tweenDelay) {
    auto* option = PrefabCacher::CreateInstance<HamburgerMenuOption>(TemplateName,
                                                                     parent ? &parent->transform() : nullptr);
    if (!option) {
        return nullptr;
    }
    option->_tweenDelay = tweenDelay;
    option->SetButtonIconSetByName(buttonIconSetName);
    option->_parentButtonTransform = engine::Ref<engine::GameObject>(parent);
    return option;
}

void HamburgerMenuOption::Awake() {
    engine::Ref<HamburgerMenuOption> self(this);
    if (_button) {
        _button->onClick.AddListener([self] {
            if (self) {
                self->EventClicked.Invoke();
            }
        });
    }
}

engine::Transform* HamburgerMenuOption::Picture() {
    return _imageTransform ? &_imageTransform->transform() : nullptr;
}

engine::Vec3 HamburgerMenuOption::FlyPoint() {
    // Without a parent the option's own position is used, so the picture only grows and shrinks in
    // place.
    return _parentButtonTransform ? _parentButtonTransform->transform().position() : transform().position();
}

void HamburgerMenuOption::KillTweens() {
    for (auto& tween : _tweens) {
        if (tween && !tween->HasEnded()) {
            tween->Kill();
        }
    }
    _tweens.clear();
}

void HamburgerMenuOption::Fly(engine::Vec3 from, float fromScale, engine::Vec3 to, float toScale,
                              bool opening) {
    engine::Transform* picture = Picture();
    if (!picture) {
        return;
    }
    KillTweens();
    // Placed at once, not after the delay: an opening picture waits at scale 0 and a closing one
    // at full size. With a delay of 0.1 the flight runs from 0.1 to 0.6 seconds.
    picture->setPosition(from);
    picture->setLocalScale({fromScale, fromScale, fromScale});
    // OutBack overshoots the target before settling and InBack pulls back before leaving, so
    // closing looks like opening in reverse.
    const engine::Ease ease = opening ? engine::Ease::OutBack : engine::Ease::InBack;
    auto move = engine::TweenShortcuts::Move(*picture, to, AnimationTime);
    move->SetEase(ease, Overshoot).SetDelay(_tweenDelay);
    auto scale = engine::TweenShortcuts::Scale(*picture, toScale, AnimationTime);
    scale->SetEase(ease, Overshoot).SetDelay(_tweenDelay);
    _tweens = {move, scale};
}

void HamburgerMenuOption::AnimateOpen() {
    Fly(FlyPoint(), 0, transform().position(), 1, true);
}

void HamburgerMenuOption::AnimateClosed() {
    Fly(transform().position(), 1, FlyPoint(), 0, false);
}

void HamburgerMenuOption::QuickHide() {
    KillTweens();
    if (engine::Transform* picture = Picture()) {
        picture->setPosition(FlyPoint());
        picture->setLocalScale({0, 0, 0});
    }
}

void HamburgerMenuOption::SetShowingState(bool showing) {
    if (showing) {
        AnimateOpen();
    } else {
        AnimateClosed();
    }
}

void HamburgerMenuOption::SetButtonIconSetByName(const std::string& name) {
    // Kept even when the graphics cannot be set, so IconSetName reports the last name asked for.
    _iconSetName = name;
    if (!_button) {
        return;
    }
    try {
        ButtonExtensions::SetGraphicsFromButtonIconSet(*_button, name);
    } catch (const std::exception& e) {
        engine::Log::Error("The menu option cannot show the icon set \"" + name + "\": " + e.what());
    }
}

} // namespace marivel
