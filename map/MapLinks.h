#pragma once

namespace marivel {

// Installs the map layer's services into their links (done once before the first scene; tests
// that reset the links call it again).
void InstallMapLinks();

} // namespace marivel
