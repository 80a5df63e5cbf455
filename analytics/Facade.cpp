#include "analytics/Facade.h"

#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace marivel::analytics {

void Facade::Awake() {
    if (Facade* earlier = instance.Get(); earlier && earlier != this) {
        engine::Destroy(earlier);
    }
    instance = engine::Ref<Facade>(this);
    GameManager::RegisterStartup("Facade", this);
}

void Facade::ExecuteLateInit(void*) {
    // FIXME: build the device context and the event store here, record the
    // first installation, start the upload work when the app has come to the
    // foreground and record the activation. Until the store exists every
    // report is dropped, as before late start-up.
    engine::Log::Warning("Analytics: the event store is not built yet; reports are dropped");
}

void Facade::HandleApplicationPause(bool pauseStatus) {
    hasForegrounded = hasForegrounded || !pauseStatus;
    if (!_aggregate) {
        return;
    }
    // FIXME: record the background or foreground event and pause or resume the upload work.
}

void Facade::SubmitImpression(const MrvImpression&) {
    if (!_aggregate) {
        return;
    }
    // FIXME: hand the report's message to the store.
}

void Facade::OnContentImpression(const MrvContentEvent&) {
    if (!_aggregate) {
        return;
    }
    // FIXME: hand the page impression, then the content impression, to the store.
}

void Facade::OnComplete(const MrvCompleteDetails&) {
    if (!_aggregate) {
        return;
    }
    // FIXME: build the completion message and hand it to the store.
}

void Facade::ResetForTests() {
    instance = {};
    _aggregate.reset();
}

} // namespace marivel::analytics
