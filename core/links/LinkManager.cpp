/*
 * Resolves a button's title to an address and passes it to the system browser. A title first goes
 * through the overrides, which may replace it with another title, and is then looked up in a table
 * filled from the environment settings on first use. Titles added later go into that same table
 * and are lost when it is reset.
 */
#include "core/links/LinkManager.h"

#include "core/config/EnvironmentConfig.h"
#include "core/config/PlatformManager.h"
#include "core/platform/PlatformServices.h"

#include <optional>
#include <stdexcept>

namespace marivel {

namespace {
// The optional tells a table not built yet from a built one, so a reset simply empties it and the
// next use fills it again.
std::optional<std::map<std::string, std::string>>& Table() {
    static std::optional<std::map<std::string, std::string>> table;
    return table;
}
} // namespace

std::map<std::string, std::string>& LinkManager::linkByTitle() {
    auto& table = Table();
    if (!table) {
        const ExternalLinksConfig& links = EnvironmentConfig::GetEnvironmentHolder().links;
        table = std::map<std::string, std::string>{
            {"rate_the_app_link", links.rateTheApp},
            {"donate_link", links.donate},
            {"terms_of_use_link", links.termsOfUse},
            {"privacy_policy_link", links.privacyPolicy},
            {"corvane_link", links.corvane},
            {"halvern_link", links.halvern},
            {"pellory_link", links.pellory},
            {"brightwell_link", links.brightwell},
            {"versewell_link", links.versewell},
            {"email_support_link_android", links.emailSupportAndroid},
            {"email_support_link_ios", links.emailSupportIos},
        };
    }
    return *table;
}

const std::map<std::string, std::function<std::string()>>& LinkManager::linkTitleOverrides() {
    static const std::map<std::string, std::function<std::string()>> overrides{
        {EmailSupportLink, &LinkManager::GetEmailSupportLink}};
    // The override stores a function, not a fixed title, so the platform is asked at each look-up.
    return overrides;
}

std::string LinkManager::GetEmailSupportLink() {
    return Platform::PlatformManager::GetCurrentPlatform() == Platform::Platform::iOS
               ? "email_support_link_ios"
               : "email_support_link_android";
}

const std::string& LinkManager::LinkByTitle(std::string linkTitle) {
    auto override = linkTitleOverrides().find(linkTitle);
    if (override != linkTitleOverrides().end()) {
        // Applied once only: on iOS "email_support_link" becomes "email_support_link_ios", which
        // must itself be a key of the table.
        linkTitle = override->second();
    }
    auto& table = linkByTitle();
    auto found = table.find(linkTitle);
    if (found == table.end()) {
        throw std::out_of_range("No link has the title \"" + linkTitle + "\"");
    }
    // The reference points into the table. Adding titles leaves it valid, but ResetForTests does
    // not.
    return found->second;
}

void LinkManager::OpenLinkByTitle(std::string linkTitle) {
    PlatformServices::Browser().OpenURL(LinkByTitle(std::move(linkTitle)));
}

void LinkManager::AddLinksByTitle(const std::string& title, const std::string& link) {
    // emplace leaves an existing entry untouched, so a rejected title keeps its first target.
    if (!linkByTitle().emplace(title, link).second) {
        throw std::invalid_argument("A link with the title \"" + title + "\" is already present");
    }
}

void LinkManager::ResetForTests() {
    Table().reset();
}

} // namespace marivel
