#pragma once

#include "core/assets/AssetManager.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace marivel {

// Swaps pictures on a tap: every listed object switches to the opposite of
// its own active state, and a sound plays. Ignored while a modal window is
// open; the narration panel does not block it.
class ImageToggle : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> gameObjects;
    std::unique_ptr<AssetManager> assetManager;
    std::string soundFile;

    void ToggleImages();

    std::string TypeName() const override { return "ImageToggle"; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void DisposeAssets();
};

} // namespace marivel
