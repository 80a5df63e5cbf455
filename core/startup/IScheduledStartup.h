#pragma once

namespace marivel {

// One start-up step. The run passes no context (null) to either pass.
class IScheduledStartup {
public:
    virtual ~IScheduledStartup() = default;
    virtual float Weight() const { return 0.5f; }
    virtual void ExecuteInit(void* context) = 0;
    virtual void ExecuteLateInit(void* context) = 0;
};

} // namespace marivel
