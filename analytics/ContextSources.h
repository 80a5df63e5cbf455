#pragma once

#include <functional>
#include <optional>
#include <string>

namespace marivel::analytics {

// How the device reaches the network.
enum class Reachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork, Other };

// Where the changing parts of the analytics context come from. The app's
// sources only look at the services, never create them; tests set their own.
struct ContextSources {
    // The interface language code ("en", "en_gb"); nullopt without a localisation service.
    std::function<std::optional<std::string>()> languageCode;
    // The local time zone's display text.
    std::function<std::string()> timeZone;
    std::function<Reachability()> reachability;
    // Whether a user data manager exists and holds a signed-in account.
    std::function<bool()> hasAccount;
    // The signed-in account's access token; nullopt when it holds none.
    std::function<std::optional<std::string>()> accessToken;

    static ContextSources App();
};

} // namespace marivel::analytics
