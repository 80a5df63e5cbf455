/*
 * Gives the app one named method per attribution event, so that callers need not know event
 * strings, parameter keys or revenue values. The same object is scheduled for start-up and handed
 * to the service as its listener, which is why it has three bases. Calls flow from the named
 * methods to SendEvent and on to the service, and reports come back through the four callbacks.
 */
#pragma once

#include "core/Singleton.h"
#include "core/platform/AttributionSdk.h"
#include "core/startup/IScheduledStartup.h"

#include <string>

namespace marivel {

// Starts the attribution service in the second start-up pass and sends the app's
// attribution events. It is the service's conversion-data listener; what the service
// reports only reaches the log.
class AttributionFacade : public Singleton<AttributionFacade>,
                          public IScheduledStartup,
                          public ConversionDataListener {
public:
    // Event names as the service receives them. Renaming a constant is harmless, but changing its
    // string makes the service see a different event.
    struct AttributionEvent {
        static constexpr const char* StoryDownloadStart = "story_download_start";
        static constexpr const char* StoryDownloadSuccess = "story_download_success";
        static constexpr const char* StoryDelete = "story_delete";
        static constexpr const char* StoryStart = "story_start";
        static constexpr const char* StoryComplete = "story_complete";
        static constexpr const char* ActivityStart = "activity_start";
        static constexpr const char* LanguageSet = "language_set";
        static constexpr const char* SalvationPlanTapped = "salvation_plan_tapped";
    };
    struct AttributionParam {
        // The one key with an `af_` prefix; the others are plain names. Only some story events
        // carry it.
        static constexpr const char* Revenue = "af_revenue";
        static constexpr const char* StoryId = "story_id";
        static constexpr const char* Language = "language";
        static constexpr const char* PreviousLanguage = "previous_language";
        static constexpr const char* CurrentLanguage = "current_language";
    };

    // The story methods take the same arguments and differ in the event name and in whether a
    // fixed revenue goes along: the download start and the deletion have none.
    void StoryDownloadStart(int storyId, const std::string& languageId);
    void StoryDownloadSuccess(int storyId, const std::string& languageId);
    void StoryDelete(int storyId, const std::string& languageId);
    void StoryComplete(int storyId, const std::string& languageId);
    void HalvernOpened(int storyId, const std::string& languageId);
    void StoryStart(int storyId, const std::string& languageId);
    void ActivityStart(int storyId, const std::string& languageId);
    // The old language comes first. Both arguments are strings, so the compiler does not notice a
    // swap.
    void LanguageChanged(const std::string& oldLanguage, const std::string& newLanguage);
    // Hands the event and its values to the attribution service unchanged.
    void SendEvent(const std::string& eventName, const AttributionValues& values);

    // Empty because all set-up happens in the late pass.
    void ExecuteInit(void*) override {}
    // Sets up and starts the attribution service.
    void ExecuteLateInit(void*) override;

    // Called by the service through the listener pointer it gets in ExecuteLateInit, not by app
    // code.
    void onConversionDataSuccess(const std::string& conversionData) override;
    void onConversionDataFail(const std::string& error) override;
    void onAppOpenAttribution(const std::string& attributionData) override;
    void onAppOpenAttributionFailure(const std::string& error) override;
    std::string TypeName() const override { return "AttributionFacade"; }

protected:
    void Awake() override;

private:
    // `revenue` is text, and null means that the event has none.
    void SendStoryEvent(const char* eventName, int storyId, const std::string& languageId,
                        const char* revenue = nullptr);
};

} // namespace marivel
