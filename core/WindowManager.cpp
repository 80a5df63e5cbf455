#include "core/WindowManager.h"

#include "core/Seams.h"

namespace marivel {

void WindowManager::CreateProfileWindow() {
    Seams::Record("WindowManager.CreateProfileWindow");
}

} // namespace marivel
