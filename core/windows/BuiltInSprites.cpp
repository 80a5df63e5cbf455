// Template data names the app's own pictures (panels, buttons, icons) by their path under
// resources/ ("ui/panel"); the sprite library finds them there on first use.
#include "engine/core/StaticRegistrar.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/templates/ResourceStore.h"

namespace marivel {

namespace {
engine::StaticRegistrar registrar([] {
    engine::SpriteLibrary::SetResolver([](const std::string& name) -> std::shared_ptr<engine::Sprite> {
        auto& store = engine::ResourceStore::Shared();
        if (!engine::ResourceStore::IsValidName(name) || !store.Locate(name, ".png")) {
            return nullptr;
        }
        auto picture = store.LoadPicture(name);
        return picture ? engine::Sprite::FromPicture(*picture, name) : nullptr;
    });
});
} // namespace

} // namespace marivel
