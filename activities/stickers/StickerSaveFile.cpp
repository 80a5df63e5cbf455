/*
 * Keeps one story's sticker scene on disk as JSON text through UserDataManager, and brings it back
 * into a model. Load reads the text, lets the model parse it, and sorts the result into missing,
 * unreadable or restored. When the text does not parse, or stickers had to be dropped, the
 * original text is first copied under a free name, because the next Save writes to the story's own
 * name again.
 */
#include "activities/stickers/StickerSaveFile.h"

#include "accounts/UserDataManager.h"
#include "engine/core/Log.h"

namespace marivel::stickers {

StickerSaveFile::StickerSaveFile(int storyNumber) : _saveDataName(SaveNameForStory(storyNumber)) {}

std::string StickerSaveFile::SaveNameForStory(int storyNumber) {
    return "StickerStoryTime" + std::to_string(storyNumber) + "_Data";
}

bool StickerSaveFile::Exists() const {
    return UserDataManager::Exists(_saveDataName, "json");
}

StickerSaveFile::LoadOutcome StickerSaveFile::Load(StickerDataManager& model) const {
    // Cleared first, so after a load KeptAsideName never reports a copy made by an earlier one.
    _keptAsideName.clear();
    if (!Exists()) {
        return LoadOutcome::Missing;
    }
    std::optional<std::string> text = UserDataManager::LoadAsText(_saveDataName);
    if (!text) {
        // The file is there but cannot be read; it stays untouched under its own name only until
        // the next save, so nothing more can be kept of it here than the log line.
        engine::Log::Error("Sticker save \"" + _saveDataName + "\" cannot be read; the scene starts empty");
        return LoadOutcome::Unreadable;
    }
    // A result that is not ok means the text was no sticker scene; dropped or renumbered stickers
    // still count as a restore.
    StickerDataManager::RestoreResult restored = model.Deserialize(*text);
    if (!restored.ok) {
        engine::Log::Error("Sticker save \"" + _saveDataName + "\" is not a sticker scene (" +
                           restored.error + "); the scene starts empty");
        KeepAside(*text, "unreadable");
        return LoadOutcome::Unreadable;
    }
    if (restored.droppedStickers > 0) {
        engine::Log::Warning("Sticker save \"" + _saveDataName +
                             "\": " + std::to_string(restored.droppedStickers) +
                             " sticker(s) name a design the sheet no longer lists and are left out");
        // The model now lacks the dropped stickers, so the next save would overwrite the last text
        // that lists them.
        KeepAside(*text, "previous");
    }
    if (restored.renumberedStickers > 0) {
        engine::Log::Warning("Sticker save \"" + _saveDataName +
                             "\": " + std::to_string(restored.renumberedStickers) +
                             " repeated sticker id(s) renumbered");
    }
    return LoadOutcome::Restored;
}

bool StickerSaveFile::Save(const StickerDataManager& model, const std::vector<int>& leftOut) const {
    return UserDataManager::Save(_saveDataName,
                                 leftOut.empty() ? model.Serialize() : model.Serialize(leftOut));
}

bool StickerSaveFile::KeepAside(const std::string& text, const std::string& why) const {
    // The first free name of "<save>.<why>", "<save>.<why>2", ... so an earlier copy is never
    // replaced.
    for (int n = 1; n < 1000; ++n) {
        std::string name = _saveDataName + "." + why + (n == 1 ? std::string() : std::to_string(n));
        if (UserDataManager::Exists(name, "json")) {
            continue;
        }
        // A failed write ends the search instead of trying the next number. That and 999 taken
        // names both lead to the error and the false below.
        if (!UserDataManager::Save(name, text)) {
            break;
        }
        _keptAsideName = name;
        engine::Log::Warning("Sticker save \"" + _saveDataName + "\" kept aside as \"" + name + ".json\"");
        return true;
    }
    engine::Log::Error("Sticker save \"" + _saveDataName + "\" could not be kept aside");
    return false;
}

} // namespace marivel::stickers
