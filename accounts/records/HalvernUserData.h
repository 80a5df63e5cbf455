#pragma once

#include "engine/json/Json.h"

#include <optional>
#include <string>

namespace marivel {

// The account service's description of the signed-in user.
struct HalvernUserData {
    std::optional<std::string> id, username, first_name, email, last_name, bio, location, country,
        languageTag, timezone, avatarUrl, avatar_image_id, birthdate, gender;
    bool verified = false;
    std::optional<std::string> display_name;

    // "first last", else the first name, else the user name, else the e-mail (empty when blank);
    // also stored in display_name.
    std::string GetDisplayName();

    static void Describe(engine::json::Fields<HalvernUserData>& f) {
        using H = HalvernUserData;
        f.Field("id", &H::id);
        f.Field("username", &H::username);
        f.Field("first_name", &H::first_name);
        f.Field("email", &H::email);
        f.Field("last_name", &H::last_name);
        f.Field("bio", &H::bio);
        f.Field("location", &H::location);
        f.Field("country", &H::country);
        f.Field("languageTag", &H::languageTag);
        f.Field("timezone", &H::timezone);
        f.Field("avatarUrl", &H::avatarUrl);
        f.Field("avatar_image_id", &H::avatar_image_id);
        f.Field("birthdate", &H::birthdate);
        f.Field("gender", &H::gender);
        f.Field("verified", &H::verified);
        f.Field("display_name", &H::display_name);
    }
};

} // namespace marivel
