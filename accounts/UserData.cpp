#include "accounts/UserData.h"

#include "accounts/ServerMessageQueue.h"
#include "accounts/api/APIRequest.h"
#include "accounts/store/StoreFile.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace marivel {

UserData::UserData(std::shared_ptr<DataStore> store_) : store(std::move(store_)) {}

void UserData::FillFromDataStore() {
    FetchSettings();
    FetchProgress();
    FetchAccount();
}

void UserData::FetchSettings() {
    settings_ = store->FetchSettings();
}

void UserData::FetchProgress() {
    kids = store->FetchKids();
}

void UserData::FetchAccount() {
    account = store->FetchAccount();
    if (account && account->token) {
        APIRequest::tokenResponse = account->token;
    }
}

SettingsQELData& UserData::Settings() {
    if (!settings_) {
        settings_ = store->FetchSettings();
    }
    return *settings_;
}

bool UserData::SerializeSettings() {
    return store->WriteSettings(engine::json::ToString(Settings()));
}

bool UserData::SerializeProgress() {
    return store->WriteKids(engine::json::ToString(kids));
}

bool UserData::SerializeAccount() {
    if (account && account->token && StoreFile::LoadToken() != account->token &&
        !StoreFile::StoreToken(*account->token)) {
        // The file may still hold the token an earlier version wrote; writing it now without
        // the token would lose the token for good.
        engine::Log::Error("UserData: the account is not saved while its token cannot be kept");
        return false;
    }
    // The token is not part of the written form of an account.
    return store->WriteAccount(engine::json::ToString(account));
}

PlayerProgress* UserData::GetCurrentKidProgress() {
    return currentKid ? &currentKid->progress : nullptr;
}

int UserData::GetNextKidId() const {
    // Queued writes keep the device id of a kid that may be gone (signed out before its creation
    // was answered): a new kid must not take it, or the old writes would follow the new kid.
    int smallest = ServerMessageQueue::Instance().SmallestQueuedKidId();
    if (kids) {
        for (const KidPtr& kid : *kids) {
            smallest = std::min(smallest, kid->id);
        }
    }
    return smallest < 0 ? smallest - 1 : -1;
}

void UserData::DeleteDataStore() {
    store->DeleteData();
}

} // namespace marivel
