/*
 * Hides the button's object on creation and forwards its two actions at once, without asking for
 * confirmation here.
 */
#include "accounts/LogoutButton.h"

#include "accounts/UserDataManager.h"
#include "accounts/api/ApiManager.h"
#include "engine/core/GameObject.h"

namespace marivel {

void LogoutButton::Awake() {
    gameObject()->SetActive(false);
}

void LogoutButton::Click() {
    UserDataManager::LogOutOfAccount();
}

void LogoutButton::Delete() {
    ApiManager::DeleteAccount();
}

} // namespace marivel
