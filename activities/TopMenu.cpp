/*
 * Builds the bar from its prefab and ties its buttons to a command history. Undo and redo taps go
 * to the history, whose update event comes back to decide which of the two can be pressed, while
 * exit and download are passed on as events for the owner. One of the two initialisers must follow
 * creation, which both factories see to, and Dispose ends the tie.
 */
#include "activities/TopMenu.h"

#include "activities/ActivitySounds.h"
#include "activities/commands/CommandManager.h"
#include "core/prefabs/PrefabCacher.h"
#include "core/prefabs/PrefabCacherObjectNames.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace marivel {

TopMenu* TopMenu::Create(std::shared_ptr<commands::CommandManager> commandManager,
                         engine::Transform* parentTransform) {
    auto* menu = PrefabCacher::CreateInstance<TopMenu>(PrefabCacherObjectNames::TopMenu, parentTransform);
    if (menu) {
        menu->Initialize(std::move(commandManager));
    }
    return menu;
}

TopMenu* TopMenu::CreateSimple(engine::Transform* parentTransform) {
    auto* menu = PrefabCacher::CreateInstance<TopMenu>(PrefabCacherObjectNames::TopMenu, parentTransform);
    if (menu) {
        menu->InitializeSimple();
    }
    return menu;
}

void TopMenu::Awake() {
    if (_exitButton) {
        _exitButton->onClick.AddListener([this] { EventClickExitButton.Invoke(); });
    }
    if (_undoButton) {
        _undoButton->onClick.AddListener([this] { OnUndo(); });
    }
    if (_redoButton) {
        _redoButton->onClick.AddListener([this] { OnRedo(); });
    }
    if (_downloadButton) {
        _downloadButton->onClick.AddListener([this] {
            ActivitySounds::Play(CameraRollSound);
            EventClickDownloadButton.Invoke();
        });
    }
}

void TopMenu::Initialize(std::shared_ptr<commands::CommandManager> commandManager) {
    _commandManager = std::move(commandManager);
    if (_commandManager) {
        _updateSubscription =
            _commandManager->EventUpdateCommandList.Subscribe([this] { OnUpdateCommandList(); });
    }
    // Run once by hand so the buttons match the history before its first event; with a null
    // history both end up disabled.
    OnUpdateCommandList();
}

void TopMenu::InitializeSimple() {
    // The same prefab serves both bars, so the simple one switches these three off. Their
    // listeners stay attached, which is harmless because the handlers check for a history.
    for (engine::Button* button : {_undoButton.Get(), _redoButton.Get(), _downloadButton.Get()}) {
        if (button) {
            button->gameObject()->SetActive(false);
        }
    }
}

void TopMenu::OnUpdateCommandList() {
    if (_undoButton) {
        _undoButton->setInteractable(_commandManager && _commandManager->CanUndo());
    }
    if (_redoButton) {
        _redoButton->setInteractable(_commandManager && _commandManager->CanRedo());
    }
}

void TopMenu::OnUndo() {
    ActivitySounds::Play(UndoSound);
    if (_commandManager) {
        _commandManager->Undo();
    }
}

void TopMenu::OnRedo() {
    ActivitySounds::Play(RedoSound);
    if (_commandManager) {
        _commandManager->Redo();
    }
}

void TopMenu::Dispose() {
    if (!_commandManager) {
        return;
    }
    // Unsubscribed before the history is disposed, so an update raised by that cannot reach this
    // bar. The reset below makes a second call return early.
    _commandManager->EventUpdateCommandList.Unsubscribe(_updateSubscription);
    _updateSubscription = 0;
    _commandManager->Dispose();
    _commandManager.reset();
}

} // namespace marivel
