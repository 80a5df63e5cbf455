#pragma once

#include <string>
#include <vector>

namespace marivel::mixup {

// The picture mix-up's sound effects: catalog clips, all cached when the activity starts and
// played through SoundController::PlayCatalogSound.
struct Sounds {
    static constexpr const char* WrongOrder = "anim_effect_activity_mixup_wrong_order1";
    static constexpr const char* WrongEject = "anim_effect_activity_mixup_wrong_eject";
    static constexpr const char* WinSwoosh = "anim_effect_activity_mixup_win_swoosh";
    static constexpr const char* WinMusic = "anim_effect_activity_mixup_win_music";
    static constexpr const char* WinCelebrate = "anim_effect_activity_mixup_win_celebrate";
    static constexpr const char* WinCards = "anim_effect_activity_mixup_win_cards";
    static constexpr const char* ReplaySlide = "anim_effect_activity_mixup_replay_slide";
    static constexpr const char* ReplayDown = "anim_effect_activity_mixup_replay_down";
    static constexpr const char* FtueCardUp = "anim_effect_activity_mixup_ftue_card_up";
    static constexpr const char* FtueArrow = "anim_effect_activity_mixup_ftue_arrow";
    static constexpr const char* CardTable = "anim_effect_activity_mixup_card_table";
    static constexpr const char* CardSmall = "anim_effect_activity_mixup_card_small";
    static constexpr const char* DrawerSelect = "anim_effect_activity_mixup_card_drawer_select";
    static constexpr const char* CardDrawer = "anim_effect_activity_mixup_card_drawer";
    static constexpr const char* CardBig = "anim_effect_activity_mixup_card_big";

    // All fifteen, in the order they are cached.
    static std::vector<std::string> GetAll();
    // Plays a cached effect once; a missing one is logged and skipped.
    static void Play(const char* name);
};

} // namespace marivel::mixup
