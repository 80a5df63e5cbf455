/*
 * Holds the template names as compile-time strings, so that code such as DrawerSlot::Create passes
 * a constant to PrefabCacher instead of repeating the text. Each must match the table's spelling
 * exactly, because the compiler cannot check it.
 */
#pragma once

namespace marivel::memorymatch {

// The template names of the memory match's pieces, in the scene's template table.
struct MemoryMatchTemplates {
    static constexpr const char* Card = "StoryMemoryMatchCard";
    static constexpr const char* CardDrawer = "StoryMemoryMatchCardDrawer";
    static constexpr const char* DrawerSlot = "StoryMemoryMatchDrawerSlot";
    static constexpr const char* CardToDrawerSlotAnimated = "StoryMemoryMatchCardToDrawerSlotAnimated";
    static constexpr const char* EndingController = "StoryMemoryMatchEndingSequenceController";
    static constexpr const char* EndingRow = "StoryMemoryMatchEndingSequenceRow";
    static constexpr const char* EndingGroup = "StoryMemoryMatchEndingSequenceGroup";
    static constexpr const char* EndingCard = "StoryMemoryMatchEndingSequenceCard";
};

} // namespace marivel::memorymatch
