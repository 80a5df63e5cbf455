/*
 * Builds, animates and closes a download prompt and passes the answer on. Create makes it inactive
 * under the pop-up canvas; the story number and the source are set through the setters, and Show
 * fades and scales it in. Downlaod hands the story to DlcDownloadManager and does not close the
 * prompt itself, while NotNow does. The source may be unset or gone, so calls to it are skipped
 * when it is null.
 */
#include "map/ReadDloadController.h"

#include "core/downloads/DlcDownloadManager.h"
#include "core/prefabs/PrefabCacher.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "map/StoryPanelManager.h"

namespace marivel {

ReadDloadController* ReadDloadController::Create() {
    auto* manager = StoryPanelManager::Instance();
    auto* canvas = manager ? manager->PopUpCanvas.Get() : nullptr;
    if (!canvas) {
        engine::Log::Error("The read-time download prompt needs the map's pop-up canvas");
        return nullptr;
    }
    auto* prompt = PrefabCacher::CreateInstance<ReadDloadController>(TemplateName, &canvas->transform());
    if (prompt) {
        prompt->gameObject()->SetActive(false);
    }
    return prompt;
}

void ReadDloadController::Show() {
    if (auto* dim = dimBackground.Get()) {
        engine::TweenShortcuts::Fade(*dim, DimAlpha, DimTime);
    }
    auto* panel = actualPanel.Get();
    if (panel) {
        // Shrunk before the object is activated, so the panel does not appear at full size before
        // the scale tween begins.
        panel->transform().setLocalScale({0, 0, 0});
    }
    gameObject()->SetActive(true);
    if (panel) {
        engine::TweenShortcuts::Scale(panel->transform(), engine::Vec3{1, 1, 1}, ScaleTime)
            ->SetEase(engine::Ease::OutBack, 1.1, 0.25);
    }
}

void ReadDloadController::Close() {
    if (closing_) {
        return;
    }
    // Not reset anywhere, so a second Close during the shrink neither starts new tweens nor calls
    // PlayTitleIntro again.
    closing_ = true;
    if (auto* dim = dimBackground.Get()) {
        engine::TweenShortcuts::Fade(*dim, 0.0f, DimTime);
    }
    engine::Ref<engine::GameObject> self(gameObject());
    if (auto* panel = actualPanel.Get()) {
        auto shrink = engine::TweenShortcuts::Scale(panel->transform(), engine::Vec3{0, 0, 0}, ScaleTime);
        shrink->SetEase(engine::Ease::InBack, 1.1, 0.25);
        // The object has to outlive the 0.7 second shrink, so it is destroyed here and not at
        // once; the Ref covers the case that it is destroyed earlier.
        shrink->OnComplete([self] {
            if (auto* prompt = self.Get()) {
                engine::Destroy(prompt);
            }
        });
    } else {
        engine::Destroy(gameObject());
    }
    // At once, without waiting for the animation.
    if (auto* source = Source.Get()) {
        source->PlayTitleIntro();
    }
}

void ReadDloadController::Downlaod() {
    if (auto* source = Source.Get()) {
        source->SetDontWantToDownloadNow(false);
    }
    auto* downloads = DlcDownloadManager::Instance();
    if (!downloads) {
        engine::Log::Error("The story cannot be downloaded: there is no download manager");
        return;
    }
    // The prompt hands itself over along with the story number, which is 0 unless SetForStory ran
    // first.
    downloads->DownloadFromRead(forStory, *this);
}

void ReadDloadController::NotNow() {
    if (auto* source = Source.Get()) {
        source->SetDontWantToDownloadNow(true);
    }
    Close();
}

void ReadDloadController::ShowProgressView() {
    if (auto* progress = downloadProgressPanel.Get()) {
        progress->SetActive(true);
    }
    if (auto* question = downloadPrompt.Get()) {
        question->SetActive(false);
    }
    MyDontWantToDownloadNow = false;
}

} // namespace marivel
