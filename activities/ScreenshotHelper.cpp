#include "activities/ScreenshotHelper.h"

#include "activities/PictureExport.h"
#include "core/transitions/ScreenFlash.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Canvas.h"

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
    // The frame without the controls has been drawn at its end; one capture serves both files. The
    // main thread only copies the drawn pixels: converting and encoding them is the worker's.
    co_await engine::EndOfFrame{};
    _lastFileName = PictureExport::Export(engine::Screenshot::CaptureCurrent(), PictureExport::AlbumName,
                                          GalleryFileName);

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
