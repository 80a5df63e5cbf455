/*
 * Runs an endless scale pulse on the bubble and, on a click, opens the question window and
 * destroys the bubble.
 */
#include "story/questions/QuestionBubble.h"

#include "core/GameManager.h"
#include "core/WindowManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenShortcuts.h"

namespace marivel {

void QuestionBubble::Start() {
    engine::Vec3 scale = transform().localScale();
    // The target is relative to the starting scale: 0.5 grows to 0.6 in two seconds and shrinks
    // back in two more.
    auto pulse = engine::TweenShortcuts::Scale(transform(), scale * PulseScale, PulseSeconds);
    pulse->SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Yoyo);
    _pulse = pulse;
}

void QuestionBubble::OnDestroy() {
    // Loops of -1 never finish by themselves, so the pulse has to be killed here.
    if (_pulse) {
        _pulse->Kill();
        _pulse.reset();
    }
}

void QuestionBubble::OnClick() {
    if (!GameManager::currentStoryInt) {
        engine::Log::Error("The question bubble of " + questionString + " has no current story to ask about");
        return;
    }
    WindowManager::CreateQuestionWindow(*GameManager::currentStoryInt, questionString);
    engine::Destroy(gameObject());
}

} // namespace marivel
