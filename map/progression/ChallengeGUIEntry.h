#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "map/progression/Challenge.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
} // namespace engine

namespace marivel {

class ChallengeGUIList;
class ChallengeGUIStoryButton;
class JSONLocalizer;
struct StoryIcon;

// One challenge of the challenges list: its badge, a background that shows whether the kid
// has completed it, its text and one button per required story that has an icon.
class ChallengeGUIEntry : public engine::Component {
public:
    engine::Ref<engine::Image> challengeIconForeground;
    engine::Ref<engine::Image> challengeIconBackground;
    // Built-in picture names of the background.
    std::string challengeIconUncompletedBackground;
    std::string challengeIconCompletedBackground;
    engine::Ref<JSONLocalizer> challengeTextLocalizer;
    engine::Ref<engine::GameObject> storyButtonParent;
    std::string storyButtonTemplate;
    std::vector<engine::Ref<ChallengeGUIStoryButton>> storyButtons;
    engine::Ref<ChallengeGUIList> myChallengeList;
    // A copy: the model's lists are replaced when they are read again.
    std::optional<Challenge> myChallenge;

    void SetChallenge(const Challenge& challenge, ChallengeGUIList& challengeList);
    void RefreshGUIEntry();
    void StoryButtonPressed(const StoryIcon& storyData);
    // The control of the "ch_shofar" entry.
    void ShofarClicked();
    // Whether the kid's record of this challenge lists the (translated) story id.
    bool IsChallengeStoryRead(const std::string& storyID) const;
    bool IsChallengeComplete() const;
    std::optional<std::string> ChallengeID() const;

    std::string TypeName() const override { return "ChallengeGUIEntry"; }
};

} // namespace marivel
