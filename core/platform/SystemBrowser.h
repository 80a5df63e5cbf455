#pragma once

#include <string>

namespace marivel {

// Opens an address in the system browser (or mail client for mailto:).
class SystemBrowser {
public:
    virtual ~SystemBrowser() = default;
    // False when the address was refused or the opener could not be started; the
    // browser's own failures are not observed.
    virtual bool OpenURL(const std::string& url) = 0;

    // Whether an address may leave the app: http://, https:// or mailto: only.
    static bool IsOpenableAddress(const std::string& url);
};

} // namespace marivel
