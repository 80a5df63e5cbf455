/*
 * Sends a kid's creation, stamps new messages and ties every message kind to its "$type" text. The
 * creation reply goes through a callback that compares session numbers before passing the result
 * on to the queue. RegisterKinds needs the full type of each kind, so all their headers come
 * together here.
 */
#include "accounts/queue/ServerMessage.h"

#include "accounts/ServerMessageQueue.h"
#include "accounts/queue/AddKidMessage.h"
#include "accounts/queue/CollectCollectibleMessage.h"
#include "accounts/queue/EarnAchievementMessage.h"
#include "accounts/queue/RemoveKidMessage.h"
#include "accounts/queue/UpdateChallengeMessage.h"
#include "accounts/queue/UpdateKidMessage.h"
#include "accounts/queue/UpdateQuestionMessage.h"
#include "accounts/queue/UpdateStoryMessage.h"
#include "engine/core/WallClock.h"

namespace marivel {

ApiManager::Record<bool> AddKidMessage::Send() {
    // Taken before the call goes out, so the reply can be compared with the session that asked for
    // it.
    const int session = ApiManager::SessionNumber();
    // An id never learnt (pending) matches no account after the sign-out, as the queue keeps it.
    std::optional<std::string> owner = accountPending ? std::optional<std::string>(std::string()) : account;
    // The callback holds copies of the session, owner and old id rather than a pointer to this
    // message, so it does not depend on the message outliving the call.
    return ApiManager::AddKid(kid, [session, owner, oldId = kidId](APIResponse<bool>& reply) {
        const bool sameSession = ApiManager::SessionNumber() == session;
        // After a change of session KidCallback is skipped, but FollowCreatedKid below still runs
        // and is told which case it is.
        if (sameSession) {
            ApiManager::KidCallback(reply);
        }
        ServerMessageQueue::FollowCreatedKid(owner, oldId, reply, sameSession);
    });
}

void ServerMessage::StampCreated() {
    engine::LocalDateTime now = engine::WallClock::Now();
    created = engine::json::DateTime::FromSystemTime(now.utc, static_cast<int>(now.offset.count()));
}

std::string ServerMessage::TypeTag(const std::string& kind) {
    return "OAuthAPI.ApiLayer." + kind + ", Marivel.Accounts";
}

void ServerMessage::RegisterKinds() {
    // A function-local static is initialised once, even when several threads arrive together, so
    // later calls skip the whole block.
    static const bool registered = [] {
        using engine::json::RegisterType;
        RegisterType<ServerMessage, AddKidMessage>(TypeTag("AddKidMessage"));
        RegisterType<ServerMessage, RemoveKidMessage>(TypeTag("RemoveKidMessage"));
        RegisterType<ServerMessage, UpdateKidMessage>(TypeTag("UpdateKidMessage"));
        RegisterType<ServerMessage, EarnAchievementMessage>(TypeTag("EarnAchievementMessage"));
        RegisterType<ServerMessage, UpdateChallengeMessage>(TypeTag("UpdateChallengeMessage"));
        RegisterType<ServerMessage, UpdateQuestionMessage>(TypeTag("UpdateQuestionMessage"));
        RegisterType<ServerMessage, UpdateStoryMessage>(TypeTag("UpdateStoryMessage"));
        RegisterType<ServerMessage, CollectCollectibleMessage>(TypeTag("CollectCollectibleMessage"));
        return true;
    }();
    (void)registered;
}

} // namespace marivel
