/*
 * Opens the notice window and, when none can be created, only logs an error, without running
 * `onOk` itself.
 */
#include "activities/StartFailureNotice.h"

#include "core/windows/NoticeWindow.h"
#include "engine/core/Log.h"

namespace marivel {

void StartFailureNotice::Show(const std::string& title, std::function<void()> onOk) {
    if (!NoticeWindow::Create(Text, title, std::move(onOk))) {
        engine::Log::Error("The notice \"" + title + "\" could not be shown");
    }
}

} // namespace marivel
