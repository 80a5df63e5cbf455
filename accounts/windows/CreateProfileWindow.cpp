/*
 * Edits one kid's name and leads on to the avatar choice, deletion or the end of editing. Awake
 * wires the buttons, and Initialize supplies the kid, fills the fields and picks the create or
 * manage look from serverState. Done and the avatar button both store the typed name through
 * TakeTypedName before raising their event, whereas back and delete leave it unstored.
 */
#include "accounts/windows/CreateProfileWindow.h"

#include "accounts/windows/WindowButtons.h"
#include "core/prefabs/PrefabCacher.h"
#include "engine/core/GameObject.h"

namespace marivel {

CreateProfileWindow* CreateProfileWindow::Create(KidPtr payload) {
    auto* window = PrefabCacher::CreateInstance<CreateProfileWindow>(TemplateName);
    if (window) {
        window->Initialize(std::move(payload));
    }
    return window;
}

void CreateProfileWindow::Awake() {
    OnClick(goBackButton, this, [](CreateProfileWindow& w) {
        w.EventGoBack.Invoke();
        w.Dispose();
    });
    OnClick(deleteButton, this, [](CreateProfileWindow& w) {
        w.EventDelete.Invoke(w.kid);
        w.Dispose();
    });
    OnClick(doneButton, this, [](CreateProfileWindow& w) {
        w.TakeTypedName();
        w.EventDone.Invoke(w.kid);
        w.Dispose();
    });
    if (profileAvatarButton) {
        engine::Ref<CreateProfileWindow> self(this);
        profileAvatarButton->EventClick.Subscribe([self](ProfileAvatarButton&) {
            if (self) {
                self->TakeTypedName();
                self->EventClickAvatarButton.Invoke(self->kid);
                self->Dispose();
            }
        });
    }
}

void CreateProfileWindow::Initialize(KidPtr payload) {
    kid = std::move(payload);
    if (!kid) {
        // A null payload becomes a fresh kid, so the handlers can use kid without a check once
        // Initialize has run.
        kid = std::make_shared<Kid>();
    }
    if (nameInput) {
        // Set without notifying, so filling the field does not run the name listener;
        // ValidateNameInput is called directly below instead.
        nameInput->SetTextWithoutNotify(kid->name.value_or(""));
        // A nonzero nameListener_ means the listener is already in place, so a second Initialize
        // does not add another.
        if (!nameListener_) {
            engine::Ref<CreateProfileWindow> self(this);
            nameListener_ = nameInput->onValueChanged.AddListener([self](const std::string& value) {
                if (self) {
                    self->ValidateNameInput(value);
                }
            });
        }
    }
    if (profileAvatarButton) {
        profileAvatarButton->SetBadgeSpriteById(kid->avatar_id);
        profileAvatarButton->SetBackgroundSpriteById(kid->color_id);
    }
    ValidateNameInput(kid->name.value_or(""));
    const bool creating = kid->serverState == ServerState::CreationProcess;
    // A kid still being created cannot be deleted, so the button is hidden for it.
    SetActive(deleteButton, !creating);
    if (headerText) {
        headerText->SetEntryPath(creating ? "app/profile_create_title" : "app/profile_manage_title");
    }
}

void CreateProfileWindow::ValidateNameInput(const std::string& nameValue) {
    SetInteractable(doneButton, !nameValue.empty());
}

// Needs a kid that is not null. It also ends the creation state: CreationProcess becomes Unsent,
// so the next time this kid is opened the window shows the manage title and the delete button.
// Other states stay as they are.
void CreateProfileWindow::TakeTypedName() {
    if (nameInput) {
        kid->name = nameInput->text();
    }
    if (kid->serverState == ServerState::CreationProcess) {
        kid->serverState = ServerState::Unsent;
    }
}

void CreateProfileWindow::Dispose() {
    EventGoBack.Clear();
    EventDelete.Clear();
    EventClickAvatarButton.Clear();
    EventDone.Clear();
    engine::DestroyImmediate(gameObject());
}

} // namespace marivel
