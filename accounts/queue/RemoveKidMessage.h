/*
 * Queues the deletion of a kid, with the inherited kidId as its only input.
 */
#pragma once

#include "accounts/queue/ServerMessage.h"

namespace marivel {

// Deletes a kid the server knows.
struct RemoveKidMessage : ServerMessage {
    ApiManager::Record<bool> Send() override { return ApiManager::RemoveKid(kidId); }
    std::string Summary() const override { return "RemoveKid(" + std::to_string(kidId) + ")"; }

    // No fields of its own, so the base description is enough.
    static void Describe(engine::json::Fields<RemoveKidMessage>& f) { f.Base<ServerMessage>(); }
};

} // namespace marivel
