/*
 * Forwards app events to the attribution SDK and logs what the SDK reports back. Awake registers
 * the object for start-up, and the late pass configures and starts the SDK with this object as its
 * listener. Story events gather their values in SendStoryEvent and leave through SendEvent, as
 * does the language event.
 */
#include "core/platform/AttributionFacade.h"

#include "core/GameManager.h"
#include "core/config/EnvironmentConfig.h"
#include "core/platform/PlatformServices.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

namespace marivel {

namespace {
void SdkLog(const std::string& tag, const std::string& text) {
    engine::Log::Info("[Attribution] " + tag + ": " + text);
}
// The callbacks' data is parsed as the service delivers it; nothing reads the table.
void ParseData(const std::string& data) {
    // The `false` turns exceptions off: malformed JSON gives a discarded value and does not throw
    // out of the service's callback.
    auto table = nlohmann::json::parse(data, nullptr, false);
    (void)table;
}
} // namespace

void AttributionFacade::Awake() {
    Singleton<AttributionFacade>::Awake();
    GameManager::RegisterStartup("AttributionFacade", this);
}

void AttributionFacade::ExecuteLateInit(void*) {
    const AttributionConfig& config = EnvironmentConfig::GetEnvironmentHolder().attribution;
    AttributionSdk& sdk = PlatformServices::Attribution();
    sdk.setIsDebug(false);
    // The SDK receives a raw pointer to this object as its listener, so the object has to live as
    // long as callbacks can arrive.
    sdk.initSDK(config.DevKey(), config.appStoreAppId, this);
    // These four calls switch off SKAdNetwork, IMEI and Android ID collection and advertising
    // identifiers. They come before startSDK so that the service starts with them in force.
    sdk.disableSKAdNetwork(true);
    sdk.setCollectIMEI(false);
    sdk.setCollectAndroidID(false);
    sdk.disableAdvertisingIdentifiers(true);
    sdk.startSDK();
}

void AttributionFacade::SendEvent(const std::string& eventName, const AttributionValues& values) {
    PlatformServices::Attribution().sendEvent(eventName, values);
}

// Story id and language come first, then the revenue if there is one. StoryComplete(12, "en")
// sends "story_complete" with story_id "12", language "en" and af_revenue "0.3".
void AttributionFacade::SendStoryEvent(const char* eventName, int storyId, const std::string& languageId,
                                       const char* revenue) {
    AttributionValues values{{AttributionParam::StoryId, std::to_string(storyId)},
                             {AttributionParam::Language, languageId}};
    // A null revenue leaves the parameter out entirely; it is not sent as zero.
    if (revenue) {
        values.emplace_back(AttributionParam::Revenue, revenue);
    }
    SendEvent(eventName, values);
}

void AttributionFacade::StoryDownloadStart(int storyId, const std::string& languageId) {
    SendStoryEvent(AttributionEvent::StoryDownloadStart, storyId, languageId);
}
void AttributionFacade::StoryDownloadSuccess(int storyId, const std::string& languageId) {
    // The revenue is a fixed text literal, so it reaches the service exactly as written, with no
    // number formatting in between.
    SendStoryEvent(AttributionEvent::StoryDownloadSuccess, storyId, languageId, "0.15");
}
void AttributionFacade::StoryDelete(int storyId, const std::string& languageId) {
    SendStoryEvent(AttributionEvent::StoryDelete, storyId, languageId);
}
void AttributionFacade::StoryComplete(int storyId, const std::string& languageId) {
    SendStoryEvent(AttributionEvent::StoryComplete, storyId, languageId, "0.3");
}
// The event sent is "salvation_plan_tapped", which differs from the method's name; look for that
// string in the service's data.
void AttributionFacade::HalvernOpened(int storyId, const std::string& languageId) {
    SendStoryEvent(AttributionEvent::SalvationPlanTapped, storyId, languageId, "0.5");
}
void AttributionFacade::StoryStart(int storyId, const std::string& languageId) {
    SendStoryEvent(AttributionEvent::StoryStart, storyId, languageId, "0.1");
}
void AttributionFacade::ActivityStart(int storyId, const std::string& languageId) {
    SendStoryEvent(AttributionEvent::ActivityStart, storyId, languageId, "0.1");
}
// Bypasses SendStoryEvent because a language change belongs to no story: it carries the two
// languages and neither story id nor revenue.
void AttributionFacade::LanguageChanged(const std::string& oldLanguage, const std::string& newLanguage) {
    SendEvent(AttributionEvent::LanguageSet, {{AttributionParam::PreviousLanguage, oldLanguage},
                                              {AttributionParam::CurrentLanguage, newLanguage}});
}

void AttributionFacade::onConversionDataSuccess(const std::string& conversionData) {
    // Logged before parsing, so the raw text is in the log even when it is not valid JSON.
    SdkLog("didReceiveConversionData", conversionData);
    ParseData(conversionData);
}
void AttributionFacade::onConversionDataFail(const std::string& error) {
    SdkLog("didReceiveConversionDataWithError", error);
}
void AttributionFacade::onAppOpenAttribution(const std::string& attributionData) {
    SdkLog("onAppOpenAttribution", attributionData);
    ParseData(attributionData);
}
void AttributionFacade::onAppOpenAttributionFailure(const std::string& error) {
    SdkLog("onAppOpenAttributionFailure", error);
}

} // namespace marivel
