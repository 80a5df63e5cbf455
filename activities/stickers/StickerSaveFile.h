#pragma once

#include "activities/stickers/StickerDataManager.h"

#include <string>

namespace marivel::stickers {

// The sticker scene's save file of one story in the current kid's profile folder,
// "StickerStoryTime{0}_Data.json". A save that cannot be restored in full is kept aside under a
// name of its own before the scene goes on, so the next save never writes over work the child
// made.
class StickerSaveFile {
public:
    enum class LoadOutcome {
        Restored,  // the scene holds the saved stickers
        Missing,   // no save: the scene starts empty
        Unreadable // the save did not read: kept aside, the scene starts empty
    };

    explicit StickerSaveFile(int storyNumber);

    static std::string SaveNameForStory(int storyNumber);
    const std::string& SaveName() const { return _saveDataName; }

    bool Exists() const;
    // Restores the save onto a model that holds no stickers yet. When stickers had to be left
    // out (their design is gone from the sheet), the original text is kept aside as well.
    LoadOutcome Load(StickerDataManager& model) const;
    // `leftOut`: ids of stickers the child has not placed yet (held out of the drawer, the
    // tutorial's), which a restore must not show.
    bool Save(const StickerDataManager& model, const std::vector<int>& leftOut = {}) const;
    // The name (without ".json") that the last kept-aside copy got; empty when none was made.
    const std::string& KeptAsideName() const { return _keptAsideName; }

private:
    bool KeepAside(const std::string& text, const std::string& why) const;

    std::string _saveDataName;
    mutable std::string _keptAsideName;
};

} // namespace marivel::stickers
