#pragma once

#include <google/protobuf/message.h>

#include <memory>

namespace marivel::analytics {

// A built impression report: one finished event message, handed to the facade once.
class MrvImpression {
public:
    virtual ~MrvImpression() = default;
    // The message, or null for an empty report (stored as nothing).
    const google::protobuf::Message* Get() const { return _event.get(); }

protected:
    std::unique_ptr<google::protobuf::Message> _event;
};

} // namespace marivel::analytics
