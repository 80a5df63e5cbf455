#pragma once

#include "core/Languages.h"
#include "engine/json/Json.h"

namespace marivel {

// The user's settings, the content of "settings.json".
struct SettingsQELData {
    float music_volume = 0;    // carried over from the legacy settings only
    bool music_mute = false;   // background music off
    float effects_volume = 0;  // carried over from the legacy settings only
    bool effects_mute = false; // narration off
    bool show_splash_screen = false;
    Languages language = Languages::_en;

    static void Describe(engine::json::Fields<SettingsQELData>& f) {
        f.Field("music_volume", &SettingsQELData::music_volume);
        f.Field("music_mute", &SettingsQELData::music_mute);
        f.Field("effects_volume", &SettingsQELData::effects_volume);
        f.Field("effects_mute", &SettingsQELData::effects_mute);
        f.Field("show_splash_screen", &SettingsQELData::show_splash_screen);
        f.Field("language", &SettingsQELData::language).EnumAsName();
    }
};

} // namespace marivel
