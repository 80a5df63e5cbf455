/*
 * Fills a window with story tiles, unfolds it over the map and folds it away again. Create builds
 * the tiles and starts the opening tween, while Awake waits for the content catalog, wires the
 * close button and then opens the window too. Both ways of closing meet in CloseInternal, which
 * folds the panel, runs the caller's callback and disposes of the window. Opening and closing
 * share one sequence, and once closing_ is set, later Open and Close calls return at once.
 */
#include "map/settings/StoryDownloadManagerWindow.h"

#include "core/prefabs/PrefabCacher.h"
#include "engine/content/ContentCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "map/StoryPanelManager.h"
#include "map/settings/StoryDownloadButton.h"

namespace marivel {

StoryDownloadManagerWindow* StoryDownloadManagerWindow::Create() {
    auto* window = PrefabCacher::CreateInstance<StoryDownloadManagerWindow>(TemplateName);
    // A duplicate still goes back to the caller, but it gets no tiles and no opening tween here.
    if (window && !window->IsDuplicate()) {
        window->Initialize();
    }
    return window;
}

void StoryDownloadManagerWindow::Awake() {
    SingletonPersistent::Awake();
    if (IsDuplicate()) {
        return;
    }
    // The catalog may finish after the window is gone, so the callbacks hold a reference and test
    // it instead of using `this`.
    engine::Ref<StoryDownloadManagerWindow> self(this);
    auto initialization = engine::ContentCatalog::Instance().Initialize();
    auto completed = [self, initialization] {
        auto* window = self.Get();
        if (!window) {
            return;
        }
        // The close control works whatever the catalog says, so the window can always go.
        if (auto* close = window->_closeButton.Get()) {
            close->onClick.RemoveAllListeners();
            close->onClick.AddListener([self] {
                if (auto* w = self.Get()) {
                    w->Close();
                }
            });
        }
        if (initialization && !initialization->Succeeded()) {
            engine::Log::Error("The story downloads window: the content catalog failed to initialise: " +
                               initialization->Error());
            return;
        }
        window->Open();
    };
    if (initialization) {
        initialization->OnCompleted(completed);
    } else {
        completed();
    }
}

void StoryDownloadManagerWindow::Initialize() {
    if (auto* panel = _mainPanel.Get()) {
        // Only the height is folded to 0; X and Z stay at 1, so the opening tween has to drive Y
        // alone.
        panel->transform().setLocalScale({1, 0, 1});
    }
    if (auto* container = _buttonContainer.Get()) {
        for (auto* child : container->children()) {
            engine::DestroyImmediate(child);
        }
        _downloadStoryDataset.clear();
        for (int story = 1; story <= 41; ++story) {
            // Create can return null; the entry is then an empty reference, which Dispose skips.
            _downloadStoryDataset.emplace_back(StoryDownloadButton::Create(story, container->transform()));
        }
    }
    Open();
}

void StoryDownloadManagerWindow::KillSequence() {
    if (sequence_ && !sequence_->HasEnded()) {
        sequence_->Kill();
    }
    sequence_.reset();
}

void StoryDownloadManagerWindow::Open() {
    if (closing_) {
        return;
    }
    // Open can run from both Initialize and the catalog callback. Ending the earlier sequence
    // first keeps two tweens from driving the same scale.
    KillSequence();
    auto sequence = engine::Tweens::NewSequence();
    if (auto* dim = _dimBackground.Get()) {
        // Both tweens start at position 0 and run together: the dim is done after 0.1, the panel
        // after 0.5.
        sequence->Insert(0, engine::TweenShortcuts::Fade(*dim, DimAlpha, DimTime));
    }
    if (auto* panel = _mainPanel.Get()) {
        panel->transform().setLocalScale({1, 0, 1});
        auto grow = engine::TweenShortcuts::ScaleY(panel->transform(), 1, OpenTime);
        grow->SetEase(engine::Ease::InBack, 1.1);
        sequence->Insert(0, grow);
    }
    sequence_ = sequence;
}

void StoryDownloadManagerWindow::Close() {
    if (closing_) {
        return;
    }
    if (auto* panels = StoryPanelManager::Instance()) {
        panels->RefreshStoryNavIcons();
    }
    CloseInternal(nullptr);
}

// This path leaves the map's icons as they are. If a close is already running, `onComplete` is
// dropped without being called.
void StoryDownloadManagerWindow::Close(std::function<void()> onComplete) {
    if (closing_) {
        return;
    }
    CloseInternal(std::move(onComplete));
}

void StoryDownloadManagerWindow::CloseInternal(std::function<void()> onComplete) {
    // Set before the fold starts, so a second press or a late catalog completion cannot start
    // another sequence over it.
    closing_ = true;
    KillSequence();
    engine::Ref<StoryDownloadManagerWindow> self(this);
    auto finish = [self, onComplete = std::move(onComplete)] {
        auto* window = self.Get();
        if (!window) {
            return;
        }
        if (auto* dim = window->_dimBackground.Get()) {
            engine::TweenShortcuts::Fade(*dim, 0, DimTime);
        }
        if (onComplete) {
            onComplete();
        }
        window->Dispose();
    };
    auto* panel = _mainPanel.Get();
    // With no panel to fold, the callback and the disposal run inside this call.
    if (!panel) {
        finish();
        return;
    }
    auto sequence = engine::Tweens::NewSequence();
    sequence->Append(engine::TweenShortcuts::ScaleY(panel->transform(), 0, OpenTime));
    sequence->AppendCallback(finish);
    sequence_ = sequence;
}

void StoryDownloadManagerWindow::Dispose() {
    for (auto& tile : _downloadStoryDataset) {
        if (auto* t = tile.Get()) {
            t->Dispose();
        }
    }
    _downloadStoryDataset.clear();
    // Only the registered window clears the slot, so disposing of a duplicate leaves the live one
    // registered.
    if (instance_.Get() == this) {
        instance_ = {};
    }
    engine::Destroy(gameObject());
}

} // namespace marivel
