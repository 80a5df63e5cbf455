#include "activities/ScreenshotHelper.h"

#include "activities/PictureExport.h"
#include "core/transitions/ScreenFlash.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Canvas.h"

#include <memory>

namespace marivel {

void ScreenshotHelper::TakeScreenshot() {
    StartRoutine("Capture", Capture());
}

engine::Routine<> ScreenshotHelper::Capture() {
    _capturing = true;
    // Only the objects that are showing are hidden, and only those are shown again: one hidden
    // before the export stays hidden.
    std::vector<engine::Ref<engine::GameObject>> hidden;
    for (const auto& object : hideBeforeScreenshot) {
        if (object && object->activeSelf()) {
            object->SetActive(false);
            hidden.push_back(object);
        }
    }
    engine::Canvas::ForceUpdateCanvases();
    // The frame without the controls has been drawn at its end; one capture serves both files.
    co_await engine::EndOfFrame{};
    auto picture = std::make_shared<const engine::Picture>(engine::Screenshot::CaptureCurrent());
    _lastFileName = PictureExport::Export(std::move(picture), PictureExport::AlbumName, GalleryFileName);

    for (const auto& object : hidden) {
        if (object) {
            object->SetActive(true);
        }
    }
    engine::Canvas::ForceUpdateCanvases();
    co_await engine::EndOfFrame{};
    ScreenFlash::Create();
    _capturing = false;
}

} // namespace marivel
