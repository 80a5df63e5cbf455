#pragma once

#include "accounts/queue/ServerMessage.h"

#include <memory>

namespace marivel {

// A message of the queue file that this version cannot read (an unknown "$type", members of
// the wrong kind). It keeps its place and its JSON exactly as read, is never sent, and is
// written back unchanged, so a version that knows it can still deliver it.
struct ParkedMessage : ServerMessage {
    engine::json::Json raw;
    std::string reason;

    ApiManager::Record<bool> Send() override {
        auto record = std::make_shared<APIResponse<bool>>();
        record->FailWithoutRequest();
        return record;
    }
    bool CanSend() const override { return false; }
    bool UpdateKidId(int, int) override { return false; }
    std::string Summary() const override { return "Parked(" + Tag() + ")"; }

    std::string Tag() const {
        auto tag = raw.is_object() ? raw.find("$type") : raw.end();
        return tag != raw.end() && tag->is_string() ? tag->get<std::string>() : std::string("?");
    }
};

} // namespace marivel
