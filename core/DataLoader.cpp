/*
 * Start-up loading written as a routine: the activity loaders go through the IActivityService
 * link, while the ContentCatalog singleton loads the catalog and answers key lookups.
 */
#include "core/DataLoader.h"

#include "core/config/PlatformManager.h"
#include "core/services/IActivityService.h"
#include "engine/content/ContentCatalog.h"

namespace marivel {

engine::Routine<> DataLoader::Load() {
    LoadActivityLoaders();
    co_await LoadContentCatalog();
}

void DataLoader::LoadActivityLoaders() {
    Link<IActivityService>::Get().RegisterActivityLoaders();
}

engine::Routine<> DataLoader::LoadContentCatalog() {
    auto operation =
        engine::ContentCatalog::Instance().LoadCatalog(Platform::PlatformManager::GetContentCatalogPath());
    co_await operation;
}

// Answers for the moment of the call; a key from the remote catalog may be missing until Load
// finishes.
bool DataLoader::CheckCatalogKey(const std::string& key) {
    return engine::ContentCatalog::Instance().HasKey(key);
}

} // namespace marivel
