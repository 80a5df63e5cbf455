#pragma once

#include "accounts/progress/PlayerProgress.h"
#include "accounts/records/ServerState.h"
#include "engine/json/Json.h"

#include <optional>
#include <string>

namespace marivel {

// One child profile with its progress. A negative id is a kid that exists only on this device
// (-1, -2, ...); the server's ids are not negative.
struct Kid {
    static constexpr int DefaultAvatarId = 2;
    static constexpr int DefaultColorId = 2;

    ServerState serverState = ServerState::CreationProcess;
    PlayerProgress progress;
    int avatar_id = DefaultAvatarId; // index into the avatar badge list
    int color_id = DefaultColorId;   // index into the avatar colour list
    std::optional<std::string> created_dt;
    int id = -1;
    std::optional<std::string> name;

    // The kid without "serverState" and "progress", compact: avatar_id, color_id, created_dt, id,
    // name. The update call cuts pieces out of this text, so its form is fixed.
    std::string UpdateServerJSON() const;
    // The create form (indented) with the kid's own "id" member cut out; logged and returned.
    std::string AddServerJSON() const;

    // "{id}, {name}, {avatar_id}, {color_id}, {created_dt}, {serverState}, "
    std::string ToString() const;

    // The kid's own member order: progress first, then the state and the plain members.
    static void Describe(engine::json::Fields<Kid>& f) {
        f.Field("progress", &Kid::progress);
        f.Field("serverState", &Kid::serverState).EnumAsName();
        f.Field("avatar_id", &Kid::avatar_id);
        f.Field("color_id", &Kid::color_id);
        f.Field("created_dt", &Kid::created_dt);
        f.Field("id", &Kid::id);
        f.Field("name", &Kid::name);
    }
};

} // namespace marivel
