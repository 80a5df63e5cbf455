// Component types of the Facebook and Apple sign-ins and the log-out button that templates can name.
#include "accounts/AppleSignUpManager.h"
#include "accounts/FacebookManager.h"
#include "accounts/LogoutButton.h"
#include "engine/core/StaticRegistrar.h"
#include "engine/templates/TypeRegistry.h"

namespace marivel {

namespace {
// Each string is a lookup key separate from the C++ identifier, so a rename in code leaves
// templates working as long as the string stays the same.
engine::StaticRegistrar registrar([] {
    // Fields and operations are registered as member pointers, so removing one from the class
    // breaks the build here.
    engine::TypeRegistry::Register<FacebookManager>("FacebookManager")
        .Field("logDebug", &FacebookManager::logDebug)
        .Field("permissions", &FacebookManager::permissions)
        .Operation("LogIn", &FacebookManager::LogIn)
        .Operation("LogOut", &FacebookManager::LogOut)
        .Operation("GetUserProfileImage", &FacebookManager::GetUserProfileImage);
    engine::TypeRegistry::Register<AppleSignUpManager>("AppleSignUpManager")
        .Operation("AppleQuickLogin", &AppleSignUpManager::AppleQuickLogin);
    // Like the Apple type, this one exposes operations but no fields.
    engine::TypeRegistry::Register<LogoutButton>("LogoutButton")
        .Operation("Click", &LogoutButton::Click)
        .Operation("Delete", &LogoutButton::Delete);
});
} // namespace

} // namespace marivel
