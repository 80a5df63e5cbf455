/*
 * Queues the report of a finished challenge step, carrying the story and challenge ids next to the
 * base's kid id until Send hands them to ApiManager.
 */
#pragma once

#include "accounts/queue/ServerMessage.h"

namespace marivel {

// A challenge step done in a story.
struct UpdateChallengeMessage : ServerMessage {
    std::string _storyId;
    std::string _challengeId;

    ApiManager::Record<bool> Send() override {
        // The challenge id goes before the story id, the reverse of the field order; both are
        // strings, so a swap would still compile.
        return ApiManager::UpdateChallenge(kidId, _challengeId, _storyId);
    }
    std::string Summary() const override {
        return "UpdateChallenge(" + std::to_string(kidId) + ", " + _challengeId + ", " + _storyId + ")";
    }

    static void Describe(engine::json::Fields<UpdateChallengeMessage>& f) {
        f.Base<ServerMessage>();
        f.Field("_storyId", &UpdateChallengeMessage::_storyId);
        f.Field("_challengeId", &UpdateChallengeMessage::_challengeId);
    }
};

} // namespace marivel
