#include "core/DataLoader.h"

#include "core/AppLinks.h"
#include "core/config/PlatformManager.h"
#include "engine/content/ContentCatalog.h"

namespace marivel {

engine::Routine<> DataLoader::Load() {
    LoadActivityLoaders();
    co_await LoadContentCatalog();
}

void DataLoader::LoadActivityLoaders() {
    if (AppLinks::registerActivityLoaders) {
        AppLinks::registerActivityLoaders();
    }
}

engine::Routine<> DataLoader::LoadContentCatalog() {
    auto operation =
        engine::ContentCatalog::Instance().LoadCatalog(Platform::PlatformManager::GetContentCatalogPath());
    co_await operation;
}

bool DataLoader::CheckCatalogKey(const std::string& key) {
    return engine::ContentCatalog::Instance().HasKey(key);
}

} // namespace marivel
