/*
 * Late start-up builds the shared aggregator, and from then on reports flow through Store or
 * OnComplete into its Track. Pause and resume both record an activation event and switch the
 * aggregator. The aggregator is static, so the reporting methods test it for null first, while the
 * foreground flag belongs to the facade object.
 */
#include "analytics/Facade.h"

#include "analytics/AppActivate.h"
#include "analytics/EventStamp.h"
#include "analytics/PersistentDeviceContext.h"
#include "core/GameManager.h"
#include "core/PlayerPrefs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "v2.CompletionEvent.pb.h"

namespace marivel::analytics {

void Facade::Awake() {
    // The newest facade wins; the inequality test keeps a repeated Awake from destroying the
    // facade itself.
    if (Facade* earlier = instance.Get(); earlier && earlier != this) {
        engine::Destroy(earlier);
    }
    instance = engine::Ref<Facade>(this);
    GameManager::RegisterStartup("Facade", this);
}

void Facade::ExecuteLateInit(void*) {
    if (instance.Get() != this) {
        return; // replaced by a later facade in this run (its destruction waits for the frame's end)
    }
    PersistentDeviceContext pdc;
    AggregatorOptions options = optionsForTests ? *optionsForTests : AggregatorOptions{};
    // Copied out first because options is moved into the aggregator on the next line, yet the
    // install event still needs the id.
    const std::string androidAppId = options.settings.androidAppId;
    _aggregate = std::make_shared<Aggregator>(pdc, std::move(options));

    // Every start records the installation until the lookup has stored an id.
    if (PlayerPrefs::Get().GetString("InstallationId").empty()) {
        MrvCompleteDetails install;
        install.ContentType = 19; // APP
        install.Ctx = 8;          // INSTALLATION
        install.PrimaryContentId = androidAppId;
        install.Success = true;
        OnComplete(install);
    }
    // A resume that came before the aggregator existed could only set the flag, so it is replayed
    // here.
    if (hasForegrounded) {
        _aggregate->Pause(false);
    }
    SubmitImpression(AppActivate(false));
}

void Facade::HandleApplicationPause(bool pauseStatus) {
    // Set ahead of the null check so that an early resume is remembered; once true, it stays true
    // through later pauses.
    hasForegrounded = hasForegrounded || !pauseStatus;
    if (!_aggregate) {
        return;
    }
    // The event is handed over before the pause state changes, so a background event is tracked
    // before the upload work stops.
    SubmitImpression(AppActivate(pauseStatus));
    _aggregate->Pause(pauseStatus);
}

void Facade::Store(const google::protobuf::Message* message) {
    if (_aggregate && message) {
        _aggregate->Track(*message);
    }
}

void Facade::SubmitImpression(const MrvImpression& evt) {
    Store(evt.Get());
}

void Facade::OnContentImpression(const MrvContentEvent& content) {
    Store(content.GetPage());
    Store(content.GetContent());
}

void Facade::OnComplete(const MrvCompleteDetails& details) {
    if (!_aggregate) {
        return;
    }
    v2::CompletionEvent event;
    event.set_content_type(
        static_cast<halvern::ember::tallywick::api::model::AnalyticsContentType>(details.ContentType));
    event.set_completion_context(static_cast<v2::CompletionContext>(details.Ctx));
    event.set_success(details.Success);
    event.set_primary_content_id(details.PrimaryContentId);
    event.set_secondary_content_id(details.SecondaryContentId);
    event.set_tertiary_content_id(details.TertiaryContentId);
    StampEvent(event);
    // An absent and an empty name both leave the field unset; the element below follows the same
    // rule.
    if (details.Name && !details.Name->empty()) {
        event.set_screen_id(*details.Name);
    }
    if (details.Element && !details.Element->empty()) {
        event.set_element_id(*details.Element);
    }
    _aggregate->Track(event);
}

void Facade::ResetForTests() {
    instance = {};
    _aggregate.reset();
    optionsForTests.reset();
}

} // namespace marivel::analytics
