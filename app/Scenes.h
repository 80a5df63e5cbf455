#pragma once

namespace app {

// The name of the scene the app opens with.
inline constexpr const char* kFirstScene = "GlobalMenu";

// Registers every scene builder of the app.
void RegisterScenes();

} // namespace app
