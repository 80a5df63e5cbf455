#include "core/LocalizationManager.h"

#include "core/Seams.h"

#include "engine/json/EnumNames.h"

#include <string>

namespace marivel {

LocalizationManager& LocalizationManager::Instance() {
    static LocalizationManager instance;
    return instance;
}

void LocalizationManager::ExecuteInit(void*) {
    Seams::Record("LocalizationManager.ExecuteInit");
}

void LocalizationManager::CacheStoryJson(int storyId) {
    Seams::Record("LocalizationManager.CacheStoryJson(" + std::to_string(storyId) + ")");
}

namespace {
std::string NameOf(Languages language) {
    auto name = engine::json::NameOfEnum(language);
    return name ? std::string(*name) : std::to_string(static_cast<int>(language));
}
} // namespace

void LocalizationManager::Init(Languages language) {
    Seams::Record("LocalizationManager.Init(" + NameOf(language) + ")");
}

void LocalizationManager::SetLanguage(Languages language) {
    Seams::Record("LocalizationManager.SetLanguage(" + NameOf(language) + ")");
}

} // namespace marivel
