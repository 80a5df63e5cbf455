/*
 * Supplies the live values for the analytics context as functions, so each is read when it is
 * called and not when the sources are built. Services with no usable value give nullopt instead of
 * an empty text.
 */
#include "analytics/ContextSources.h"

#include "accounts/UserDataManager.h"
#include "accounts/api/APIRequest.h"
#include "core/LocalizationManager.h"
#include "core/platform/PlatformServices.h"
#include "engine/core/WallClock.h"

#include <cstdio>
#include <cstdlib>

namespace marivel::analytics {

namespace {

// "(UTC+01:00)": the offset the wall clock gives for now.
std::string TimeZoneText() {
    auto offset = engine::WallClock::LocalOffset(engine::WallClock::UtcNow()).count();
    char sign = offset < 0 ? '-' : '+';
    // The sign is taken apart first, so hours and minutes are both split from a positive number:
    // an offset of -210 minutes becomes "(UTC-03:30)".
    long minutes = std::labs(static_cast<long>(offset));
    char text[32];
    std::snprintf(text, sizeof text, "(UTC%c%02ld:%02ld)", sign, minutes / 60, minutes % 60);
    return text;
}

} // namespace

ContextSources ContextSources::App() {
    ContextSources s;
    // The localisation service lives for the whole process in this build.
    s.languageCode = []() -> std::optional<std::string> {
        auto name = engine::json::NameOfEnum(LocalizationManager::Instance().languageCode);
        if (!name || name->empty()) {
            return std::nullopt;
        }
        // Drops the first character of the enum's name; the check above matters because substr(1)
        // throws on an empty text.
        return std::string(name->substr(1));
    };
    s.timeZone = TimeZoneText;
    s.reachability = [] {
        switch (PlatformServices::Reachability()) {
        case NetworkReachability::NotReachable:
            return Reachability::NotReachable;
        case NetworkReachability::ViaCarrierDataNetwork:
            return Reachability::ViaCarrierDataNetwork;
        case NetworkReachability::ViaLocalAreaNetwork:
            return Reachability::ViaLocalAreaNetwork;
        }
        // Reached only for a value outside the three cases.
        return Reachability::Other;
    };
    s.hasAccount = [] { return UserDataManager::HasAccount(); };
    s.accessToken = []() -> std::optional<std::string> {
        const auto& token = APIRequest::tokenResponse;
        // A missing token response and an empty token count the same: no token.
        if (!token || token->access_token.empty()) {
            return std::nullopt;
        }
        return token->access_token;
    };
    return s;
}

} // namespace marivel::analytics
