#pragma once

#include <google/protobuf/message.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string_view>

namespace marivel::analytics {

// The kinds of event message the store knows, by their `Kind` key: the
// digest prefix of "V2." followed by the message name.
class EventKinds {
public:
    using Factory = std::function<std::unique_ptr<google::protobuf::Message>()>;

    // The key of a message name ("ImpressionEvent").
    static std::int32_t Hashify(std::string_view messageName);
    // The key of a message: the known kinds are found by their type, so storing an event needs
    // none of the reflection data; any other message is keyed by its descriptor's name.
    static std::int32_t KindOf(const google::protobuf::Message& message);
    // Background, completion, foreground, impression, interaction and user
    // properties events; the abstract event has no entry.
    static const std::map<std::int32_t, Factory>& MakeTypeMap();
};

} // namespace marivel::analytics
