/*
 * Gives code that asks for templates by name one shared spelling for each. The text is what counts
 * at run time: a wrong one still compiles, and PrefabCacher then logs the unregistered name and
 * returns null. Being inline, the constants can be included in many source files without duplicate
 * definitions.
 */
#pragma once

namespace marivel::PrefabCacherObjectNames {

// Template names used by the activities and the flash overlay.
inline constexpr const char* TopMenu = "ActivitiesTopMenu";
// Here, as for TopMenu, the text has an "Activities" prefix that the identifier lacks, so the
// template name cannot be derived from the constant's name.
inline constexpr const char* ConfettiController = "ActivitiesConfettiController";
// From here to the end, the text equals the identifier, so renaming a template means changing both
// to keep that pattern.
inline constexpr const char* StoryMixupCard = "StoryMixupCard";
inline constexpr const char* StoryMixupCardSlot = "StoryMixupCardSlot";
inline constexpr const char* StoryMixupCardDrawer = "StoryMixupCardDrawer";
// This is a template name of its own and not a size option of StoryMixupCardDrawer, so each needs
// its own registration.
inline constexpr const char* StoryMixupCardDrawerBig = "StoryMixupCardDrawerBig";
inline constexpr const char* ScreenFlash = "ScreenFlash";
inline constexpr const char* ColorTheStoryColorMenuItem = "ColorTheStoryColorMenuItem";
inline constexpr const char* ColorTheStoryColorSelectionMenu = "ColorTheStoryColorSelectionMenu";
inline constexpr const char* StickerStoryTimeMenuItem = "StickerStoryTimeMenuItem";
inline constexpr const char* StickerStoryTimePopupMenu = "StickerStoryTimePopupMenu";
inline constexpr const char* StickerStoryTimeGraphic = "StickerStoryTimeGraphic";
inline constexpr const char* StickerStoryTimeSelectionMenu = "StickerStoryTimeSelectionMenu";
// These constants are plain character pointers: comparing two with == compares addresses, so
// convert one to std::string to compare the text.
inline constexpr const char* StoryMemoryMatchCard = "StoryMemoryMatchCard";
inline constexpr const char* StoryMemoryMatchDrawerSlot = "StoryMemoryMatchDrawerSlot";
inline constexpr const char* StoryMemoryMatchCardToDrawerSlotAnimated =
    "StoryMemoryMatchCardToDrawerSlotAnimated";
inline constexpr const char* StoryMemoryMatchCardDrawer = "StoryMemoryMatchCardDrawer";
inline constexpr const char* StoryMemoryMatchEndingSequenceController =
    "StoryMemoryMatchEndingSequenceController";
inline constexpr const char* StoryMemoryMatchEndingSequenceRow = "StoryMemoryMatchEndingSequenceRow";
inline constexpr const char* StoryMemoryMatchEndingSequenceGroup = "StoryMemoryMatchEndingSequenceGroup";
inline constexpr const char* StoryMemoryMatchEndingSequenceCard = "StoryMemoryMatchEndingSequenceCard";

} // namespace marivel::PrefabCacherObjectNames
