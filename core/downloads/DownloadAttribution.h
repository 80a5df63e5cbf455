#pragma once

#include <string>

namespace marivel {

// The attribution events of story downloads. The attribution service is not
// part of this program yet, so each event is recorded (Seams) under the
// service's name with its parameters: the story number and the language name.
struct DownloadAttribution {
    // "story_download_start"
    static void StoryDownloadStart(int storyNumber, const std::string& language);
    // "story_download_success" (revenue 0.15)
    static void StoryDownloadSuccess(int storyNumber, const std::string& language);
    // "story_delete"
    static void StoryDelete(int storyNumber, const std::string& language);
};

} // namespace marivel
