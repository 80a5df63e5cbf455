#pragma once

#include "accounts/records/HalvernTokenResponse.h"
#include "engine/json/Json.h"

#include <optional>
#include <string>

namespace marivel {

// The signed-in parent as kept on the device. A parent is signed in while an Account exists in
// the user data, whether or not a token is held.
struct Account {
    std::optional<std::string> emailAddress;
    bool isEmailVerified = true;
    std::optional<std::string> username;
    std::optional<std::string> firstname;
    std::optional<std::string> lastname;
    std::optional<std::string> userId;
    engine::json::OrderedMap<std::string, int> previouslyDeletedKids; // kid name -> id at removal
    bool validToken = false;
    int lastUsedKidId = 0;
    // Held in the credential store. Only read from files of earlier versions (never written).
    std::optional<HalvernTokenResponse> token;

    static void Describe(engine::json::Fields<Account>& f) {
        f.Field("emailAddress", &Account::emailAddress);
        f.Field("isEmailVerified", &Account::isEmailVerified);
        f.Field("username", &Account::username);
        f.Field("firstname", &Account::firstname);
        f.Field("lastname", &Account::lastname);
        f.Field("userId", &Account::userId);
        f.Field("previouslyDeletedKids", &Account::previouslyDeletedKids);
        f.Field("validToken", &Account::validToken);
        f.Field("lastUsedKidId", &Account::lastUsedKidId);
        f.Field("token", &Account::token).NotWritten();
    }
};

} // namespace marivel
