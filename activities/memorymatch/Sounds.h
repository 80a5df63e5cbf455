#pragma once

#include <string>
#include <vector>

namespace marivel::memorymatch {

// The memory match's effects: names of the scene's sound table (SoundCacher), played through
// SoundController::PlaySound.
struct Sounds {
    static constexpr const char* DrawerOpen = "DrawerOpen";
    static constexpr const char* DrawerClose = "DrawerClose";
    static constexpr const char* FlipFront = "FlipFront";
    static constexpr const char* FlipZoom = "FlipZoom";
    static constexpr const char* PairPulse = "PairPulse";
    static constexpr const char* PairDrawer = "PairDrawer";
    static constexpr const char* PairPlaced = "PairPlaced";
    static constexpr const char* WinCelebrate1 = "WinCelebrate1";
    static constexpr const char* WinCelebrate2 = "WinCelebrate2";
    static constexpr const char* WinApplaud = "WinApplaud";
    static constexpr const char* WinConfetti = "WinConfetti";
    static constexpr const char* WinPair1 = "WinPair1";
    static constexpr const char* WinPair2 = "WinPair2";
    static constexpr const char* WinPair3 = "WinPair3";

    // Plays the named effect once; a name missing from the table is logged and skipped, so a
    // broken sound table never stops the game.
    static void Play(const char* name);
};

} // namespace marivel::memorymatch
