#include "accounts/queue/ServerMessage.h"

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

void ServerMessage::StampCreated() {
    engine::LocalDateTime now = engine::WallClock::Now();
    created = engine::json::DateTime::FromSystemTime(now.utc, static_cast<int>(now.offset.count()));
}

std::string ServerMessage::TypeTag(const std::string& kind) {
    return "OAuthAPI.ApiLayer." + kind + ", Marivel.Accounts";
}

void ServerMessage::RegisterKinds() {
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
