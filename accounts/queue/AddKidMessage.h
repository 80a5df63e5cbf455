#pragma once

#include "accounts/queue/ServerMessage.h"
#include "accounts/records/Kid.h"

namespace marivel {

// Creates the kid on the server. Always sendable: it is what gives the kid its server id.
struct AddKidMessage : ServerMessage {
    Kid kid;

    AddKidMessage() = default;
    // The kid is copied in (kid records can be copied, not assigned).
    explicit AddKidMessage(const Kid& source) : kid(source) { kidId = source.id; }

    // The reply gives the local kid its server id, unless the account signed out while it was
    // awaited; the account's queued messages follow (see ServerMessageQueue::FollowCreatedKid).
    ApiManager::Record<bool> Send() override;
    bool CanSend() const override { return true; }
    std::string Summary() const override { return "AddKid(" + std::to_string(kidId) + ")"; }

    static void Describe(engine::json::Fields<AddKidMessage>& f) {
        f.Base<ServerMessage>();
        f.Field("kid", &AddKidMessage::kid);
    }
};

} // namespace marivel
