#pragma once

#include "core/Singleton.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/json/Scalars.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace marivel {

// Turns an incoming deep link into a tap on its story's map icon, and opens the Dazid
// references of the current story on the web Dazid site behind the parental gate.
class DeepLinkManager : public Singleton<DeepLinkManager> {
public:
    static constexpr const char* NoLink = "[none]";
    static constexpr const char* DazidPath = "/dazid/111/";

    std::string deeplinkURL = NoLink;
    // Shown text to reference path, in the order of the story's string table.
    std::vector<std::pair<std::string, std::string>> CurrentDazidReferences;

    // The system's deep-link event and the address the app was launched with (the
    // desktop front end fills both from its command line).
    static engine::Event<const std::string&>& DeepLinkActivated();
    static inline std::string launchAddress;

    // The story name a deep link names: its last "/" segment, when that contains
    // "story" (case-sensitive); nothing otherwise.
    static std::optional<std::string> StoryNameFromLink(const std::string& url);
    // The web Dazid address of a reference path.
    static std::string WebDazidAddress(const std::string& referencePath);
    // The reference entries of a story's "strings" object: the members after the last
    // key that starts with "answer" (all of them when none does), as shown text to key.
    static std::vector<std::pair<std::string, std::string>> ReferencesOf(const engine::json::Json& strings);

    void OnDeepLinkActivated(const std::string& url);
    engine::Routine<> OpenStory(std::string storyName);

    // The tap on a scripture text: collects the current story's references and opens
    // them; nothing outside a story.
    static void AttemptToHVLink();
    void PrepareTheDictionary(int storynumber, std::function<void()> callback);
    void GetAllRefs(int storynumber, std::function<void()> callback);
    void DoTheThing();
    // Sends the attribution event, then opens the reference once the gate grants access.
    void OpenOtherApp(const std::string& bRef, std::function<void()> errorCallback);
    // The same without the attribution event (the collectible sets' verse taps).
    void OpenDazidReference(const std::string& bRef);
    engine::Routine<> TestAllStories();

    std::string TypeName() const override { return "DeepLinkManager"; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Event<const std::string&>::Id deepLinkSubscription_ = 0;
};

} // namespace marivel
