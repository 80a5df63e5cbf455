/*
 * Supplies an IMapMenu that changes no menu and records each call through NotBuilt, with its
 * arguments written into the text.
 */
#include "accounts/IMapMenu.h"

#include "core/registry/NotBuilt.h"

#include <string>

namespace marivel {

namespace {
struct NotBuiltMapMenu : IMapMenu {
    bool IsNotBuilt() const override { return true; }
    void SetProfileButton(int kidId, bool hasKid) override {
        // The id counts only with hasKid: (7, true) records "MenuManager.SetProfileButton(7)",
        // while (7, false) records the null form.
        NotBuilt::Record(hasKid ? "MenuManager.SetProfileButton(" + std::to_string(kidId) + ")"
                                : std::string("MenuManager.SetProfileButton(null)"));
    }
    void DisplayCorrectMapOrientation() override {
        NotBuilt::Record("MenuManager.DisplayCorrectMapOrientation");
    }
    bool OpenChallengesPanelToChallenge(const std::string& challengeId) override {
        NotBuilt::Record("MenuManager.OpenChallengesPanelToChallenge(" + challengeId + ")");
        // False tells the caller that no panel opened.
        return false;
    }
};
} // namespace

std::shared_ptr<IMapMenu> IMapMenu::MakeNotBuilt() {
    return std::make_shared<NotBuiltMapMenu>();
}

} // namespace marivel
