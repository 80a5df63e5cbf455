#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "map/progression/Achievement.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Image;
class Text;
} // namespace engine

namespace marivel {

class JSONLocalizer;

// One row of the awards list: the achievement's name, its progress line (the highest level's
// description with " - progress/max", or "app/ach_complete" once every star is earned), a
// progress bar and its stars, for the current kid at the moment the row was set.
class AwardGUIEntry : public engine::Component {
public:
    static constexpr const char* StoryAchievementPrefix = "ach_story";
    static constexpr const char* CompleteEntry = "app/ach_complete";
    static constexpr const char* MissingText = "[Error Localization]";

    engine::Ref<JSONLocalizer> awardNameLocalizer;
    engine::Ref<engine::Text> awardProgressText;
    engine::Ref<engine::Image> awardProgressBar;
    std::vector<engine::Ref<engine::Image>> stars;
    engine::Ref<engine::Image> backgroundImage;
    // Built-in picture names of the bar.
    std::string progressBarUnfinished;
    std::string progressBarFinished;
    // The achievement shown (a copy: the model's lists are replaced when they are read again).
    std::optional<Achievement> achievementAppData;

    void SetAward(const Achievement& achievement);
    void RefreshGUIEntry();
    void SetBackground(const std::string& newBackgroundSprite);

    std::string TypeName() const override { return "AwardGUIEntry"; }
};

} // namespace marivel
