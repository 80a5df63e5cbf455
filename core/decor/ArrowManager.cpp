/*
 * Plays a two-part arrow movement with a sound, started by the F key or by a call to animateArrow.
 */
#include "core/decor/ArrowManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/input/Keyboard.h"
#include "engine/tween/TweenShortcuts.h"

namespace marivel {

ArrowManager::ArrowManager() = default;
// Defined here, where AudioSource is a complete type; the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
ArrowManager::~ArrowManager() = default;

void ArrowManager::Start() {
    _audio = std::make_unique<engine::AudioSource>();
}

void ArrowManager::Update() {
    if (engine::Keyboard::GetKeyDown(engine::Key::F)) {
        animateArrow();
    }
}

void ArrowManager::animateArrow() {
    engine::Ref<ArrowManager> self(this);
    engine::TweenShortcuts::MoveLocalY(transform(), _animationEndPositionY, 0.5)
        ->SetEase(engine::Ease::InExpo)
        .OnComplete([self] {
            // The upward move starts only if the arrow still exists when the drop ends.
            if (self) {
                engine::TweenShortcuts::MoveLocalY(self->transform(), self->_animationStartPositionY, 0.7)
                    ->SetEase(engine::Ease::OutExpo);
            }
        });
    if (_audio && _animationSound) {
        _audio->PlayOneShot(_animationSound, 1.0f);
    }
}

} // namespace marivel
