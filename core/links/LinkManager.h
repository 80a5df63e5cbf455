#pragma once

#include <functional>
#include <map>
#include <string>

namespace marivel {

// The links that leave the app, by the title their buttons carry. The targets are
// settings of the environment document; "email_support_link" stands for the support
// mailbox of the platform the app presents itself as.
class LinkManager {
public:
    static constexpr const char* EmailSupportLink = "email_support_link";

    // Opens the target of a title in the system browser (or mail client). A title that
    // is neither a link nor an override raises std::out_of_range and nothing opens.
    static void OpenLinkByTitle(std::string linkTitle);
    // The address a title opens (after its override); std::out_of_range when unknown.
    static const std::string& LinkByTitle(std::string linkTitle);
    // Adds a title; a title that is present raises std::invalid_argument.
    static void AddLinksByTitle(const std::string& title, const std::string& link);
    // "email_support_link_ios" on iOS, else "email_support_link_android".
    static std::string GetEmailSupportLink();

    // Rebuilds the tables from the environment document at next use (tests).
    static void ResetForTests();

private:
    static std::map<std::string, std::string>& linkByTitle();
    static const std::map<std::string, std::function<std::string()>>& linkTitleOverrides();
};

} // namespace marivel
