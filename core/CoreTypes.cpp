// Component types of the app core that templates can name.
#include "core/GlobalCoroutine.h"
#include "core/assets/CatalogImage.h"
#include "core/downloads/DlcDownloadManager.h"
#include "engine/core/StaticRegistrar.h"
#include "engine/templates/TypeRegistry.h"

namespace marivel {

namespace {
engine::StaticRegistrar registrar([] {
    engine::TypeRegistry::Register<GlobalCoroutine>("GlobalCoroutine");
    engine::TypeRegistry::Register<DlcDownloadManager>("DlcDownloadManager");
    engine::TypeRegistry::Register<CatalogImage>("CatalogImage")
        .Field("key", &CatalogImage::key)
        .Operation("SetKey", [](CatalogImage& c, const std::string& key) { c.SetKey(key); });
});
} // namespace

} // namespace marivel
