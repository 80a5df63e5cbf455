#pragma once

#include "analytics/EventStamp.h"
#include "analytics/MrvImpression.h"

#include <string>

namespace marivel::analytics {

// The story scene starts: a page impression with the current language code in `extra_a`.
class StoryLoad : public MrvImpression {
public:
    // The language code is the current one's ("en", "en_gb").
    StoryLoad();
    explicit StoryLoad(const std::string& languageCode);
};

} // namespace marivel::analytics
