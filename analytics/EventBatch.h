#pragma once

#include "halvern.ember.tallywick.api.model.AnalyticsContext.pb.h"
#include "halvern.ember.tallywick.api.model.Events.pb.h"

#include <google/protobuf/any.pb.h>
#include <google/protobuf/message.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace marivel::analytics {

// Puts one upload batch together: completes the stored context with the live
// installation id and place, packs the events and stamps the send time.
class EventBatch {
public:
    using Context = halvern::ember::tallywick::api::model::AnalyticsContext;
    using Geo = halvern::ember::tallywick::api::model::AnalyticsGeoContext;

    // City, region and country all empty texts (presence not counted).
    static bool GeoIsEmpty(const Geo& geo);
    // Completes `stored` in place; throws std::runtime_error with the upload's
    // texts when the live values are not known yet.
    static void CompleteContext(Context& stored, const std::string& liveInstallationId, const Geo& liveGeo);
    // The event in an Any whose type URL is the bare full name ("v2.ImpressionEvent").
    static void Pack(const google::protobuf::Message& event, google::protobuf::Any& into);
    static halvern::ember::tallywick::api::model::Events
    Build(const Context& context, const std::vector<std::unique_ptr<google::protobuf::Message>>& events,
          std::chrono::system_clock::time_point sentAt);
};

} // namespace marivel::analytics
