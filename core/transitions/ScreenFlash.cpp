/*
 * Plays a one-time flash on a canvas group: Awake makes it transparent, OnEnable queues the fade
 * in and out, and completion destroys the object.
 */
#include "core/transitions/ScreenFlash.h"

#include "core/prefabs/PrefabCacher.h"
#include "core/prefabs/PrefabCacherObjectNames.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

namespace marivel {

ScreenFlash* ScreenFlash::Create() {
    return PrefabCacher::CreateInstance<ScreenFlash>(PrefabCacherObjectNames::ScreenFlash);
}

void ScreenFlash::Awake() {
    if (_canvasGroup) {
        _canvasGroup->alpha = 0;
    }
}

void ScreenFlash::OnEnable() {
    // An existing sequence means the flash has started, so enabling the object again doesn't start
    // a second one.
    if (_sequence || !_canvasGroup) {
        return;
    }
    _sequence = engine::Tweens::NewSequence();
    // SetEase returns a reference, so shared_from_this recovers the shared pointer for Append.
    _sequence->Append(engine::TweenShortcuts::Fade(*_canvasGroup, 1.0f, FadeInDuration)
                          ->SetEase(engine::Ease::InCubic)
                          .shared_from_this());
    _sequence->Append(engine::TweenShortcuts::Fade(*_canvasGroup, 0.0f, FadeOutDuration)
                          ->SetEase(engine::Ease::OutCubic)
                          .shared_from_this());
    _sequence->SetTarget(gameObject());
    // The callback holds a checked handle, since the object may be gone by completion.
    engine::Ref<engine::GameObject> object(gameObject());
    _sequence->OnComplete([object] {
        if (object) {
            engine::Destroy(object.Get());
        }
    });
}

} // namespace marivel
