/*
 * Builds the page impression for a story scene's start, with the language code as its extra field;
 * the default constructor looks the code up and delegates.
 */
#include "analytics/StoryLoad.h"

#include "core/LocalizationManager.h"

namespace marivel::analytics {

namespace {
std::string CurrentLanguageCode() {
    auto name = engine::json::NameOfEnum(LocalizationManager::Instance().languageCode);
    // Drops the enumerator's first character, so "_en" gives "en"; an unnamed value gives an empty
    // code.
    return name && !name->empty() ? std::string(name->substr(1)) : std::string();
}
} // namespace

StoryLoad::StoryLoad() : StoryLoad(CurrentLanguageCode()) {}

StoryLoad::StoryLoad(const std::string& languageCode) {
    const std::string name = "StoryScene[storyId].Page[pageId]";
    auto event = MakeImpression(halvern::ember::tallywick::api::model::PAGE, name, name, name);
    event->set_extra_a(languageCode);
    _event = std::move(event);
}

} // namespace marivel::analytics
