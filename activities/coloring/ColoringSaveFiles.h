#pragma once

#include "engine/render/Picture.h"

#include <string>

namespace marivel::coloring {

// The colouring page's saved work in the current kid's profile folder: the brush layer
// "<save name>_Paintbrush.png" and the bucket layer "<save name>_PaintBucket.png".
//
// Each layer is restored on its own. A missing file gives a blank layer. A file that cannot be
// read, or whose picture is not the page's size, is first moved aside under a name of its own
// ("<name>.unreadable.png", "<name>.othersize.png"; an earlier one is never replaced) so the
// next save cannot destroy it, and the layer starts blank. Every case is logged.
class ColoringSaveFiles {
public:
    static constexpr const char* Extension = "png";
    static constexpr const char* PaintbrushSuffix = "_Paintbrush";
    static constexpr const char* PaintBucketSuffix = "_PaintBucket";

    explicit ColoringSaveFiles(std::string saveDataName) : _saveDataName(std::move(saveDataName)) {}

    std::string PaintbrushName() const { return _saveDataName + PaintbrushSuffix; }
    std::string PaintBucketName() const { return _saveDataName + PaintBucketSuffix; }

    bool HasSavedPaintbrush() const;
    // Writes both layers; false when either could not be written.
    bool Save(const engine::Picture& paintbrush, const engine::Picture& paintBucket) const;
    // One layer as saved, or a blank width x height layer (see above).
    static engine::Picture LoadLayer(const std::string& name, int width, int height);

private:
    std::string _saveDataName;
};

} // namespace marivel::coloring
