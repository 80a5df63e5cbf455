/*
 * Shows the pop-up for a collected piece and takes it down again. Create builds the template and
 * fills in whichever parts are wired, and Awake marks a modal dialog as open and starts the
 * opening animation. Close clears that mark and starts the closing animation, whose end destroys
 * the object.
 */
#include "map/progression/GemCollectedWindow.h"

#include "core/WindowManager.h"
#include "core/localization/JSONLocalizer.h"
#include "core/prefabs/PrefabCacher.h"
#include "core/transitions/AnimationSequences.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace marivel {

GemCollectedWindow* GemCollectedWindow::Create(const CollectedItemInfo& info) {
    auto* window = PrefabCacher::CreateInstance<GemCollectedWindow>(TemplateName);
    if (window) {
        window->Initialize(info);
    }
    return window;
}

engine::Transform& GemCollectedWindow::WindowTransform() {
    return _windowTransform ? _windowTransform->transform() : transform();
}

void GemCollectedWindow::Awake() {
    WindowManager::modalDialogOpen = true;
    _sequence = AnimationSequences::PlayWindowOpenSequence(WindowTransform());
}

void GemCollectedWindow::Initialize(const CollectedItemInfo& info) {
    if (setNameLocalizer) {
        setNameLocalizer->SetEntryPath(info.itemNameEntry);
    }
    if (verseLocalizer) {
        verseLocalizer->SetEntryPath(info.verseEntry);
    }
    if (itemIcon) {
        itemIcon->sprite = info.itemSprite;
    }
    if (collectedText) {
        collectedText->text = info.collectedText;
    }
}

void GemCollectedWindow::Close() {
    // A tap and the countdown may both ask to close; the flag lets only the first one through.
    if (_isFinished) {
        return;
    }
    _isFinished = true;
    WindowManager::modalDialogOpen = false;
    // An opening animation still running is stopped first, so that it does not move the same
    // transform as the closing one.
    if (_sequence && !_sequence->HasEnded()) {
        _sequence->Kill();
    }
    _sequence = AnimationSequences::PlayWindowCloseSequence(WindowTransform());
    engine::Ref<GemCollectedWindow> self(this);
    _sequence->OnComplete([self] {
        if (self) {
            self->Dispose();
        }
    });
}

void GemCollectedWindow::CountdownToClosing() {
    // The callback holds a Ref, as the window may be gone when it runs.
    engine::Ref<GemCollectedWindow> self(this);
    Invoke(
        [self] {
            if (self) {
                self->Close();
            }
        },
        static_cast<float>(TimeUntilClosing));
}

void GemCollectedWindow::Dispose() {
    engine::DestroyImmediate(gameObject());
}

engine::Routine<> GemCollectedWindow::WaitForCompletion() {
    engine::Ref<GemCollectedWindow> self(this);
    // Ends as soon as Close is called, before the closing animation is over, or when the window is
    // destroyed.
    co_await engine::WaitUntil([self] { return !self || self->_isFinished; });
}

} // namespace marivel
