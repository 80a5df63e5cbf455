/*
 * Fills the dialog with buttons made from a template, one for each current reference, and closes
 * it when any of them reports a failed gate. Show can be called again, since it first clears the
 * old buttons. Close plays the closing sequence, and its callback destroys the dialog.
 */
#include "core/links/ScriptureLinkListDialog.h"

#include "core/DeepLinkManager.h"
#include "core/LocalizationManager.h"
#include "core/links/ScriptureLinkButton.h"
#include "core/localization/NumberRuns.h"
#include "core/prefabs/PrefabCacher.h"
#include "core/windows/DialogSequences.h"
#include "engine/core/Log.h"
#include "engine/templates/ResourceStore.h"
#include "engine/templates/Template.h"

namespace marivel {

ScriptureLinkListDialog* ScriptureLinkListDialog::Create() {
    return PrefabCacher::CreateInstance<ScriptureLinkListDialog>(TemplateName);
}

void ScriptureLinkListDialog::Show() {
    if (!content) {
        engine::Log::Error("ScriptureLinkListDialog has no content object");
        return;
    }
    while (content->childCount() > 0) {
        // The loop relies on the child count dropping at once, which is why the removal is
        // immediate. Taking the last child first leaves the indexes of the others unchanged.
        engine::DestroyImmediate(content->GetChild(content->childCount() - 1));
    }
    DeepLinkManager* manager = DeepLinkManager::Instance();
    auto tmpl = engine::ResourceStore::Shared().LoadTemplate(buttonTemplate.name);
    // Checked after the old buttons are gone, so a failure here leaves an empty list instead of
    // outdated references.
    if (!manager || !tmpl) {
        engine::Log::Error("ScriptureLinkListDialog: no references or no button template \"" +
                           buttonTemplate.name + "\"");
        return;
    }
    bool rtl = LocalizationManager::IsTextRightToLeft();
    engine::Ref<ScriptureLinkListDialog> self(this);
    for (const auto& [shown, path] : manager->CurrentDazidReferences) {
        engine::GameObject* object = tmpl->Instantiate(content.Get());
        auto* button = object ? object->GetComponent<ScriptureLinkButton>() : nullptr;
        if (!button) {
            engine::Log::Error("The reference button template carries no ScriptureLinkButton");
            continue;
        }
        // The link keeps the path as it is; only the visible text is adapted to the direction.
        button->myLink = path;
        if (engine::Text* text = button->myText.Get()) {
            text->rightToLeft = rtl;
            text->setText(rtl ? NumberRuns::ReverseNumberRuns(shown) : shown);
        }
        // Each button gets its own subscription, and the handle guards against a failure reported
        // after the dialog is gone.
        button->OnParentalControlFailed.Subscribe([self] {
            if (self) {
                self->Close();
            }
        });
    }
}

void ScriptureLinkListDialog::Close() {
    engine::Ref<ScriptureLinkListDialog> self(this);
    DialogSequences::Close(*this, contentPanel.Get(), _darkBackground.Get(), [self] {
        if (self) {
            self->Dispose();
        }
    });
}

void ScriptureLinkListDialog::Dispose() {
    engine::Destroy(gameObject());
}

} // namespace marivel
