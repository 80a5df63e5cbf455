#pragma once

#include "engine/core/Event.h"

namespace marivel {

// The shared notification that the current kid or its progress may have
// changed. The progression model exposes it as MetaProgression::playerProgressUpdated;
// it lives here so the app core can raise it without depending on the map.
struct ProgressNotifications {
    static inline engine::Event<> playerProgressUpdated;
};

} // namespace marivel
