/*
 * Finishes a platform sign-in in strict order, kids before user details before the window, and
 * checks token bytes for the callers.
 */
#include "accounts/PlatformSignIn.h"

#include "accounts/ISignInWindows.h"
#include "accounts/UserDataManager.h"
#include "core/WindowManager.h"
#include "engine/core/Log.h"
#include "engine/text/Utf8.h"

namespace marivel {

engine::Routine<> FinishPlatformSignIn(ApiManager::Record<bool> response, std::string logPrefix) {
    co_await response->WaitForCompletion();
    if (!response->IsSuccess()) {
        WindowManager::CreateErrorWindows(response->GetErrorKeys());
        co_return;
    }
    engine::Log::Info(logPrefix + "Calling profile data");
    co_await UserDataManager::FillKidDataFromServer();
    engine::Log::Info(logPrefix + "Got user data");
    co_await UserDataManager::GetUserInfo();
    engine::Log::Info(logPrefix + "Should display profile window");
    Link<ISignInWindows>::Get().DisplayProfileWindow();
}

std::optional<std::string> Utf8Token(const std::vector<std::uint8_t>& bytes) {
    std::string text(bytes.begin(), bytes.end());
    // Malformed bytes do not survive decoding and encoding again: a lone 0xFF cannot come back, as
    // UTF-8 never contains it. Empty input passes and yields an empty string.
    if (engine::Utf8::Encode(engine::Utf8::Decode(text)) != text) {
        return std::nullopt;
    }
    return text;
}

} // namespace marivel
