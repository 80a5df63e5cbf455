#pragma once

namespace marivel {

// Makes the parental gate window the one the app core's links open.
void InstallParentGateWindow();

} // namespace marivel
