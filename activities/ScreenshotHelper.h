#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace marivel {

// The sticker scene's export: captures the screen without its controls, stores the picture in
// the gallery's album "Marivel" as "StickerTime.png" (and as a GUID-named copy in the data
// folder), shows the controls again and flashes the screen white. A failed gallery write is
// only logged; the flash shows in any case.
class ScreenshotHelper : public engine::Component {
public:
    static constexpr const char* GalleryFileName = "StickerTime.png";

    // Hidden while the screen is captured (set in the scene: the bar and the menus).
    std::vector<engine::Ref<engine::GameObject>> hideBeforeScreenshot;

    // Starts the capture on this component and returns at once.
    void TakeScreenshot();

    // The data-folder file of the last capture ("<guid>.png"), for tests and logs.
    const std::string& lastFileName() const { return _lastFileName; }
    bool isCapturing() const { return _capturing; }

    std::string TypeName() const override { return "ScreenshotHelper"; }

private:
    engine::Routine<> Capture();

    std::string _lastFileName;
    bool _capturing = false;
};

} // namespace marivel
