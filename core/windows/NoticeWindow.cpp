/*
 * Shows a notice with one OK button, filled either from localization entries or from literal
 * texts. Both Create overloads build the same template and differ in the initializer they call.
 * The button closes the window and also runs the caller's callback, if there is one.
 */
#include "core/windows/NoticeWindow.h"

#include "core/prefabs/PrefabCacher.h"
#include "core/windows/DialogSequences.h"

namespace marivel {

// Takes the description first, while Initialize takes the title first, so the arguments swap
// places in the call below.
NoticeWindow* NoticeWindow::Create(const std::string& descriptionEntry, const std::string& titleEntry) {
    auto* window = PrefabCacher::CreateInstance<NoticeWindow>(TemplateName);
    if (window) {
        window->Initialize(titleEntry, descriptionEntry, nullptr);
    }
    return window;
}

// The third argument selects this overload: with it the strings are shown as they stand, without
// it they are entry paths. Passing nullptr therefore still means literal text.
NoticeWindow* NoticeWindow::Create(const std::string& descriptionText, const std::string& titleText,
                                   std::function<void()> callback) {
    auto* window = PrefabCacher::CreateInstance<NoticeWindow>(TemplateName);
    if (window) {
        window->InitializeNonLocalized(titleText, descriptionText, std::move(callback));
    }
    return window;
}

void NoticeWindow::Awake() {
    engine::Ref<NoticeWindow> self(this);
    if (_okButton) {
        _okButton->onClick.AddListener([self] {
            if (self) {
                self->Close();
            }
        });
    }
    DialogSequences::Open(_windowTransform.Get(), _darkBackground.Get());
}

void NoticeWindow::Initialize(const std::string& titleEntry, const std::string& descriptionEntry,
                              std::function<void()> callback) {
    if (_titleLocalizer) {
        _titleLocalizer->SetEntryPath(titleEntry);
    }
    if (_descriptionLocalizer) {
        _descriptionLocalizer->SetEntryPath(descriptionEntry);
    }
    AddCallback(std::move(callback));
}

void NoticeWindow::InitializeNonLocalized(const std::string& titleText, const std::string& descriptionText,
                                          std::function<void()> callback) {
    // The localisers stay switched off, so a language change cannot replace these texts.
    for (auto [localizer, text] : {std::pair{_titleLocalizer.Get(), &titleText},
                                   std::pair{_descriptionLocalizer.Get(), &descriptionText}}) {
        if (!localizer) {
            continue;
        }
        // The path is cleared and the localizer disabled before the text is written to its field.
        localizer->entryPath.clear();
        localizer->setEnabled(false);
        // A localizer may have no text field; its text is then dropped and the loop goes on.
        if (engine::Text* field = localizer->TextField()) {
            field->setText(*text);
        }
    }
    AddCallback(std::move(callback));
}

void NoticeWindow::AddCallback(std::function<void()> callback) {
    // An empty std::function throws when called, so it is never added as a listener. The callback
    // hangs on the button alone: calling Close directly does not run it.
    if (callback && _okButton) {
        _okButton->onClick.AddListener(std::move(callback));
    }
}

void NoticeWindow::Close() {
    if (_okButton) {
        // Keeps a second click from running the callback and the closing sequence again while the
        // window animates out.
        _okButton->setInteractable(false);
    }
    engine::Ref<NoticeWindow> self(this);
    DialogSequences::Close(*this, _windowTransform.Get(), _darkBackground.Get(), [self] {
        if (self) {
            self->Dispose();
        }
    });
}

void NoticeWindow::Dispose() {
    engine::Destroy(gameObject());
}

} // namespace marivel
