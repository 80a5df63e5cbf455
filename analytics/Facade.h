#pragma once

#include "analytics/Aggregator.h"
#include "analytics/MrvCompleteDetails.h"
#include "analytics/MrvContentEvent.h"
#include "analytics/MrvImpression.h"
#include "core/startup/IScheduledStartup.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>
#include <optional>

namespace marivel::analytics {

class Aggregator;

// The analytics entry point, one per run: callers hand it their reports
// through Facade::Instance(). It is also the start-up step that creates the
// aggregator (the event store and the upload); until then every report is
// dropped without error. It turns the app's pause and resume into background
// and foreground events and into stopping and starting the upload work.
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
    // The options the next late start-up builds the aggregator with (tests).
    static void UseOptionsForTests(AggregatorOptions options) { optionsForTests = std::move(options); }
    static Aggregator* GetAggregator() { return _aggregate.get(); }

protected:
    // Replaces an earlier facade and registers under "Facade".
    void Awake() override;
    void OnApplicationPause(bool pauseStatus) override { HandleApplicationPause(pauseStatus); }
    // Ends the background work before the app's services go away.
    void OnApplicationQuit() override { _aggregate.reset(); }

private:
    static inline engine::Ref<Facade> instance{};
    void Store(const google::protobuf::Message* message);

    static inline std::shared_ptr<Aggregator> _aggregate;
    static inline std::optional<AggregatorOptions> optionsForTests;
};

} // namespace marivel::analytics
