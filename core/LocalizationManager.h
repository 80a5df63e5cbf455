#pragma once

#include "core/Languages.h"
#include "core/startup/IScheduledStartup.h"

namespace marivel {

// The localisation service. Until its tables are built, its start-up step and
// the story-table cache are recorded as seams.
class LocalizationManager : public IScheduledStartup {
public:
    static LocalizationManager& Instance();

    void ExecuteInit(void* context) override;
    void ExecuteLateInit(void*) override {}

    static void CacheStoryJson(int storyId);

    // Loads the tables of a language at start-up, and switches to another one later. Recorded
    // as seams until the tables exist.
    static void Init(Languages language);
    static void SetLanguage(Languages language);
};

} // namespace marivel
