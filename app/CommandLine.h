#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

// What the command line asks of one run of the app.
struct CommandLine {
    bool headless = false;
    std::optional<long> frames;      // headless: stop after this many frames
    std::string dataDir;             // empty: the user's data directory
    std::string scriptPath;          // headless script of timed inputs
    std::string screenshotDir;       // where scripted screenshots go
    std::string environmentPath;     // empty: the environment document of the resources
    double step = 1.0 / 60.0;        // headless virtual frame step in seconds
    int width = 2340, height = 1080; // screen size
    std::string deepLink;            // the address the app is started with, as a deep link
    bool developer = false;          // the developer console and the debug panel's gesture
    bool help = false;
    bool listConsoleCommands = false; // print the console's commands and exit
};

// The largest screen side --size accepts (a larger surface would not fit in memory sensibly).
inline constexpr int MaxSide = 8192;

// Parses argv; on a bad option returns nothing and sets `error`.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error);
const char* Usage();
// Every option, one line each (--help).
const char* Help();

} // namespace app
