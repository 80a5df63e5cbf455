/*
 * Carries one collected piece through the message queue: the ids are described for JSON and handed
 * to ApiManager on sending.
 */
#pragma once

#include "accounts/queue/ServerMessage.h"

namespace marivel {

// A gem piece collected in a story.
struct CollectCollectibleMessage : ServerMessage {
    std::string _setId;
    std::string _storyId;
    std::string _itemId;

    ApiManager::Record<bool> Send() override {
        // The item goes before the story here, unlike the field order above. All three ids are
        // strings, so the compiler would not notice a swap.
        return ApiManager::CollectCollectible(kidId, _setId, _itemId, _storyId);
    }
    std::string Summary() const override {
        return "CollectCollectible(" + std::to_string(kidId) + ", " + _setId + ", " + _itemId + ", " +
               _storyId + ")";
    }

    static void Describe(engine::json::Fields<CollectCollectibleMessage>& f) {
        f.Base<ServerMessage>();
        f.Field("_setId", &CollectCollectibleMessage::_setId);
        f.Field("_storyId", &CollectCollectibleMessage::_storyId);
        f.Field("_itemId", &CollectCollectibleMessage::_itemId);
    }
};

} // namespace marivel
