/*
 * Fills the analytics context in two phases: the identity of app, client, session and device is
 * set once, and the values that change while the app runs are later refreshed in place. The
 * refresh reads them through optional callbacks, and each step has its own answer to a callback
 * that is not set. The only state kept between calls is the random generator behind the session
 * ids, which has its own mutex.
 */
#include "analytics/ContextUpdater.h"

#include "analytics/JwtReader.h"
#include "engine/core/Log.h"

#include <cstdio>
#include <exception>
#include <mutex>
#include <random>

namespace marivel::analytics {

std::string ContextUpdater::NewSessionId() {
    static std::mt19937_64 rng{std::random_device{}()};
    static std::mutex mutex;
    std::uint64_t high, low;
    {
        std::lock_guard lock(mutex);
        high = rng();
        low = rng();
    }
    // Overwrites the top hex digit of the low 16 bits, so 0xABCD becomes 0x4BCD and the third
    // group starts with 4.
    high = (high & 0xFFFFFFFFFFFF0FFFULL) | 0x0000000000004000ULL; // version 4
    // The top two bits become 10, so the fourth group starts with 8, 9, a or b.
    low = (low & 0x3FFFFFFFFFFFFFFFULL) | 0x8000000000000000ULL;   // variant 1
    char text[37];
    std::snprintf(text, sizeof text, "%08llx-%04llx-%04llx-%04llx-%012llx",
                  static_cast<unsigned long long>(high >> 32),
                  static_cast<unsigned long long>((high >> 16) & 0xFFFF),
                  static_cast<unsigned long long>(high & 0xFFFF), static_cast<unsigned long long>(low >> 48),
                  static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFULL));
    return text;
}

ContextUpdater::Context ContextUpdater::Build(const AnalyticsSettings& settings,
                                              const PersistentDeviceContext& pdc) {
    Context c;
    c.set_application_id(settings.androidAppId);
    c.set_client_id(settings.clientId);
    c.set_session_id(NewSessionId());
    c.set_app_version(settings.appVersion);
    *c.mutable_device() = pdc.deviceContext;
    // Asking for the mutable message marks geo as present, though its fields stay empty.
    c.mutable_geo();
    return c;
}

void ContextUpdater::Update(Context& context, const ContextSources& sources) {
    try {
        auto* device = context.mutable_device();
        if (auto code = sources.languageCode ? sources.languageCode() : std::nullopt) {
            device->set_primary_locale(*code);
        } else {
            device->clear_primary_locale();
        }
        // Without a callback the earlier time zone stays, unlike the locale, which is cleared.
        if (sources.timeZone) {
            device->set_timezone(sources.timeZone());
        }
        using v2::NetworkInterfaceType;
        switch (sources.reachability ? sources.reachability() : Reachability::Other) {
        case Reachability::NotReachable:
            context.set_network_interface_type(v2::OFFLINE);
            break;
        case Reachability::ViaCarrierDataNetwork:
            context.set_network_interface_type(v2::CELLULAR);
            break;
        case Reachability::ViaLocalAreaNetwork:
            context.set_network_interface_type(v2::WIFI);
            break;
        case Reachability::Other:
            context.set_network_interface_type(v2::ONLINE);
            break;
        }
        if (sources.hasAccount && sources.hasAccount()) {
            // An account without a token keeps the user id already set; having no account, or no
            // callback to ask, clears it.
            if (auto token = sources.accessToken ? sources.accessToken() : std::nullopt) {
                context.set_user_id(JwtReader::ReadUserId(*token));
            }
        } else {
            context.clear_user_id();
        }
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("An error occurred while updating the analytics context: ") +
                             e.what());
    }
}

} // namespace marivel::analytics
