#pragma once

#include "engine/json/Fields.h"

#include <string>

namespace marivel {

// The targets of the links that leave the app, and the web Dazid site that the Dazid
// references open on. The link titles themselves are fixed by LinkManager.
class ExternalLinksConfig {
public:
    std::string rateTheApp;
    std::string donate;
    std::string termsOfUse;
    std::string privacyPolicy;
    std::string corvane;
    std::string halvern;
    std::string pellory;
    std::string brightwell;
    std::string versewell;
    std::string emailSupportAndroid;
    std::string emailSupportIos;
    // Scheme and host of the maker's web Dazid site, without a trailing "/".
    std::string webDazidSite;

    static void Describe(engine::json::Fields<ExternalLinksConfig>& f) {
        f.Field("rate_the_app_link", &ExternalLinksConfig::rateTheApp);
        f.Field("donate_link", &ExternalLinksConfig::donate);
        f.Field("terms_of_use_link", &ExternalLinksConfig::termsOfUse);
        f.Field("privacy_policy_link", &ExternalLinksConfig::privacyPolicy);
        f.Field("corvane_link", &ExternalLinksConfig::corvane);
        f.Field("halvern_link", &ExternalLinksConfig::halvern);
        f.Field("pellory_link", &ExternalLinksConfig::pellory);
        f.Field("brightwell_link", &ExternalLinksConfig::brightwell);
        f.Field("versewell_link", &ExternalLinksConfig::versewell);
        f.Field("email_support_link_android", &ExternalLinksConfig::emailSupportAndroid);
        f.Field("email_support_link_ios", &ExternalLinksConfig::emailSupportIos);
        f.Field("webDazidSite", &ExternalLinksConfig::webDazidSite);
    }
};

} // namespace marivel
