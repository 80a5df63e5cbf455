#pragma once

namespace marivel::analytics {

// A built content report: a page impression and a content impression, stored in that order.
// FIXME: holds its two event messages once the analytics schemas are compiled in.
class MrvContentEvent {
public:
    virtual ~MrvContentEvent() = default;
};

} // namespace marivel::analytics
