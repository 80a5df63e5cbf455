/*
 * Carries an achievement's level through the message queue, from the fields described for JSON to
 * the ApiManager call.
 */
#pragma once

#include "accounts/queue/ServerMessage.h"

namespace marivel {

// An achievement reached a new level.
struct EarnAchievementMessage : ServerMessage {
    std::string _achievementId;
    int _levelscomplete = 0;

    ApiManager::Record<bool> Send() override {
        // The kid id is passed as text here, so it is converted first.
        return ApiManager::EarnAchievement(std::to_string(kidId), _achievementId, _levelscomplete);
    }
    std::string Summary() const override {
        return "EarnAchievement(" + std::to_string(kidId) + ", " + _achievementId + ", " +
               std::to_string(_levelscomplete) + ")";
    }

    static void Describe(engine::json::Fields<EarnAchievementMessage>& f) {
        f.Base<ServerMessage>();
        f.Field("_achievementId", &EarnAchievementMessage::_achievementId);
        // The described names are the JSON keys, so renaming one would stop already saved messages
        // from matching.
        f.Field("_levelscomplete", &EarnAchievementMessage::_levelscomplete);
    }
};

} // namespace marivel
