#pragma once

namespace marivel {

// Installs the activities layer's service into the app core's link. The layer's static
// registrar calls it at start-up; tests call it after a reset.
void InstallActivityLinks();

} // namespace marivel
