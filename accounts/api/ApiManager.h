#pragma once

#include "accounts/records/HalvernTokenResponse.h"
#include "engine/core/Event.h"

namespace marivel {

// The REST client's token functions that the user data relies on. Until the client is built,
// CheckTokenExpiration is recorded as a seam; the event is real and raised by whoever gets a
// new token.
class ApiManager {
public:
    // Refreshes the held token when it is about to expire.
    static void CheckTokenExpiration();
    // Raised after every new token (exchange or refresh).
    static inline engine::Event<HalvernTokenResponse> EventTokenUpdated;
};

} // namespace marivel
