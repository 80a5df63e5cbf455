#pragma once

namespace marivel {

// Installs the accounts layer's services into the app core's links (the user data service,
// the settings and the parental gate window). The layer's static registrar calls it at start-up; tests call
// it after a reset.
void InstallAccountsLinks();

} // namespace marivel
