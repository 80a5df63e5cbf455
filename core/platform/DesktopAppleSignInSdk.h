#pragma once

#include "core/platform/AppleSignInSdk.h"

namespace marivel {

// This computer has no Sign in with Apple.
class DesktopAppleSignInSdk : public AppleSignInSdk {
public:
    bool IsCurrentPlatformSupported() const override { return false; }
    std::unique_ptr<AppleAuthManager> CreateManager() override { return nullptr; }
};

} // namespace marivel
