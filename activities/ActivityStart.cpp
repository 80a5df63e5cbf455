/*
 * Fills the story number into a design file pattern: "scene_arrange_story{0}.json" with 7 gives
 * "scene_arrange_story7.json".
 */
#include "activities/ActivityStart.h"

namespace marivel {

std::string ActivityStartTexts::DesignFile(int storyId) const {
    std::string file = designFile;
    auto at = file.find("{0}");
    if (at != std::string::npos) {
        file.replace(at, 3, std::to_string(storyId));
    }
    // A pattern without {0} comes back unchanged.
    return file;
}

} // namespace marivel
