#pragma once

#include "accounts/api/ApiManager.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace marivel {

// The common end of the Facebook and Apple sign-ins, once the platform's token is exchanged:
// waits for the exchange; on failure shows its error notices (the loading window stays until its
// own go-back button closes it); on success restores the kids from the server, reads the user
// details and shows the profile window. Its log lines start with `logPrefix`.
engine::Routine<> FinishPlatformSignIn(ApiManager::Record<bool> response, std::string logPrefix);

// The text of an identity token when its bytes are valid UTF-8.
std::optional<std::string> Utf8Token(const std::vector<std::uint8_t>& bytes);

} // namespace marivel
