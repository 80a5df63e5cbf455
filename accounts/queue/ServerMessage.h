#pragma once

#include "accounts/api/ApiManager.h"
#include "engine/json/DateTime.h"
#include "engine/json/Json.h"

#include <optional>
#include <string>

namespace marivel {

// One queued server write about a kid. A negative kidId is a kid that exists only on this
// device; such a message waits until the kid's creation reply gives it the server's id. Each
// kind is written to the queue file with a leading "$type" naming it (TypeTag).
//
// A message belongs to the account it was made under: `account` is that account's server user
// id, none for a message made signed out. A message made under an account whose id is not known
// yet is `accountPending`: it takes the id when the account's details arrive, and its written
// form has no "account" member, so a later run gives it to the account signed in then.
struct ServerMessage {
    engine::json::DateTime created; // local time of construction, with its offset
    int kidId = 0;
    std::optional<std::string> account;
    bool accountPending = false; // not a member of the file: "account" is left out instead

    virtual ~ServerMessage() = default;

    // Performs the REST call and returns its completion record.
    virtual ApiManager::Record<bool> Send() = 0;
    virtual bool CanSend() const { return kidId >= 0; }
    // Moves the message from the old kid id to the new one; true when it was the old one's.
    virtual bool UpdateKidId(int oldId, int newId) {
        if (kidId != oldId) {
            return false;
        }
        kidId = newId;
        return true;
    }
    // "UpdateStory(5, story3)": the kind and its arguments, for logs and tests.
    virtual std::string Summary() const = 0;

    // Sets `created` to now.
    void StampCreated();

    // "OAuthAPI.ApiLayer.<kind>, Marivel.Accounts": the "$type" text of a kind.
    static std::string TypeTag(const std::string& kind);
    // Registers the eight kinds with the JSON layer (once; later calls do nothing).
    static void RegisterKinds();

    static void Describe(engine::json::Fields<ServerMessage>& f) {
        f.Field("created", &ServerMessage::created);
        f.Field("kidId", &ServerMessage::kidId);
        f.Field("account", &ServerMessage::account);
    }
};

} // namespace marivel
