/*
 * Runs two independent strands: a routine waits for GameManager::startupRan and then tweens the
 * canvas group to transparent, while Update moves the bar by elapsed real time, whatever the
 * start-up is doing.
 */
#include "map/StartupBlack.h"

#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace marivel {

void StartupBlack::Awake() {
    // The start-up has already run, so there is nothing to cover and no fade is started.
    if (GameManager::startupRan) {
        engine::Destroy(gameObject());
        return;
    }
    if (auto* group = _canvasGroup.Get()) {
        group->alpha = 1;
        group->blocksRaycasts = true;
    }
    Initialize(engine::Color{0, 0, 0, 1});
    if (auto* bar = progressBar.Get()) {
        bar->fillAmount = 0;
    }
}

void StartupBlack::Initialize(engine::Color color) {
    if (auto* image = _image.Get()) {
        image->color = color; // our images carry no material to drop
    }
    StartRoutine("FadeOut", FadeOut());
}

engine::Routine<> StartupBlack::FadeOut() {
    // A fade still running from an earlier call would work on the same alpha as the new one.
    if (_currentSequence && _currentSequence->IsActive()) {
        _currentSequence->Kill();
    }
    co_await engine::WaitUntil{[] { return GameManager::startupRan; }};
    auto* group = _canvasGroup.Get();
    if (!group) {
        co_return;
    }
    _currentSequence = engine::Tweens::NewSequence();
    _currentSequence->Append(engine::TweenShortcuts::Fade(*group, 0.0f, FadeDuration));
    co_await _currentSequence->AsOperation();
    co_await engine::EndOfFrame{};
    // Left in place fully transparent; touches go through to the map.
    if (auto* g = _canvasGroup.Get()) {
        g->blocksRaycasts = false;
        g->interactable = false;
    }
}

void StartupBlack::Update() {
    // With estimatedTime at 1, a quarter of a second gives 0.25. From 1 on the bar is destroyed,
    // and its Ref then yields null in later frames.
    progress = static_cast<float>(engine::Time::realtimeSinceStartup() / estimatedTime);
    if (progress < 1) {
        if (auto* bar = progressBar.Get()) {
            bar->fillAmount = progress;
        }
    } else if (auto* bar = wholeBar.Get()) {
        engine::Destroy(bar);
    }
}

} // namespace marivel
