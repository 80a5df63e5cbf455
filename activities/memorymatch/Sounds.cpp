/*
 * Plays an effect by name through SoundController and turns a thrown std::exception into a logged
 * warning, so callers need no error handling.
 */
#include "activities/memorymatch/Sounds.h"

#include "core/sound/SoundController.h"
#include "engine/core/Log.h"

#include <exception>

namespace marivel::memorymatch {

void Sounds::Play(const char* name) {
    try {
        SoundController::PlaySound(name);
    } catch (const std::exception& error) {
        engine::Log::Warning(std::string("Memory match sound \"") + name + "\" not played: " + error.what());
    }
}

} // namespace marivel::memorymatch
