#pragma once

#include "core/SerializableDictionary.h"
#include "core/stories/StoryIcon.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class RectTransform;
class Sprite;
} // namespace engine

namespace marivel {

class ChallengeGUIEntry;
class ChallengeGUIStoryPanel;
class JSONLocalizer;
struct Challenge;

// Template data of one row of the challenges list's tables: a key and the name it maps to
// (a badge file name to its built-in picture, a story id to its story icon asset's key).
struct ChallengeTableEntry {
    std::string key;
    std::string value;
};

// The challenges panel of the map menu: every challenge in a horizontal strip, each with its
// badge, text and a button per required story, "ch_shofar" from its own template. Rebuilt
// each time the panel is shown; one frame later the strip scrolls to the requested challenge,
// else to the kid's first unfinished one.
class ChallengeGUIList : public engine::Component {
public:
    static constexpr const char* HeaderEntry = "app/challenges";

    engine::Ref<JSONLocalizer> headerLocalizer;
    engine::Ref<ChallengeGUIStoryPanel> challengeGUIStoryPanel;
    engine::Ref<engine::RectTransform> challengeListParent;
    std::string challengeGUIEntryTemplate = "ChallengeGUIEntry";
    std::string challengeGUIEntryTemplate_AllChallenges = "ChallengeGUIEntryAllChallenges";
    std::vector<engine::Ref<ChallengeGUIEntry>> challengeGUIEntrys;
    // badge_image -> built-in picture name.
    SerializableDictionary<std::string, std::string> imageAssociationList;
    // Story id -> catalog key of the story's icon asset ("story_gospel" -> "Story 41").
    SerializableDictionary<std::string, std::string> storyAssociationList;
    // Built-in picture names of the all-challenges announcement.
    std::string allChallengesCompleteIconForeground;
    std::string allChallengesCompleteIconBackground;
    bool challengeListPopulated = false;
    int challengeToScrollToWhenOpened = -1;

    void PopulateChallengeList();
    void CalculateIndexToScrollTo(const Challenge& challenge);
    void ScrollToChallenge(int index);
    std::shared_ptr<engine::Sprite> GetChallengeIcon(const std::string& imageName) const;
    // The story's icon asset (loaded on first ask and kept); null without a table entry or
    // when the asset does not load.
    const StoryIcon* GetStoryIcon(const std::string& storyName);
    void StoryButtonPressed(const Challenge& challenge, const StoryIcon& storyData);
    void AllChallengesButtonPressed();
    void AllChallengesCompleteAnnouncementWindowClosed() {}

    // Template data: the two tables as lists.
    void SetImageAssociations(std::vector<ChallengeTableEntry> entries);
    void SetStoryAssociations(std::vector<ChallengeTableEntry> entries);

    std::string TypeName() const override { return "ChallengeGUIList"; }

protected:
    void OnEnable() override;

private:
    engine::Routine<> Build();

    SerializableDictionary<std::string, std::optional<StoryIcon>> loadedIcons_;
};

} // namespace marivel
