// Template data names the app's own pictures (panels, buttons, icons) by their path under
// resources/ ("ui/panel"), and content pictures (a story page's art) by their catalog sprite key
// ("Story1_page2_art", "Sheet[3]"); the sprite library finds them there on first use.
#include "engine/content/ContentCatalog.h"
#include "engine/core/Log.h"
#include "engine/core/StaticRegistrar.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/templates/ResourceStore.h"

namespace marivel {

namespace {

std::shared_ptr<engine::Sprite> CatalogSprite(const std::string& name) {
    auto& catalog = engine::ContentCatalog::Instance();
    const std::string base = name.substr(0, name.find('['));
    if (!catalog.HasKey(base, engine::AssetType::Sprite) &&
        !catalog.HasKey(base, engine::AssetType::SpriteSheet)) {
        return nullptr;
    }
    auto handle = catalog.LoadSprite(name);
    std::shared_ptr<engine::Sprite> sprite;
    if (handle->WaitForCompletion()) {
        sprite = handle->Get<engine::Sprite>();
    } else {
        engine::Log::Error("The picture \"" + name + "\" could not be loaded: " + handle->Error());
    }
    // The sprite holds its own texture, so the catalog's load can go.
    catalog.Release(handle);
    return sprite;
}

engine::StaticRegistrar registrar([] {
    engine::SpriteLibrary::SetResolver([](const std::string& name) -> std::shared_ptr<engine::Sprite> {
        auto& store = engine::ResourceStore::Shared();
        if (engine::ResourceStore::IsValidName(name) && store.Locate(name, ".png")) {
            return engine::Sprite::FromTexture(store.LoadTexture(name), name);
        }
        return CatalogSprite(name);
    });
});
} // namespace

} // namespace marivel
