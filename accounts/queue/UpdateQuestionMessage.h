/*
 * Queues the report of a correctly answered question, pairing the question's id with the base's
 * kid id for Send.
 */
#pragma once

#include "accounts/queue/ServerMessage.h"

namespace marivel {

// A question answered right for the first time.
struct UpdateQuestionMessage : ServerMessage {
    std::string _questionId;

    ApiManager::Record<bool> Send() override { return ApiManager::UpdateQuestion(kidId, _questionId); }
    std::string Summary() const override {
        return "UpdateQuestion(" + std::to_string(kidId) + ", " + _questionId + ")";
    }

    static void Describe(engine::json::Fields<UpdateQuestionMessage>& f) {
        // Without the base's fields the written message would lose its kid id, account and
        // creation time.
        f.Base<ServerMessage>();
        f.Field("_questionId", &UpdateQuestionMessage::_questionId);
    }
};

} // namespace marivel
