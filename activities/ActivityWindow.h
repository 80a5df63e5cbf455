#pragma once

#include "core/SerializableDictionary.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Sequence;
class Sprite;
class Transform;
} // namespace engine

namespace marivel {

class JSONLocalizer;

// The modal window that opens every activity and closes a won game: the activity's picture,
// a title, a description, play and go home over a darkened screen. A choice raises its event
// while the window is still fully shown, then the window closes and removes itself. One
// component serves both templates, "ActivityStartWindow" and "ActivityEndWindow".
class ActivityWindow : public engine::Component {
public:
    static constexpr const char* StartTemplate = "ActivityStartWindow";
    static constexpr const char* EndTemplate = "ActivityEndWindow";

    // One picture of the template's table: the activity key and the sprite's name.
    struct PictureEntry {
        std::string key;
        std::string sprite;
    };

    // Set in the templates.
    SerializableDictionary<std::string, std::shared_ptr<engine::Sprite>> _spritesByActivityName;
    engine::Ref<engine::Image> _activityImage;
    engine::Ref<JSONLocalizer> _titleLocalizer;
    engine::Ref<JSONLocalizer> _descriptionLocalizer;
    engine::Ref<JSONLocalizer> _playLocalizer;
    engine::Ref<JSONLocalizer> _goHomeLocalizer;
    engine::Ref<engine::Button> _playButton;
    engine::Ref<engine::Button> _playButton2; // optional
    engine::Ref<engine::Button> _goHomeButton;
    engine::Ref<engine::Button> _closeButton;         // optional
    engine::Ref<engine::GameObject> _windowTransform; // the panel that scales in and out
    engine::Ref<engine::CanvasGroup> _darkBackground;

    bool _isFinished = false;
    // True after play, false after go home or the close button.
    bool result = false;

    engine::Event<> EventClickPlayButton;
    engine::Event<> EventClickGoHomeButton;

    static ActivityWindow* CreateActivityStartWindow(const std::string& activityName,
                                                     const std::string& titleEntry,
                                                     const std::string& descriptionEntry,
                                                     const std::string& actionEntry,
                                                     const std::string& goHomeEntry);
    static ActivityWindow* CreateActivityEndWindow(const std::string& activityName,
                                                   const std::string& titleEntry,
                                                   const std::string& descriptionEntry,
                                                   const std::string& actionEntry,
                                                   const std::string& goHomeEntry);

    // Sets the four texts' key paths and shows the activity's picture; a key without a
    // picture raises KeyNotFoundError.
    void Initialize(const std::string& activityName, const std::string& titleEntry,
                    const std::string& descriptionEntry, const std::string& actionEntry,
                    const std::string& goHomeEntry);
    // Closes without raising an event (the close button; also the end of play and go home).
    void Close();
    // Ends once closing has begun.
    engine::Routine<> WaitForDecision();

    void OnClickPlay();
    void OnClickGoHome();

    // Puts these windows behind the app core's window factory (InstallActivityLinks does it).
    static void InstallInWindowFactory();

    // Template data: the picture table as a list.
    void SetPictures(std::vector<PictureEntry> entries);

    std::string TypeName() const override { return "ActivityWindow"; }

protected:
    void Awake() override;

private:
    static ActivityWindow* Create(const char* templateName, const std::string& activityName,
                                  const std::string& titleEntry, const std::string& descriptionEntry,
                                  const std::string& actionEntry, const std::string& goHomeEntry);
    void SetButtonsInteractable(bool interactable);

    std::shared_ptr<engine::Sequence> _sequence;
};

} // namespace marivel
