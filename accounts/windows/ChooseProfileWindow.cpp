/*
 * Builds the grid of kids and turns clicks into select, edit or create events. Create calls
 * BuildDisplay, which fills profileBlocks and createNewProfileButton and then sets the mode
 * through SetEditMode. The mode decides what a block click means when it arrives, so switching
 * modes needs no new subscriptions. Each path raises its event before Dispose, because Dispose
 * clears the subscribers.
 */
#include "accounts/windows/ChooseProfileWindow.h"

#include "accounts/UserDataManager.h"
#include "accounts/windows/ProfileSelectionRow.h"
#include "accounts/windows/WindowButtons.h"
#include "core/prefabs/PrefabCacher.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace marivel {

ChooseProfileWindow* ChooseProfileWindow::Create() {
    auto* window = PrefabCacher::CreateInstance<ChooseProfileWindow>(TemplateName);
    if (window) {
        window->BuildDisplay();
    }
    return window;
}

void ChooseProfileWindow::Awake() {
    OnClick(primaryButton, this, [](ChooseProfileWindow& w) { w.SetEditMode(!w.isInEditMode); });
    OnClick(goBackButton, this, [](ChooseProfileWindow& w) { w.OnClickBack(); });
}

// Can be called again: it removes the old children and references first, then rebuilds from the
// current user data. A missing container is logged and leaves everything as it was.
void ChooseProfileWindow::BuildDisplay() {
    engine::GameObject* container = profilesContainer.Get();
    if (!container) {
        engine::Log::Error("ChooseProfileWindow: the template gives no container for the kids");
        return;
    }
    for (engine::GameObject* child : container->children()) {
        engine::DestroyImmediate(child);
    }
    profileBlocks.clear();
    createNewProfileButton = nullptr;

    UserData* data = UserDataManager::Data();
    // Stands in for the list when there is no user data or no kids list, so the loop is skipped
    // and only the tile is made.
    const std::vector<KidPtr> none;
    const auto& kids = data && data->kids ? *data->kids : none;
    // Keeps the divisor of the remainders below at 1 or more, even if the template sets
    // itemsPerRow to 0 or less.
    const int perRow = std::max(1, itemsPerRow);
    engine::Ref<ChooseProfileWindow> self(this);
    ProfileSelectionRow* row = nullptr;
    for (std::size_t k = 1; k <= kids.size(); ++k) {
        // k counts from 1. With three to a row, kids 1, 4 and 7 each start a new row.
        if (k == 1 || (k - 1) % perRow == 0) {
            row = ProfileSelectionRow::Create(&container->transform());
        }
        if (!row) {
            return; // logged by the template registry
        }
        auto* block = ProfileSelectionBlock::Create(kids[k - 1], &row->gameObject()->transform());
        if (!block) {
            return;
        }
        block->EventClick.Subscribe([self](const KidPtr& kid) {
            if (self) {
                self->OnClickBlock(kid);
            }
        });
        profileBlocks.emplace_back(block);
    }
    // The tile follows the last kid. With three to a row, 4 kids leave room in the second row,
    // while 3 or 6 kids fill theirs and the tile needs a new one.
    if (kids.empty() || kids.size() % perRow == 0) {
        row = ProfileSelectionRow::Create(&container->transform());
    }
    if (row) {
        if (auto* tile = CreateNewProfileButton::Create(&row->gameObject()->transform())) {
            createNewProfileButton = tile;
            tile->EventClick.Subscribe([self] {
                if (self) {
                    self->EventCreateNewProfile.Invoke();
                    self->Dispose();
                }
            });
        }
    }
    // Comes last because SetEditMode acts on the blocks and tile that exist at that moment.
    SetEditMode(kids.empty());
}

void ChooseProfileWindow::SetEditMode(bool value) {
    isInEditMode = value;
    for (auto& block : profileBlocks) {
        if (block) {
            block->SetEditableVisualsDisplay(value);
        }
    }
    if (primaryButtonLocalizer) {
        primaryButtonLocalizer->SetEntryPath(value ? "app/done" : "app/profile_manage_title");
    }
    if (createNewProfileButton) {
        createNewProfileButton->SetVisible(value);
    }
}

// In edit mode the kid goes to the editor; otherwise it is picked and the window closes.
void ChooseProfileWindow::OnClickBlock(const KidPtr& kid) {
    if (isInEditMode) {
        EventEditProfile.Invoke(kid);
        Dispose();
    } else {
        EventSelectProfile.Invoke(kid);
        Close();
    }
}

// Going back counts as selecting the current kid again. With no current kid the window closes
// without an event.
void ChooseProfileWindow::OnClickBack() {
    UserData* data = UserDataManager::Data();
    if (data && data->currentKid) {
        EventSelectProfile.Invoke(data->currentKid);
    }
    Close();
}

// Turns off the blocks and both buttons before the window is torn down, so they take no further
// clicks.
void ChooseProfileWindow::Close() {
    for (auto& block : profileBlocks) {
        if (block) {
            block->SetInteractable(false);
        }
    }
    SetInteractable(primaryButton, false);
    SetInteractable(goBackButton, false);
    Dispose();
}

// Blocks and tile are disposed while their references are still alive; destroying the window's
// object comes last.
void ChooseProfileWindow::Dispose() {
    for (auto& block : profileBlocks) {
        if (block) {
            block->Dispose();
        }
    }
    if (createNewProfileButton) {
        createNewProfileButton->Dispose();
    }
    EventCreateNewProfile.Clear();
    EventSelectProfile.Clear();
    EventEditProfile.Clear();
    engine::DestroyImmediate(gameObject());
}

} // namespace marivel
