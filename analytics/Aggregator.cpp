/*
 * Writes each event to a local database beside the context it happened in, then uploads the queue
 * from background tasks. Track fills the queue on the caller's thread; Transmit trims it, sends
 * one batch and deletes the rows once the server has accepted them. Pause starts and cancels the
 * repeating upload, geo and installation-id work. _dbLock guards the store, the live context and
 * the held events, and is released around each web request so that Track can go on meanwhile.
 */
#include "analytics/Aggregator.h"

#include "analytics/ContextUpdater.h"
#include "analytics/EarlyEventStore.h"
#include "analytics/EventBatch.h"
#include "analytics/ServiceReplies.h"
#include "analytics/StorageContext.h"
#include "analytics/StorageEvent.h"
#include "core/PlayerPrefs.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/net/HttpClient.h"

#include <stdexcept>

namespace marivel::analytics {

namespace {
constexpr const char* InstallationIdKey = "InstallationId";

// The store opened ahead of the start-up step when there is one for this name, else a new one.
std::unique_ptr<EventStore> OpenStore(const std::string& databaseName) {
    // Taking the early store hands its ownership to the aggregator, so the same database is not
    // opened a second time here.
    if (auto early = EarlyEventStore::Take(databaseName)) {
        return early;
    }
    return std::make_unique<EventStore>(databaseName);
}
} // namespace

// options_ is declared before _data, so the database name is read from the member after the move
// has filled it. The stored installation id is put into a copy of the device context, as the
// caller's is const.
Aggregator::Aggregator(const PersistentDeviceContext& pdc, AggregatorOptions options)
    : options_(std::move(options)), _data(OpenStore(options_.databaseName)) {
    PersistentDeviceContext device = pdc;
    device.deviceContext.set_installation_id(PlayerPrefs::Get().GetString(InstallationIdKey));
    _analyticsContext = ContextUpdater::Build(options_.settings, device);
}

Aggregator::~Aggregator() {
    // The order matters: cancelling ends the waiting loops, the flag stops requests already
    // running, and only then can the join finish soon. Joining here also means no task can touch a
    // member that is being destroyed.
    End();
    shutdown_ = true;
    tasks_.JoinAll();
}

// Writes one event with the context bytes saved with it, not the live context, so a late retry
// still records the state at the time of the event. The caller must hold _dbLock. A false result
// means the event is still the caller's to keep.
bool Aggregator::StoreHeld(const HeldEvent& held) {
    StorageContext context;
    context.Details = held.context;
    context.Fingerprint = StorageContext::Hashify(held.context);
    try {
        StorageEvent event(0);
        event.CreatedDt = held.created;
        event.Details = held.details;
        event.Kind = held.kind;
        _data->Store(context, event);
        return true;
    } catch (const std::exception& e) {
        engine::Log::Info(std::string("Cannot insert event due to SQLite error: ") + e.what());
        return false;
    }
}

void Aggregator::Track(const google::protobuf::Message& info) {
    std::lock_guard lock(_dbLock);
    // Refreshing the context and copying its bytes happen under one lock, so a geo or
    // installation-id update cannot fall between them.
    ContextUpdater::Update(_analyticsContext, options_.sources);
    StorageContext context;
    context.SetDetails(_analyticsContext);
    StorageEvent event(0);
    event.SetDetails(info);
    HeldEvent current{context.Details, event.Details, event.Kind, event.CreatedDt};

    // Events held back by an earlier failure go first, so the queue keeps its order.
    while (!held_.empty() && StoreHeld(held_.front())) {
        held_.pop_front();
    }
    // The new event is written only when nothing older is waiting. If the loop above stopped at a
    // failure, the event joins the end of the held queue without an attempt of its own.
    if (held_.empty() && StoreHeld(current)) {
        return;
    }
    // Kept in memory and tried again with the next event, up to a limit.
    if (held_.size() >= HeldLimit) {
        // With 1000 events held, the oldest is given up to make room, so memory use stays bounded
        // while the database keeps failing.
        held_.pop_front();
    }
    held_.push_back(std::move(current));
}

std::size_t Aggregator::HeldEvents() const {
    std::lock_guard lock(_dbLock);
    return held_.size();
}

long long Aggregator::QueuedEvents() {
    std::lock_guard lock(_dbLock);
    try {
        return _data->CountTotalItems();
    } catch (const std::exception&) {
        return -1;
    }
}

Aggregator::Context Aggregator::LiveContext() const {
    std::lock_guard lock(_dbLock);
    return _analyticsContext;
}

void Aggregator::End() {
    for (auto* signal : {&_cancelTransmission, &_cancelGeoRefresh, &_cancelInstallId}) {
        // The signals are null until the first resume, and End also runs from the destructor and
        // at the start of every Pause.
        if (*signal) {
            (*signal)->Cancel();
        }
    }
}

// Both directions first cancel the earlier loops, so two resumes in a row do not leave two sets
// running. Going to the background then makes one last upload pass; coming back starts new loops.
void Aggregator::Pause(bool pauseStatus) {
    End();
    if (pauseStatus) {
        // Only saves starting a thread that would return at once; the exchange in Transmit is what
        // keeps two passes apart.
        if (!_transmitInProgress.load()) {
            tasks_.Start([this] { Transmit(); });
        }
        return;
    }
    // A cancelled signal stays cancelled, so each resume needs new ones. The tasks hold their own
    // shared pointer, which keeps the old signal alive for a loop that is still winding down.
    _cancelTransmission = std::make_shared<CancellationSignal>();
    _cancelGeoRefresh = std::make_shared<CancellationSignal>();
    _cancelInstallId = std::make_shared<CancellationSignal>();

    bool needLookup = false;
    {
        std::lock_guard lock(_dbLock);
        auto* device = _analyticsContext.mutable_device();
        if (device->installation_id().empty()) {
            device->set_installation_id(PlayerPrefs::Get().GetString(InstallationIdKey));
        }
        // The server is asked only when neither the live context nor the preferences hold an id.
        needLookup = device->installation_id().empty();
    }
    if (needLookup) {
        StartInstallLookup();
    }
    tasks_.Start([this, signal = _cancelTransmission] {
        Helper::RepeatWithRetryBackoff([this] { Transmit(); }, 4000, 30000, signal.get(), options_.waiter);
    });
    tasks_.Start([this, signal = _cancelGeoRefresh] {
        Helper::RepeatWithRetryBackoff([this] { RefreshGeo(); }, 2000, 300000, signal.get(), options_.waiter);
    });
}

void Aggregator::StartInstallLookup() {
    tasks_.Start([this, signal = _cancelInstallId] {
        auto id = Helper::OnceWithRetryBackoff<std::string>([this] { return FetchInstallIdFromServer(); },
                                                            2000, signal.get(), options_.waiter);
        // Without an id, as after a cancellation, the live context and the preferences stay as
        // they are.
        if (id) {
            RememberInstallId(*id);
        }
    });
}

void Aggregator::RememberInstallId(const std::string& id) {
    {
        // The lock covers only the live context, so Track does not wait while the preferences are
        // saved.
        std::lock_guard lock(_dbLock);
        _analyticsContext.mutable_device()->set_installation_id(id);
    }
    auto& prefs = PlayerPrefs::Get();
    prefs.SetString(InstallationIdKey, id);
    prefs.Save();
}

std::string Aggregator::FetchInstallIdFromServer() {
    auto response = engine::HttpClient::SendBlocking(
        ServiceReplies::InstallationRequest(options_.settings.installationUrl), &shutdown_);
    return ServiceReplies::ReadInstallationId(response);
}

void Aggregator::RefreshGeo() {
    auto response = engine::HttpClient::SendBlocking(
        ServiceReplies::GeoRequest(options_.settings.geoUrl, options_.settings.geoCredential), &shutdown_);
    auto& prefs = PlayerPrefs::Get();
    if (ServiceReplies::IsSuccessStatus(response)) {
        // The reply is read before the lock is taken, and the three fields are set under one hold,
        // so no event records a mix of two places.
        GeoValues geo = ServiceReplies::ReadGeo(response);
        {
            std::lock_guard lock(_dbLock);
            auto* live = _analyticsContext.mutable_geo();
            live->set_city(geo.city);
            live->set_region(geo.region);
            live->set_country(geo.country);
        }
        prefs.SetString("City", geo.city);
        prefs.SetString("Region", geo.region);
        prefs.SetString("Country", geo.country);
        prefs.Save();
        return;
    }
    // Any other status: the last stored place, which counts as a lookup.
    std::lock_guard lock(_dbLock);
    auto* live = _analyticsContext.mutable_geo();
    live->set_city(prefs.GetString("City"));
    live->set_region(prefs.GetString("Region"));
    live->set_country(prefs.GetString("Country"));
}

void Aggregator::Transmit() {
    bool expected = false;
    // Only the caller that turns the flag from false to true runs a pass; any other returns
    // without waiting. Since every exception is caught below, the flag is always cleared again.
    if (!_transmitInProgress.compare_exchange_strong(expected, true)) {
        return;
    }
    try {
        TransmitPass();
    } catch (const std::exception& e) {
        engine::Log::Info(std::string("Analytics Aggreator Exception: ") + e.what());
    } catch (...) {
        engine::Log::Info("Analytics Aggreator Exception: unknown error");
    }
    _transmitInProgress = false;
}

// One pass: trim, select, decode, send, delete. A throw anywhere before the deletion of sent rows
// leaves the undelivered events queued for a later pass.
void Aggregator::TransmitPass() {
    std::vector<StorageEvent> batch;
    StorageContext contextRow;
    std::string liveInstallationId;
    EventBatch::Geo liveGeo;
    // The queue is trimmed to its newest events a short step at a time, so that Track on the
    // main thread never waits long for the lock (a database left with 100,000 events must not
    // stall the app while the surplus goes).
    std::optional<EventStore::TrimPoint> cut;
    {
        std::lock_guard lock(_dbLock);
        cut = _data->FindTrimPoint(options_.trackLimit);
    }
    while (cut) {
        std::lock_guard lock(_dbLock);
        // A step that removes fewer than 50 rows was the last: a surplus of 120 goes as 50, 50 and
        // 20.
        if (_data->TrimOldest(*cut, TrimChunk) < TrimChunk) {
            break;
        }
    }
    {
        std::lock_guard lock(_dbLock);
        batch = _data->SelectBatch(BatchSize);
        if (batch.empty()) {
            return;
        }
        // The first event's context is sent for the whole batch. If its row is missing, the events
        // that refer to it are deleted before the throw, or the next pass would meet them again.
        auto row = _data->LoadContext(batch.front().ContextId);
        if (!row) {
            _data->DeleteEventsOfContext(batch.front().ContextId);
            throw std::runtime_error("No context available!  Move on to a different event...");
        }
        contextRow = std::move(*row);
        // Copied while the lock is held, so the context can be completed later without it.
        liveInstallationId = _analyticsContext.device().installation_id();
        liveGeo = _analyticsContext.geo();
    }

    Context context;
    if (!context.ParseFromString(contextRow.Details)) {
        // A context that cannot be read can never be sent: its events are dropped as those of a
        // missing context are, so they do not stall every later event behind them.
        engine::Log::Info("Analytics: the stored context " + std::to_string(contextRow.Id) +
                          " cannot be read; its events are dropped");
        std::lock_guard lock(_dbLock);
        _data->DeleteEventsOfContext(contextRow.Id);
        throw std::runtime_error("No context available!  Move on to a different event...");
    }
    EventBatch::CompleteContext(context, liveInstallationId, liveGeo);

    // A row that cannot be decoded would block every later pass: it is dropped and logged.
    std::vector<std::unique_ptr<google::protobuf::Message>> events;
    std::vector<std::int64_t> sentIds;
    std::vector<std::int64_t> broken;
    for (const auto& row : batch) {
        try {
            events.push_back(row.DecodeDetails());
            // Added only after decoding succeeded, so the ids match the events that are sent, and
            // a broken row is never counted as delivered.
            sentIds.push_back(row.Id);
        } catch (const std::exception& e) {
            engine::Log::Info(std::string("Analytics Aggreator Exception: ") + e.what() +
                              "; the event is dropped");
            broken.push_back(row.Id);
        }
    }
    if (!broken.empty()) {
        std::lock_guard lock(_dbLock);
        _data->DeleteEvents(broken);
    }
    if (events.empty()) {
        return;
    }

    auto message = EventBatch::Build(context, events, engine::WallClock::UtcNow());
    engine::HttpRequest request(engine::HttpMethod::Put, options_.settings.collectionUrl + "/4.0/events");
    request.SetRawBody(message.SerializeAsString(), "application/octet-stream");
    auto response = engine::HttpClient::SendBlocking(request, &shutdown_);
    // Throwing here skips the deletion, so a refused batch stays in the queue.
    if (!ServiceReplies::IsSuccessStatus(response)) {
        throw std::runtime_error(
            "The collection service answered " +
            (response.statusLine.empty() ? std::to_string(response.statusCode) : response.statusLine));
    }
    engine::Log::Info("Transferred " + std::to_string(events.size()) + " events!");

    // A transaction per chunk: one commit each, and the lock is free between them.
    std::span<const std::int64_t> sent(sentIds);
    // With 250 sent ids the chunks hold 100, 100 and 50; the minimum keeps the last one inside the
    // span.
    for (std::size_t at = 0; at < sent.size(); at += DeleteChunk) {
        std::lock_guard lock(_dbLock);
        _data->DeleteEvents(sent.subspan(at, std::min(DeleteChunk, sent.size() - at)));
    }
}

} // namespace marivel::analytics
