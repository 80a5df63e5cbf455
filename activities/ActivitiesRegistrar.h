#pragma once

namespace marivel {

// Installs the activities layer's services into the app core's links (the activity service and
// the start and end windows behind the window factory). The layer's static
// registrar calls it at start-up; tests call it after a reset.
void InstallActivityLinks();

} // namespace marivel
