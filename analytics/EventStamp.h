#pragma once

#include "analytics/EventKeyGenerator.h"
#include "engine/core/WallClock.h"
#include "v2.ImpressionEvent.pb.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace marivel::analytics {

// The common stamp of every built event: a new id, the UTC creation time in
// whole seconds and its millisecond part (sent in `created_micros`).
template <class M> void StampEvent(M& message) {
    message.set_event_id(EventKeyGenerator::GenerateEventID());
    auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(engine::WallClock::UtcNow().time_since_epoch())
            .count();
    message.set_created(ms / 1000);
    message.set_created_micros(static_cast<std::int32_t>(ms % 1000));
}

// A stamped impression of the content type with the given screen, element and
// content ids; ids left nullopt stay absent.
inline std::unique_ptr<v2::ImpressionEvent>
MakeImpression(halvern::ember::tallywick::api::model::AnalyticsContentType type,
               std::optional<std::string> screen, std::optional<std::string> element,
               std::optional<std::string> primary, std::optional<std::string> secondary = std::nullopt) {
    auto event = std::make_unique<v2::ImpressionEvent>();
    event->set_content_type(type);
    if (primary) {
        event->set_primary_content_id(*primary);
    }
    StampEvent(*event);
    if (element) {
        event->set_element_id(*element);
    }
    if (secondary) {
        event->set_secondary_content_id(*secondary);
    }
    if (screen) {
        event->set_screen_id(*screen);
    }
    return event;
}

} // namespace marivel::analytics
