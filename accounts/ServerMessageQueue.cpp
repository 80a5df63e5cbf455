#include "accounts/ServerMessageQueue.h"

#include "core/Seams.h"

namespace marivel {

namespace {
void Record(const std::string& operation, const std::string& arguments) {
    Seams::Record("ServerMessageQueue." + operation + "(" + arguments + ")");
}
std::string StateName(ServerState state) {
    auto name = engine::json::NameOfEnum(state);
    return name ? std::string(*name) : std::to_string(static_cast<int>(state));
}
} // namespace

void ServerMessageQueue::AddKid(const Kid& kid) {
    Record("AddKid", std::to_string(kid.id));
}

void ServerMessageQueue::UpdateKid(const Kid& kid) {
    Record("UpdateKid", std::to_string(kid.id));
}

void ServerMessageQueue::RemoveKid(const Kid& kid) {
    Record("RemoveKid", std::to_string(kid.id) + ", " + StateName(kid.serverState));
}

void ServerMessageQueue::EarnAchievement(int kidId, const std::string& achievementId, int levelsComplete) {
    Record("EarnAchievement",
           std::to_string(kidId) + ", " + achievementId + ", " + std::to_string(levelsComplete));
}

void ServerMessageQueue::UpdateChallenge(int kidId, const std::string& challengeId,
                                         const std::string& storyId) {
    Record("UpdateChallenge", std::to_string(kidId) + ", " + challengeId + ", " + storyId);
}

void ServerMessageQueue::UpdateQuestion(int kidId, const std::string& questionId) {
    Record("UpdateQuestion", std::to_string(kidId) + ", " + questionId);
}

void ServerMessageQueue::UpdateStory(int kidId, const std::string& storyId) {
    Record("UpdateStory", std::to_string(kidId) + ", " + storyId);
}

void ServerMessageQueue::CollectCollectible(int kidId, const std::string& setId, const std::string& itemId,
                                            const std::string& storyId) {
    Record("CollectCollectible", std::to_string(kidId) + ", " + setId + ", " + itemId + ", " + storyId);
}

} // namespace marivel
