// Lets the app manager host the activity launch routine without depending on the activities.
#include "activities/ActivityManager.h"
#include "core/AppLinks.h"
#include "engine/core/StaticRegistrar.h"

namespace marivel {

namespace {
engine::StaticRegistrar registrar([] {
    AppLinks::startActivity = [](int storyId) { return ActivityManager::StartActivity(storyId); };
});
} // namespace

} // namespace marivel
