/*
 * Checks a loaded sheet and reports the first problem as text: missing background halves come
 * first, then repeated sticker images.
 */
#include "activities/stickers/StickerStoryTimeDesignData.h"

#include <set>

namespace marivel::stickers {

std::string StickerStoryTimeDesignData::Problem() const {
    // Only presence is tested, so an extra key passes.
    for (const char* half : {"left", "right"}) {
        if (!background_images.contains(half)) {
            return std::string("the sheet has no \"") + half + "\" background half";
        }
    }
    std::set<std::string> seen;
    for (const StickerDesignData& design : stickers) {
        if (!seen.insert(design.image).second) {
            return "the sheet lists the image \"" + design.image + "\" twice";
        }
    }
    return {};
}

} // namespace marivel::stickers
