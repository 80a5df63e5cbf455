/*
 * Sends a sound name to a replaceable player or, while none is set, to the sound controller; a
 * std::exception from either becomes a logged warning, so the caller carries on without the sound.
 */
#include "activities/ActivitySounds.h"

#include "core/sound/SoundController.h"
#include "engine/core/Log.h"

#include <exception>

namespace marivel {

namespace {
ActivitySounds::Player& CurrentPlayer() {
    static ActivitySounds::Player player;
    return player;
}
} // namespace

void ActivitySounds::Play(const std::string& name) {
    try {
        if (CurrentPlayer()) {
            CurrentPlayer()(name);
        } else {
            SoundController::PlaySound(name);
        }
    } catch (const std::exception& error) {
        engine::Log::Warning("Activity sound \"" + name + "\" not played: " + error.what());
    }
}

void ActivitySounds::SetPlayer(Player player) {
    CurrentPlayer() = std::move(player);
}

} // namespace marivel
