#pragma once

#include "app/CommandLine.h"

#include <filesystem>
#include <string>

namespace app {

// Where a run finds its files.
struct AppPaths {
    std::filesystem::path dataDir;      // the user's data: profiles, preferences, the log
    std::filesystem::path resourcesDir; // built-in templates and documents
    std::filesystem::path contentDir;   // the packed sample content
    std::filesystem::path environment;  // the environment document; empty: the resources' own
};

AppPaths ResolvePaths(const CommandLine& commandLine);
// Empty when the resource folder can be read; else what is wrong, for the user.
std::string CheckResources(const AppPaths& paths);
// Empty when the files and folders the command line names can be used; else what is wrong, in
// one line for the user: an environment document that cannot be read, a script that is a
// folder, a data folder that is a file, cannot be made or cannot be written (progress would be
// lost without a word). Makes the data folder when it is missing.
std::string CheckCommandLinePaths(const CommandLine& commandLine, const AppPaths& paths);

// Sets up everything the first scene relies on: the data folder and log, the
// HTTP client, the content catalog with its decoders, tweens, audio, the
// static registrars and the scenes.
void StartServices(const AppPaths& paths, bool headless);
void StopServices();

} // namespace app
