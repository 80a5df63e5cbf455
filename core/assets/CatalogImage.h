#pragma once

#include "engine/content/AssetHandle.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <functional>
#include <string>

namespace engine {
class Image;
}

namespace marivel {

// Loads a sprite from the content catalog into an image. The picture reaches the image only
// while the image exists; a key the catalog cannot load is logged and the image keeps its
// picture. The caller keeps the handle and releases it (ReleaseSprite) when it is done.
engine::AssetHandle LoadSpriteInto(const std::string& key, engine::Ref<engine::Image> image,
                                   std::function<void(bool loaded)> done = nullptr);
void ReleaseSprite(engine::AssetHandle& handle);

// Template data's way to give an image a catalog sprite: the image on this object shows the
// sprite `key` once it has loaded, and the load is released with the component.
class CatalogImage : public engine::Component {
public:
    std::string key;

    // Shows another sprite (releasing the previous one).
    void SetKey(const std::string& newKey);

    std::string TypeName() const override { return "CatalogImage"; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine<> WaitForCatalog();

    engine::AssetHandle handle_;
};

} // namespace marivel
