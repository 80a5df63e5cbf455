#include "core/links/OpenVersewellWindow.h"

#include "core/links/LinkManager.h"
#include "core/platform/PlatformServices.h"

namespace marivel {

void OpenVersewellWindow::OpenURL() {
    PlatformServices::Browser().OpenURL(LinkManager::LinkByTitle(ReadingAppLinkTitle));
}

} // namespace marivel
