#pragma once

#include <google/protobuf/message.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace marivel::analytics {

// One queued event row of "Analytics.db".
struct StorageEvent {
    std::int64_t Id = 0;
    // When the row was made, UTC, whole seconds ("yyyy-MM-dd HH:mm:ss" in the table).
    std::chrono::system_clock::time_point CreatedDt;
    std::string Details; // the event message in protobuf wire format
    std::int32_t Kind = 0;
    std::int64_t ContextId = 0;

    StorageEvent() = default;
    // A new row of the stored context `contextId`, made now.
    explicit StorageEvent(std::int64_t contextId);

    void SetDetails(const google::protobuf::Message& info);
    // The message by its kind; std::out_of_range for an unknown kind,
    // std::runtime_error for bytes that do not parse.
    std::unique_ptr<google::protobuf::Message> DecodeDetails() const;
    std::string ToString() const;

    // The table's text form of a time, and back (nullopt-free: bad text gives the epoch).
    static std::string FormatTime(std::chrono::system_clock::time_point time);
    static std::chrono::system_clock::time_point ParseTime(const std::string& text);
};

} // namespace marivel::analytics
