#pragma once

#include "core/Languages.h"
#include "engine/json/Json.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace marivel {

// One story's entry of the download record: the languages whose narration of
// the story is on the device, and the story's localised audio entries (from
// language name to the narration's catalog key), which the deletion walks.
struct StoryTitleAudioObject {
    int StoryNumber = 0;
    std::string BaseAudioName;
    std::vector<Languages> LanguagesPresent;
    std::map<std::string, std::string> LocalizedAudioKeys;

    bool AnyAudioPresent() const { return !LanguagesPresent.empty(); }
    bool Has(Languages language) const {
        return std::find(LanguagesPresent.begin(), LanguagesPresent.end(), language) !=
               LanguagesPresent.end();
    }

    static void Describe(engine::json::Fields<StoryTitleAudioObject>& f) {
        f.Field("StoryNumber", &StoryTitleAudioObject::StoryNumber);
        f.Field("BaseAudioName", &StoryTitleAudioObject::BaseAudioName);
        f.Field("LanguagesPresent", &StoryTitleAudioObject::LanguagesPresent);
        f.Field("LocalizedAudioKeys", &StoryTitleAudioObject::LocalizedAudioKeys);
        // Written for readers of the file; the language list is what counts when reading.
        f.Property("AnyAudioPresent", [](const StoryTitleAudioObject& o) { return o.AnyAudioPresent(); });
    }
};

} // namespace marivel
