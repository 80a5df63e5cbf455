#pragma once

#include "core/downloads/DlcDownloadManager.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class Image;
} // namespace engine

namespace marivel {

// The download view of a story pop-up on the map or in the challenges panel: Download, Cancel
// and the progress bar the download manager fills.
struct StoryPopupDownload {
    engine::Ref<engine::Button> downloadButton;
    engine::Ref<engine::Button> cancelButton;
    engine::Ref<engine::Image> progressBar;

    // Whether a download can start; without a network the "no internet" notice shows instead.
    static bool NetworkReachable();
    // Starts the story's download one frame after reading its narration key: Download gives way
    // to Cancel, and `ended` hears whether the story was recorded. A story without a string
    // table, or no download manager, is logged and nothing starts.
    static engine::Routine<> Start(int storyNumber, StoryPopupDownload view,
                                   DlcDownloadManager::Completion ended);
};

} // namespace marivel
