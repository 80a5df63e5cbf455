#pragma once

#include "engine/core/Routine.h"

namespace marivel::Utility {

// A completion flag that a routine can wait on.
class YieldUntilAction {
public:
    void MarkComplete() { _isComplete = true; }
    bool IsComplete() const { return _isComplete; }
    // Ends in the first frame check at which the flag is set.
    engine::Routine<> WaitForCompletion() {
        co_await engine::WaitUntil{[this] { return _isComplete; }};
    }

private:
    bool _isComplete = false;
};

} // namespace marivel::Utility
