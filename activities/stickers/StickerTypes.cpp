// Component types of the sticker scene that templates can name.
#include "activities/stickers/StickerGraphic.h"
#include "engine/core/StaticRegistrar.h"
#include "engine/input/TouchSelectable.h"
#include "engine/templates/TypeRegistry.h"
#include "engine/ui/Image.h"

namespace marivel::stickers {

namespace {
engine::StaticRegistrar registrar([] {
    using engine::TypeRegistry;
    TypeRegistry::Register<StickerGraphic>("StickerStoryTime.StickerGraphic")
        .Field("image", &StickerGraphic::image)
        .Field("_blurImage", &StickerGraphic::_blurImage)
        .Field("selectable", &StickerGraphic::selectable);
});
} // namespace

} // namespace marivel::stickers
