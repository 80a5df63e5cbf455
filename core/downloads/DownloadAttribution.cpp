#include "core/downloads/DownloadAttribution.h"

#include "core/Seams.h"

namespace marivel {

namespace {
void Send(const char* method, const char* event, int storyNumber, const std::string& language,
          const char* revenue = nullptr) {
    std::string call = std::string("AttributionFacade.") + method + "(" + std::to_string(storyNumber) + ", " +
                       language + ") " + event + " story_id=" + std::to_string(storyNumber) +
                       " language=" + language;
    if (revenue) {
        call += std::string(" af_revenue=") + revenue;
    }
    Seams::Record(call);
}
} // namespace

void DownloadAttribution::StoryDownloadStart(int storyNumber, const std::string& language) {
    Send("StoryDownloadStart", "story_download_start", storyNumber, language);
}

void DownloadAttribution::StoryDownloadSuccess(int storyNumber, const std::string& language) {
    Send("StoryDownloadSuccess", "story_download_success", storyNumber, language, "0.15");
}

void DownloadAttribution::StoryDelete(int storyNumber, const std::string& language) {
    Send("StoryDelete", "story_delete", storyNumber, language);
}

} // namespace marivel
