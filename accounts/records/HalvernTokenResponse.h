#pragma once

#include "engine/json/Json.h"

#include <string>

namespace marivel {

// The reply of every token endpoint, and the account's current token. It is kept in the
// credential store, never in the plain account file, and never logged.
struct HalvernTokenResponse {
    std::string access_token;
    int expires_in = 0;
    std::string refresh_token;
    std::string token_type;

    bool operator==(const HalvernTokenResponse&) const = default;

    static void Describe(engine::json::Fields<HalvernTokenResponse>& f) {
        f.Field("access_token", &HalvernTokenResponse::access_token);
        f.Field("expires_in", &HalvernTokenResponse::expires_in);
        f.Field("refresh_token", &HalvernTokenResponse::refresh_token);
        f.Field("token_type", &HalvernTokenResponse::token_type);
    }
};

} // namespace marivel
