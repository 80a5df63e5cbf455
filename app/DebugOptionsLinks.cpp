// Connects the debug options page to the user data switches.
#include "accounts/UserDataManager.h"
#include "core/console/DebugOptions.h"
#include "engine/core/StaticRegistrar.h"

namespace {
engine::StaticRegistrar registrar([] {
    auto& links = marivel::DebugOptions::links();
    links.setHideIntroBanner = [](bool value) { marivel::UserDataManager::SetHideIntroBanner(value); };
    links.testTextOverFlow = [] { return marivel::UserDataManager::TestTextOverFlow(); };
    links.setTestTextOverFlow = [](bool value) { marivel::UserDataManager::SetTestTextOverFlow(value); };
});
} // namespace
