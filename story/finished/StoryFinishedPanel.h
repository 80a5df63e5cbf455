#pragma once

#include "core/stories/ActivityType.h"
#include "engine/content/AssetHandle.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <string>

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Transform;
} // namespace engine

namespace marivel {

class JSONLocalizer;

// A window for the end of a story: its title and verse, its icon, and buttons to read it again,
// play its activity, open the challenge being played, and close. The buttons act on the app
// manager's current story, not on the story the panel was made for. No flow of the app opens it.
class StoryFinishedPanel : public engine::Component {
public:
    static constexpr const char* TemplateName = "StoryFinishedPanel";

    engine::Ref<JSONLocalizer> _storyNameLocalizer;
    engine::Ref<JSONLocalizer> _verseLocalizer;
    engine::Ref<engine::Button> readButton;
    engine::Ref<engine::Button> challengesButton;
    engine::Ref<engine::Image> activityButtonImage;
    engine::Ref<engine::Button> _closeButton;
    // The object whose component shows the story's icon (an IStoryIconView), when the template
    // has one.
    engine::Ref<engine::GameObject> myStoryIconDisplay;
    engine::Ref<engine::GameObject> _windowTransform;
    engine::Ref<engine::CanvasGroup> _darkBackground;

    // Builds the template under `parent` and starts its initialisation with the story's title
    // and verse keys ("stories/story" + number or "_gospel" + "_title" / "_scripture"); null when
    // the template is missing.
    static StoryFinishedPanel* Create(int storyId, engine::Transform* parent);
    // The story part of the keys: the number, or "_gospel" for story 41.
    static std::string StoryKeyPart(int storyId);
    // The activity button's catalog picture; std::out_of_range for a value outside the four.
    static const char* ActivityButtonSprite(ActivityType type);

    void OnReadAgain();
    void OnActivity();
    void OnChallenges();
    // Clears the current story and challenge and closes, once.
    void Close();

    std::string TypeName() const override { return "StoryFinishedPanel"; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine<> Initialize(std::string titleEntry, std::string verseEntry);
    engine::Routine<> LoadStoryIcon(int storyNumber);

    engine::AssetHandle _activitySprite;
    bool _closing = false;
};

} // namespace marivel
