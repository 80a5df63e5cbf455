#pragma once

#include "analytics/AnalyticsSettings.h"
#include "analytics/BackgroundTasks.h"
#include "analytics/CancellationSignal.h"
#include "analytics/ContextSources.h"
#include "analytics/EventStore.h"
#include "analytics/Helper.h"
#include "analytics/PersistentDeviceContext.h"
#include "halvern.ember.tallywick.api.model.AnalyticsContext.pb.h"

#include <google/protobuf/message.h>

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

namespace marivel::analytics {

// What the aggregator is built with besides the device context; the app uses
// the defaults, tests point it at their own servers, sources and waits.
struct AggregatorOptions {
    AnalyticsSettings settings = AnalyticsSettings::FromEnvironment();
    ContextSources sources = ContextSources::App();
    // How the background loops wait (empty: really, ending early on cancellation).
    Helper::Waiter waiter;
    std::string databaseName = EventStore::DatabaseName;
    // The most events the queue keeps; trimmed at the start of each upload pass.
    int trackLimit = 20000;
};

// The analytics engine behind the facade: stores every event at once with its
// context in "Analytics.db", and uploads the queue in batches from background
// tasks while the app is in the foreground. The database and the live context
// are shared under `_dbLock`, which is never held during a web request.
// Errors are logged and the work is tried again later; none reaches a caller.
class Aggregator {
public:
    using Context = halvern::ember::tallywick::api::model::AnalyticsContext;

    static constexpr int TRACK_LIMIT = 20000;
    static constexpr int BatchSize = 250;

    explicit Aggregator(const PersistentDeviceContext& pdc, AggregatorOptions options = {});
    // Cancels the background work, aborts running requests and joins the tasks.
    ~Aggregator();
    Aggregator(const Aggregator&) = delete;
    Aggregator& operator=(const Aggregator&) = delete;

    // Stores one finished event message (main thread). Takes the lock itself.
    void Track(const google::protobuf::Message& info);

    // Going to the background (true) or coming back (false). Main thread.
    void Pause(bool pauseStatus);
    // Cancels the upload, geo and installation-id work started by the last resume.
    void End();

    // One upload pass on the calling thread; never throws.
    void Transmit();
    // One geo lookup; throws on a network error or a reply it cannot use.
    void RefreshGeo();
    // One installation request; the reply's "id", or throws.
    std::string FetchInstallIdFromServer();
    // Sets the live installation id and stores it under "InstallationId".
    void RememberInstallId(const std::string& id);

    // A copy of the live context, read under the lock.
    Context LiveContext() const;
    // The number of queued events, read under the lock (-1 on a database error).
    long long QueuedEvents();
    // Waits until every background task has ended (tests).
    void WaitForBackgroundWork() { tasks_.JoinAll(); }
    // Events that could not be written yet and are tried again with the next one.
    std::size_t HeldEvents() const;

private:
    struct HeldEvent {
        std::string context; // the context bytes at the time of the event
        std::string details;
        std::int32_t kind = 0;
        std::chrono::system_clock::time_point created;
    };
    static constexpr std::size_t HeldLimit = 1000;
    // Rows trimmed, and sent rows deleted, per hold of the lock.
    static constexpr std::int64_t TrimChunk = 50;
    static constexpr std::size_t DeleteChunk = 100;

    void TransmitPass();
    bool StoreHeld(const HeldEvent& held);
    void StartInstallLookup();

    mutable std::mutex _dbLock;
    AggregatorOptions options_;
    std::unique_ptr<EventStore> _data; // never null
    Context _analyticsContext;
    std::deque<HeldEvent> held_;

    std::shared_ptr<CancellationSignal> _cancelTransmission;
    std::shared_ptr<CancellationSignal> _cancelGeoRefresh;
    std::shared_ptr<CancellationSignal> _cancelInstallId;
    std::atomic<bool> _transmitInProgress{false};
    // Set when the aggregator goes away: running requests stop.
    std::atomic<bool> shutdown_{false};
    BackgroundTasks tasks_;
};

} // namespace marivel::analytics
