/*
 * Covers the screen with a coloured overlay and fades it in or out through coroutines. Creation
 * makes it transparent and sets its colour; FadeToColor then hides what is behind it, and
 * FadeInAndDestroy reveals it again and removes the object. Both go through StartFade, which keeps
 * one current sequence that OnDestroy can kill.
 */
#include "core/transitions/ScreenTransition.h"

#include "core/prefabs/PrefabCacher.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace marivel {

ScreenTransition* ScreenTransition::Create(engine::Color color) {
    auto* overlay = PrefabCacher::CreateInstance<ScreenTransition>(PrefabName);
    if (!overlay) {
        engine::Log::Error("The screen fade overlay could not be created; the change goes on without it");
        return nullptr;
    }
    overlay->Initialize(color);
    return overlay;
}

ScreenTransition* ScreenTransition::CreateFadeToBlack() {
    ScreenTransition* overlay = Create(engine::Color::Black());
    if (overlay) {
        // The black overlay must outlive the scene it hides to be faded out over the next one. The
        // white one is left to go with its scene.
        engine::DontDestroyOnLoad(overlay->gameObject());
    }
    return overlay;
}

ScreenTransition* ScreenTransition::CreateFadeToWhite() {
    return Create(engine::Color::White());
}

void ScreenTransition::Awake() {
    if (_canvasGroup) {
        _canvasGroup->alpha = 0;
    }
}

void ScreenTransition::OnDestroy() {
    KillSequence();
}

void ScreenTransition::Initialize(engine::Color color) {
    // Our images have no material to reset: the colour alone decides the look.
    if (_image) {
        _image->color = color;
    }
}

void ScreenTransition::KillSequence() {
    if (_currentSequence) {
        _currentSequence->Kill();
        _currentSequence.reset();
    }
}

std::shared_ptr<engine::Sequence> ScreenTransition::StartFade(float alpha) {
    // Ending the previous fade first keeps two sequences from driving the same alpha.
    KillSequence();
    _currentSequence = engine::Tweens::NewSequence();
    if (_canvasGroup) {
        _currentSequence->Append(engine::TweenShortcuts::Fade(*_canvasGroup, alpha, FadeDuration));
    } else {
        // Without a canvas group an empty interval of the same 0.25 s stands in, so callers wait
        // just as long.
        _currentSequence->AppendInterval(FadeDuration);
    }
    return _currentSequence;
}

// The routines hold a handle to the overlay: when it is destroyed during a
// wait, its sequence is killed, the wait ends and nothing more touches it.
engine::Routine<> ScreenTransition::FadeToColor() {
    engine::Ref<ScreenTransition> self(this);
    auto sequence = StartFade(1.0f);
    co_await sequence->AsOperation();
    co_await engine::EndOfFrame{};
}

engine::Routine<> ScreenTransition::FadeInAndDestroy() {
    engine::Ref<ScreenTransition> self(this);
    co_await engine::EndOfFrame{};
    // StartFade writes to members, so the handle is tested after the frame wait and before it is
    // called.
    if (!self) {
        co_return;
    }
    // The local pointer keeps the sequence alive while it is awaited, even if KillSequence resets
    // the member meanwhile.
    auto sequence = StartFade(0.0f);
    co_await sequence->AsOperation();
    co_await engine::EndOfFrame{};
    // The overlay may have been destroyed during either wait, so it is tested again before its
    // object is used.
    if (self) {
        engine::Destroy(self->gameObject());
    }
}

} // namespace marivel
