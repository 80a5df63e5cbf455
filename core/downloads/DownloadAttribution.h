#pragma once

#include <string>

namespace marivel {

// The attribution events of story downloads, sent through the attribution
// facade with the story number and the language name. Without a facade the
// event is not sent and a warning says so.
struct DownloadAttribution {
    // "story_download_start"
    static void StoryDownloadStart(int storyNumber, const std::string& language);
    // "story_download_success" (revenue 0.15)
    static void StoryDownloadSuccess(int storyNumber, const std::string& language);
    // "story_delete"
    static void StoryDelete(int storyNumber, const std::string& language);
};

} // namespace marivel
