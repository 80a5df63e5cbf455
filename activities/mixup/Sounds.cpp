/*
 * Lists the clip names for caching and plays one by name, turning a playback exception into a log
 * warning so that a failed sound does not stop the routine that asked for it.
 */
#include "activities/mixup/Sounds.h"

#include "core/sound/SoundController.h"
#include "engine/core/Log.h"

#include <exception>

namespace marivel::mixup {

std::vector<std::string> Sounds::GetAll() {
    return {WrongOrder, WrongEject, WinSwoosh, WinMusic,  WinCelebrate, WinCards,   ReplaySlide, ReplayDown,
            FtueCardUp, FtueArrow,  CardTable, CardSmall, DrawerSelect, CardDrawer, CardBig};
}

void Sounds::Play(const char* name) {
    try {
        SoundController::PlayCatalogSound(name);
    } catch (const std::exception& error) {
        engine::Log::Warning(std::string("Mix-up sound \"") + name + "\" not played: " + error.what());
    }
}

} // namespace marivel::mixup
