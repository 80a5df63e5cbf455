#pragma once

#include "accounts/records/HalvernTokenResponse.h"

#include <optional>

namespace marivel {

// The REST requests' shared state: the bearer token every request carries. Never logged.
struct APIRequest {
    static inline std::optional<HalvernTokenResponse> tokenResponse;
};

} // namespace marivel
