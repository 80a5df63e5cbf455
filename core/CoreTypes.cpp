// Component types of the app core that templates can name.
#include "core/GlobalCoroutine.h"
#include "core/downloads/DlcDownloadManager.h"
#include "engine/core/StaticRegistrar.h"
#include "engine/templates/TypeRegistry.h"

namespace marivel {

namespace {
engine::StaticRegistrar registrar([] {
    engine::TypeRegistry::Register<GlobalCoroutine>("GlobalCoroutine");
    engine::TypeRegistry::Register<DlcDownloadManager>("DlcDownloadManager");
});
} // namespace

} // namespace marivel
