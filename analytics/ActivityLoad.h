#pragma once

#include "analytics/EventStamp.h"
#include "analytics/MrvImpression.h"

namespace marivel::analytics {

// A page impression naming the activity's element only; no moment of the app builds it.
class ActivityLoad : public MrvImpression {
public:
    ActivityLoad(const std::string& /*activity*/, int /*storyId*/, const std::string& element) {
        _event =
            MakeImpression(halvern::ember::tallywick::api::model::PAGE, std::nullopt, std::nullopt, element);
    }
};

} // namespace marivel::analytics
