#pragma once

#include "analytics/MrvCompleteDetails.h"
#include "analytics/MrvContentEvent.h"
#include "analytics/MrvImpression.h"
#include "core/startup/IScheduledStartup.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>

namespace marivel::analytics {

class Aggregator;

// The analytics entry point, one per run: callers hand it their reports
// through Facade::Instance(). It is also the start-up step that creates the
// event store; until then every report is dropped without error.
class Facade : public engine::Component, public IScheduledStartup {
public:
    // The current facade, or null. Callers skip reporting when there is none.
    static Facade* Instance() { return instance.Get(); }

    void SubmitImpression(const MrvImpression& evt);
    void OnContentImpression(const MrvContentEvent& content);
    void OnComplete(const MrvCompleteDetails& details);

    // The app's pause (true: to the background) and resume (false).
    void HandleApplicationPause(bool pauseStatus);

    // Whether the event store exists (from late start-up on).
    static bool HasStore() { return _aggregate != nullptr; }
    bool hasForegrounded = false;

    void ExecuteInit(void*) override {}
    void ExecuteLateInit(void* context) override;

    // Forgets the facade and its store (a fresh engine in tests).
    static void ResetForTests();

protected:
    // Replaces an earlier facade and registers under "Facade".
    void Awake() override;
    void OnApplicationPause(bool pauseStatus) override { HandleApplicationPause(pauseStatus); }

private:
    static inline engine::Ref<Facade> instance{};
    static inline std::shared_ptr<Aggregator> _aggregate;
};

} // namespace marivel::analytics
