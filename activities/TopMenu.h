#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <memory>

namespace engine {
class Button;
class GraphicRaycaster;
class Transform;
} // namespace engine

namespace marivel {

namespace commands {
class CommandManager;
}

// The bar at the top of every activity: exit, and for the picture-making activities undo,
// redo and download bound to their history. The undo and redo buttons follow the history's
// update event only, never the tap itself.
class TopMenu : public engine::Component {
public:
    static constexpr const char* UndoSound = "Undo";
    static constexpr const char* RedoSound = "Redo";
    static constexpr const char* CameraRollSound = "CameraRoll";

    // The bar's input receiver, switched off with the screen's own while an animation runs.
    engine::Ref<engine::GraphicRaycaster> graphicRaycaster;
    engine::Ref<engine::Button> _exitButton;
    engine::Ref<engine::Button> _undoButton;
    engine::Ref<engine::Button> _redoButton;
    engine::Ref<engine::Button> _downloadButton;

    engine::Event<> EventClickExitButton;
    engine::Event<> EventClickDownloadButton;

    // The full bar under `parentTransform`, bound to `commandManager`.
    static TopMenu* Create(std::shared_ptr<commands::CommandManager> commandManager,
                           engine::Transform* parentTransform);
    // The exit button alone.
    static TopMenu* CreateSimple(engine::Transform* parentTransform);

    void Initialize(std::shared_ptr<commands::CommandManager> commandManager);
    void InitializeSimple();
    void OnUpdateCommandList();
    // Unsubscribes from the history and disposes it; the simple bar has nothing to release.
    void Dispose();

    const std::shared_ptr<commands::CommandManager>& commandManager() const { return _commandManager; }

    std::string TypeName() const override { return "TopMenu"; }

protected:
    void Awake() override;

private:
    void OnUndo();
    void OnRedo();

    std::shared_ptr<commands::CommandManager> _commandManager;
    engine::Event<>::Id _updateSubscription = 0;
};

} // namespace marivel
