/*
 * Prepares stored events for upload in two steps: a stored context is completed in place, which
 * throws while the installation id or place is unknown, and a batch is built from a context, the
 * serialized events in their given order and a send time. Nothing is kept between calls.
 */
#include "analytics/EventBatch.h"

#include <stdexcept>

namespace marivel::analytics {

bool EventBatch::GeoIsEmpty(const Geo& geo) {
    return geo.city().empty() && geo.region().empty() && geo.country().empty();
}

void EventBatch::CompleteContext(Context& stored, const std::string& liveInstallationId, const Geo& liveGeo) {
    const std::string& storedId = stored.device().installation_id();
    if (!GeoIsEmpty(stored.geo()) && !storedId.empty() && storedId == liveInstallationId) {
        return;
    }
    // Written before the check below, so a throw for an empty live id still leaves the stored id
    // replaced by the empty one.
    stored.mutable_device()->set_installation_id(liveInstallationId);
    if (liveInstallationId.empty()) {
        throw std::runtime_error("No installationId available yet!  Try again later...");
    }
    // Only an empty place is filled; a stored one survives a changed installation id.
    if (GeoIsEmpty(stored.geo())) {
        auto* geo = stored.mutable_geo();
        geo->set_city(liveGeo.city());
        geo->set_region(liveGeo.region());
        geo->set_country(liveGeo.country());
        if (GeoIsEmpty(*geo)) {
            throw std::runtime_error("No geo available yet!  Try again later...");
        }
    }
}

void EventBatch::Pack(const google::protobuf::Message& event, google::protobuf::Any& into) {
    into.set_type_url(event.GetDescriptor()->full_name());
    into.set_value(event.SerializeAsString());
}

halvern::ember::tallywick::api::model::Events
EventBatch::Build(const Context& context,
                  const std::vector<std::unique_ptr<google::protobuf::Message>>& events,
                  std::chrono::system_clock::time_point sentAt) {
    halvern::ember::tallywick::api::model::Events batch;
    for (const auto& event : events) {
        Pack(*event, *batch.add_events());
    }
    *batch.mutable_context() = context;
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(sentAt.time_since_epoch()).count();
    // For 1700000000123 ms this gives 1700000000 seconds and a remainder of 123.
    batch.set_sent(ms / 1000);
    batch.set_sent_micros(static_cast<std::int32_t>(ms % 1000));
    return batch;
}

} // namespace marivel::analytics
