// Connects the localisation service to the user data: the settings' language at start-up, the
// language switch that stores the choice, and the text-overflow developer switch.
#include "accounts/UserDataManager.h"
#include "core/AppLinks.h"
#include "engine/core/StaticRegistrar.h"

namespace app {

namespace {
engine::StaticRegistrar registrar([] {
    marivel::AppLinks::settingsLanguage = [] {
        marivel::UserData* data = marivel::UserDataManager::Data();
        return data ? data->LanguageID() : marivel::Languages::_en;
    };
    marivel::AppLinks::setLanguage = [](marivel::Languages language) {
        marivel::UserDataManager::SetLanguage(language);
    };
    marivel::AppLinks::testTextOverFlow = [] { return marivel::UserDataManager::TestTextOverFlow(); };
});
} // namespace

} // namespace app
