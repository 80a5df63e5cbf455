#pragma once

namespace marivel::analytics {

// Installs the analytics layer's services into the app core's links (the story-exit
// completion). The layer's static registrar calls it at start-up, beside registering the
// facade's component type; tests call it after a reset.
void InstallAnalyticsLinks();

} // namespace marivel::analytics
