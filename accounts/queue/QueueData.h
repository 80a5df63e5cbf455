#pragma once

#include "accounts/queue/ServerMessage.h"

#include <memory>
#include <vector>

namespace marivel {

// The queue file's record: the messages to send, oldest first, and those the server refused.
struct QueueData {
    std::vector<std::shared_ptr<ServerMessage>> list;
    std::vector<std::shared_ptr<ServerMessage>> failList;

    static void Describe(engine::json::Fields<QueueData>& f) {
        f.Field("list", &QueueData::list);
        f.Field("failList", &QueueData::failList);
    }
};

} // namespace marivel
