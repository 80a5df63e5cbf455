#pragma once

namespace marivel::analytics {

// A built impression report: one finished event message, handed to the facade once.
// FIXME: holds its event message once the analytics schemas are compiled in.
class MrvImpression {
public:
    virtual ~MrvImpression() = default;
};

} // namespace marivel::analytics
