#include "core/LocalizationManager.h"

#include "core/Seams.h"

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

} // namespace marivel
