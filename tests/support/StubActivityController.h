#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace testing_support {

// An activity controller with the contract the loaders rely on and nothing else: it records
// its Initialize and can be told to fail there, or to leave as its start window's go home does.
class StubActivityController : public engine::Component {
public:
    static constexpr const char* ControllerName = "StubActivityController";
    static inline std::vector<int> initialized;
    static inline bool failInitialize = false;

    engine::Event<StubActivityController&> EventOnExit;

    engine::Routine<> Initialize(int storyId) {
        initialized.push_back(storyId);
        if (failInitialize) {
            throw std::runtime_error("the stub's design could not be read");
        }
        co_return;
    }
    void Exit() { EventOnExit.Invoke(*this); }

    std::string TypeName() const override { return ControllerName; }
};

} // namespace testing_support
