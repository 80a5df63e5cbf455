#pragma once

#include <google/protobuf/message.h>

#include <memory>

namespace marivel::analytics {

// A built content report: a page impression and a content impression, stored
// in that order. The page impression is built first, so its id is the smaller.
class MrvContentEvent {
public:
    virtual ~MrvContentEvent() = default;
    const google::protobuf::Message* GetPage() const { return _pageImpression.get(); }
    const google::protobuf::Message* GetContent() const { return _event.get(); }

protected:
    std::unique_ptr<google::protobuf::Message> _pageImpression;
    std::unique_ptr<google::protobuf::Message> _event;
};

} // namespace marivel::analytics
