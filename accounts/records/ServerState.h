#pragma once

#include "engine/json/EnumNames.h"

namespace marivel {

// How far a kid record has reached the server. It only ever moves forward.
enum class ServerState {
    CreationProcess = 0, // made for the open kid editor, never saved
    Unsent = 1,          // saved by the editor; its create message is about to be queued
    Sent = 2,            // its create message is queued or on its way
    Received = 3,        // the server knows the kid and its id is the server's
};

constexpr auto EnumNames(ServerState) {
    using enum ServerState;
    return engine::json::MakeEnumNames<ServerState>(
        {{CreationProcess, "CreationProcess"}, {Unsent, "Unsent"}, {Sent, "Sent"}, {Received, "Received"}});
}

} // namespace marivel
