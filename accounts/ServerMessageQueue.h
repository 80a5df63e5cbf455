#pragma once

#include "accounts/records/Kid.h"

#include <string>

namespace marivel {

// The offline queue of server writes. Until the queue itself is built, each enqueue operation
// is recorded as a seam ("ServerMessageQueue.UpdateStory(5, story3)"), in call order.
class ServerMessageQueue {
public:
    static void AddKid(const Kid& kid);
    static void UpdateKid(const Kid& kid);
    // Drops the kid's queued messages; the removal itself is queued only for a Received kid.
    static void RemoveKid(const Kid& kid);
    static void EarnAchievement(int kidId, const std::string& achievementId, int levelsComplete);
    static void UpdateChallenge(int kidId, const std::string& challengeId, const std::string& storyId);
    static void UpdateQuestion(int kidId, const std::string& questionId);
    static void UpdateStory(int kidId, const std::string& storyId);
    static void CollectCollectible(int kidId, const std::string& setId, const std::string& itemId,
                                   const std::string& storyId);
};

} // namespace marivel
