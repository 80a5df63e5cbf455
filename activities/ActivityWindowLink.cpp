// Installs the activity start and end windows behind the window factory of the app core.
#include "activities/ActivityWindow.h"
#include "core/windows/IActivityWindows.h"

namespace marivel {

namespace {

// Stateless adapter that forwards to the static functions of ActivityWindow and hands the window
// back as a plain engine::Component, so the app core needs no knowledge of the concrete type.
// RunActivityStart casts back to ActivityWindow to reach the click events. A null window is passed
// on as null.
struct ActivityWindows : IActivityWindows {
    engine::Component* CreateActivityStartWindow(const std::string& activityName,
                                                 const std::string& titleEntry,
                                                 const std::string& descriptionEntry,
                                                 const std::string& actionEntry,
                                                 const std::string& goHomeEntry) override {
        return ActivityWindow::CreateActivityStartWindow(activityName, titleEntry, descriptionEntry,
                                                         actionEntry, goHomeEntry);
    }
    engine::Component* CreateActivityEndWindow(const std::string& activityName, const std::string& titleEntry,
                                               const std::string& descriptionEntry,
                                               const std::string& actionEntry,
                                               const std::string& goHomeEntry) override {
        return ActivityWindow::CreateActivityEndWindow(activityName, titleEntry, descriptionEntry,
                                                       actionEntry, goHomeEntry);
    }
};

} // namespace

// Nothing here registers itself through a StaticRegistrar, so this has to be called before the
// first activity window is requested through the factory.
void ActivityWindow::InstallInWindowFactory() {
    Link<IActivityWindows>::Use(std::make_shared<ActivityWindows>());
}

} // namespace marivel
