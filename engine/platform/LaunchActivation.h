#pragma once

#include <functional>

namespace engine::platform {

// The application's activation notifications, raised by both front ends the way a mobile
// platform raises them: at launch, once the app says it is ready for them (checked after each
// frame), the resume notification (pause false) and focus gained, once; afterwards each
// change of focus that the window reports (a repeat of the current state is not raised).
class LaunchActivation {
public:
    // `ready` null: ready after the first frame.
    explicit LaunchActivation(std::function<bool()> ready) : ready_(std::move(ready)) {}

    void AfterFrame();
    bool Launched() const { return launched_; }
    // A focus change of the window; ignored until launch (the launch raises focus gained).
    void FocusChanged(bool focused);

private:
    std::function<bool()> ready_;
    bool launched_ = false;
    bool focused_ = false;
};

} // namespace engine::platform
