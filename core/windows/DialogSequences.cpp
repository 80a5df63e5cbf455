/*
 * Runs the window animations for a dialog, choosing the overload with or without the dimming
 * layer. Close passes its callback on to the sequence's completion.
 */
#include "core/windows/DialogSequences.h"

#include "core/transitions/AnimationSequences.h"
#include "engine/tween/Sequence.h"

namespace marivel {

void DialogSequences::Open(engine::GameObject* panel, engine::CanvasGroup* darkBackground) {
    if (!panel) {
        return;
    }
    if (darkBackground) {
        AnimationSequences::PlayWindowOpenSequence(panel->transform(), *darkBackground);
    } else {
        AnimationSequences::PlayWindowOpenSequence(panel->transform());
    }
}

void DialogSequences::Close(engine::Component& owner, engine::GameObject* panel,
                            engine::CanvasGroup* darkBackground, std::function<void()> done) {
    // Here the callback runs before Close returns, so callers must finish their own state changes
    // before calling.
    if (!panel) {
        done();
        return;
    }
    auto sequence = darkBackground
                        ? AnimationSequences::PlayWindowCloseSequence(panel->transform(), *darkBackground)
                        : AnimationSequences::PlayWindowCloseSequence(panel->transform());
    // The sequence may complete after the owner is destroyed, so the callback is reached only
    // through this reference.
    engine::Ref<engine::Component> self(&owner);
    sequence->OnComplete([self, done = std::move(done)] {
        if (self) {
            done();
        }
    });
}

} // namespace marivel
