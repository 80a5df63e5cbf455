#pragma once

#include "accounts/queue/ServerMessage.h"
#include "accounts/records/Kid.h"

namespace marivel {

// Sends a kid's name, badge and colour. The kid record carries the id the call uses, so an id
// change moves both.
struct UpdateKidMessage : ServerMessage {
    Kid kid;

    UpdateKidMessage() = default;
    // The kid is copied in (kid records can be copied, not assigned).
    explicit UpdateKidMessage(const Kid& source) : kid(source) { kidId = source.id; }

    ApiManager::Record<bool> Send() override { return ApiManager::UpdateKid(kid); }
    bool CanSend() const override { return kid.id >= 0; }
    bool UpdateKidId(int oldId, int newId) override {
        if (kid.id != oldId) {
            return false;
        }
        kid.id = newId;
        kidId = newId;
        return true;
    }
    std::string Summary() const override { return "UpdateKid(" + std::to_string(kidId) + ")"; }

    static void Describe(engine::json::Fields<UpdateKidMessage>& f) {
        f.Base<ServerMessage>();
        f.Field("kid", &UpdateKidMessage::kid);
    }
};

} // namespace marivel
