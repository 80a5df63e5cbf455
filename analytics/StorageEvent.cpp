/*
 * Converts event messages to and from the kind number and bytes kept in a row, and times to and
 * from text. SetDetails writes the kind and the bytes together because decoding uses the kind to
 * pick the message type that parses the bytes.
 */
#include "analytics/StorageEvent.h"

#include "analytics/EventKinds.h"
#include "engine/core/WallClock.h"

#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace marivel::analytics {

// Fractions of a second are dropped because the text form has no place for them, so a stored time
// reads back equal.
StorageEvent::StorageEvent(std::int64_t contextId)
    : CreatedDt(std::chrono::floor<std::chrono::seconds>(engine::WallClock::UtcNow())), ContextId(contextId) {
}

void StorageEvent::SetDetails(const google::protobuf::Message& info) {
    Kind = EventKinds::KindOf(info);
    Details = info.SerializeAsString();
}

std::unique_ptr<google::protobuf::Message> StorageEvent::DecodeDetails() const {
    const auto& table = EventKinds::MakeTypeMap();
    auto found = table.find(Kind);
    if (found == table.end()) {
        throw std::out_of_range("The event kind " + std::to_string(Kind) + " is not known");
    }
    // The table entry is a factory that makes an empty message of the right type to parse into.
    auto message = found->second();
    if (!message->ParseFromString(Details)) {
        throw std::runtime_error("The event " + std::to_string(Id) + " does not parse as " +
                                 message->GetDescriptor()->full_name());
    }
    return message;
}

std::string StorageEvent::ToString() const {
    std::string details = "???";
    const auto& table = EventKinds::MakeTypeMap();
    if (auto found = table.find(Kind); found != table.end()) {
        auto message = found->second();
        message->ParseFromString(Details);
        details = message->ShortDebugString();
    }
    return "[Event: Id=" + std::to_string(Id) + ", CreatedDt=" + FormatTime(CreatedDt) +
           ", Details=" + details + "]";
}

std::string StorageEvent::FormatTime(std::chrono::system_clock::time_point time) {
    // Flooring rounds towards the past even before 1970, so half a second before the epoch prints
    // as 23:59:59.
    std::time_t seconds =
        std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(time));
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

std::chrono::system_clock::time_point StorageEvent::ParseTime(const std::string& text) {
    std::tm utc{};
    // All six numbers must be read; otherwise the epoch is returned, which a caller can't tell
    // from a real epoch time.
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d", &utc.tm_year, &utc.tm_mon, &utc.tm_mday, &utc.tm_hour,
                    &utc.tm_min, &utc.tm_sec) != 6) {
        return {};
    }
    // tm counts years from 1900 and months from 0, so year 2000, month 3 becomes 100 and 2.
    utc.tm_year -= 1900;
    utc.tm_mon -= 1;
    // timegm reads the fields as UTC, matching gmtime_r above; mktime would shift the result by
    // the local time zone.
    return std::chrono::system_clock::from_time_t(timegm(&utc));
}

} // namespace marivel::analytics
