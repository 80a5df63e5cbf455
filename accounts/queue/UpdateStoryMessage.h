/*
 * Queues the report of a finished story, holding the story's id beside the base's kid id until it
 * is sent.
 */
#pragma once

#include "accounts/queue/ServerMessage.h"

namespace marivel {

// A story read to its end.
struct UpdateStoryMessage : ServerMessage {
    std::string _storyId;

    ApiManager::Record<bool> Send() override { return ApiManager::UpdateStory(kidId, _storyId); }
    std::string Summary() const override {
        return "UpdateStory(" + std::to_string(kidId) + ", " + _storyId + ")";
    }

    static void Describe(engine::json::Fields<UpdateStoryMessage>& f) {
        // Brings in the base's created, kidId and account, which the queue file needs as well.
        f.Base<ServerMessage>();
        f.Field("_storyId", &UpdateStoryMessage::_storyId);
    }
};

} // namespace marivel
