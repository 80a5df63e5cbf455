/*
 * Stores and restores the two paint layers as separate picture files through UserDataManager.
 * Loading ends in a picture of the page's size: the saved one when it fits, otherwise a blank one.
 * A file that exists but can't be used goes through KeepAside before the blank layer is returned,
 * because the next save writes to the same name.
 */
#include "activities/coloring/ColoringSaveFiles.h"

#include "accounts/UserDataManager.h"
#include "engine/core/Log.h"
#include "engine/storage/FileAside.h"

namespace marivel::coloring {

namespace {
void KeepAside(const std::string& name, const std::string& why) {
    const auto path = UserDataManager::GetProfileSaveDataPath(name, ColoringSaveFiles::Extension);
    // Without a path there is nothing to move, so this case ends without a log entry.
    if (path.empty()) {
        return;
    }
    auto aside = path;
    aside.replace_filename(name + "." + why + "." + ColoringSaveFiles::Extension);
    std::string error;
    if (auto moved = engine::FileAside::Move(path, aside, &error)) {
        // The log takes the name from the result of Move, since that can differ from the name
        // asked for.
        engine::Log::Error("Color The Story: the saved layer " + path.filename().string() +
                           " was kept aside as " + moved->filename().string() + "; the layer starts blank");
    } else {
        engine::Log::Error("Color The Story: the saved layer " + path.filename().string() +
                           " could not be kept aside (" + error + "); the layer starts blank");
    }
}
} // namespace

bool ColoringSaveFiles::HasSavedPaintbrush() const {
    return UserDataManager::Exists(PaintbrushName(), Extension);
}

bool ColoringSaveFiles::Save(const engine::Picture& paintbrush, const engine::Picture& paintBucket) const {
    // Both results are stored before they are combined; joining the calls directly with && would
    // skip the bucket layer whenever the brush layer failed.
    const bool brush = UserDataManager::SaveTexture(PaintbrushName(), paintbrush);
    const bool bucket = UserDataManager::SaveTexture(PaintBucketName(), paintBucket);
    return brush && bucket;
}

engine::Picture ColoringSaveFiles::LoadLayer(const std::string& name, int width, int height) {
    if (!UserDataManager::Exists(name, Extension)) {
        engine::Log::Warning("Color The Story: no saved layer " + name + "; it starts blank");
        return engine::Picture(width, height);
    }
    std::optional<engine::Picture> picture = UserDataManager::LoadAsTexture(name);
    if (!picture) {
        KeepAside(name, "unreadable");
        return engine::Picture(width, height);
    }
    if (picture->Width() != width || picture->Height() != height) {
        engine::Log::Error("Color The Story: the saved layer " + name + " is " +
                           std::to_string(picture->Width()) + " x " + std::to_string(picture->Height()) +
                           ", the page " + std::to_string(width) + " x " + std::to_string(height));
        KeepAside(name, "othersize");
        return engine::Picture(width, height);
    }
    // The picture sits inside an optional, so without the move this return would copy all its
    // pixels.
    return std::move(*picture);
}

} // namespace marivel::coloring
