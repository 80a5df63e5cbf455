#pragma once

#include "core/platform/SystemBrowser.h"

namespace marivel {

// The desktop's opener: runs "xdg-open" without a shell, with the address as its only
// argument, for web and mail addresses only. The child is not waited for.
class XdgOpenBrowser : public SystemBrowser {
public:
    bool OpenURL(const std::string& url) override;
};

} // namespace marivel
