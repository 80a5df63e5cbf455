#pragma once

namespace marivel {

// Installs the story player's services into the links of the layers below (done once before the
// first scene; tests that reset the links call it again).
void InstallStoryLinks();

} // namespace marivel
