// Connects the app core's sound service to the settings' narration and music switches.
#include "accounts/UserDataManager.h"
#include "core/AppLinks.h"
#include "engine/core/StaticRegistrar.h"

namespace marivel {

namespace {
engine::StaticRegistrar registrar([] {
    AppLinks::narrationEnabled = [] { return UserDataManager::IsNarrationEnabled(); };
    AppLinks::backgroundMusicEnabled = [] { return UserDataManager::IsBackgroundMusicEnabled(); };
    AppLinks::narrationEnabledChanged = &UserDataManager::EventNarrationEnabledChanged;
    AppLinks::backgroundMusicEnabledChanged = &UserDataManager::EventBackgroundMusicEnabledChanged;
});
} // namespace

} // namespace marivel
