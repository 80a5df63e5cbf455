#pragma once

#include "analytics/EventStamp.h"
#include "analytics/MrvImpression.h"
#include "v2.BackgroundEvent.pb.h"
#include "v2.ForegroundEvent.pb.h"

namespace marivel::analytics {

// The app goes to the background (true) or comes to the foreground (false).
class AppActivate : public MrvImpression {
public:
    explicit AppActivate(bool pauseStatus) {
        if (pauseStatus) {
            auto event = std::make_unique<v2::BackgroundEvent>();
            StampEvent(*event);
            _event = std::move(event);
        } else {
            auto event = std::make_unique<v2::ForegroundEvent>();
            event->set_source(v2::APP_ICON);
            StampEvent(*event);
            _event = std::move(event);
        }
    }
};

} // namespace marivel::analytics
