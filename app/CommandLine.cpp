/*
 * Turns the argument list into a CommandLine in one pass from left to right, and holds the usage
 * and help texts. Each option either sets a flag or takes the argument after it as its value. The
 * first bad option ends the pass with a message for the user and no result, so a caller never sees
 * a half-filled CommandLine. Only numbers are checked here; paths and the deep link are kept as
 * given.
 */
#include "app/CommandLine.h"

#include <charconv>

namespace app {

namespace {

// True only when the whole text is one number that fits T. "12" passes; "", "+5", "12x" and a
// number too large for T fail. After "12x" `out` already holds 12, so it must not be used on
// failure.
template <class T> bool ParseNumber(const std::string& text, T& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

} // namespace

const char* Usage() {
    return "usage: marivel [--headless] [--frames N] [--data-dir DIR] [--script FILE]\n"
           "               [--screenshot-dir DIR] [--step SECONDS] [--size WxH]\n"
           "               [--deep-link ADDRESS] [--developer] [--environment FILE]\n";
}

// The defaults and limits are typed into this text: 2340x1080, 1/60 and 8192 repeat CommandLine's
// initial values and MaxSide, and have to be changed along with them.
const char* Help() {
    return "usage: marivel [OPTION]...\n"
           "Illustrated, narrated stories for young children, in a window or headless.\n"
           "\n"
           "  --headless            run without a window, on a virtual clock (for scripts and tests)\n"
           "  --frames N            stop after N frames (at least 1; headless without a script: 600)\n"
           "  --data-dir DIR        the folder of profiles, progress, preferences and the log\n"
           "  --script FILE         play a script of timed inputs (see the README), then exit\n"
           "  --screenshot-dir DIR  where the script's screenshots go (default: the current folder)\n"
           "  --step SECONDS        the headless frame step, above 0 and at most 1 (default 1/60)\n"
           "  --size WxH            the screen size in pixels, each side 1 to 8192 (default 2340x1080)\n"
           "  --deep-link ADDRESS   start as if opened by this deep link\n"
           "  --developer           turn on the developer console and the debug panel's gesture\n"
           "  --environment FILE    the environment document (default: the resources' own)\n"
           "  --console-commands    list the developer-console commands (for `console` script lines) and "
           "exit\n"
           "  --help, -h            show this help and exit\n";
}

// `args` must not include the program name, which would be refused as an unknown option. `error`
// should come in empty, because --frames keeps a text already in it. A repeated option overwrites
// its earlier value.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            // Moving `i` here makes the loop skip the value. `arg` still refers to the option
            // itself.
            out = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--headless") {
            cl.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            cl.help = true;
        } else if (arg == "--console-commands") {
            cl.listConsoleCommands = true;
        } else if (arg == "--frames") {
            long n = 0;
            if (!value(v) || !ParseNumber(v, n) || n < 1) {
                // Keeps the "needs a value" message when the number is missing altogether.
                error = error.empty() ? "--frames needs a whole number of frames, at least 1" : error;
                return std::nullopt;
            }
            cl.frames = n;
        } else if (arg == "--data-dir") {
            if (!value(cl.dataDir)) {
                return std::nullopt;
            }
        } else if (arg == "--script") {
            if (!value(cl.scriptPath)) {
                return std::nullopt;
            }
        } else if (arg == "--environment") {
            if (!value(cl.environmentPath)) {
                return std::nullopt;
            }
        } else if (arg == "--screenshot-dir") {
            if (!value(cl.screenshotDir)) {
                return std::nullopt;
            }
        } else if (arg == "--step") {
            if (!value(v)) {
                return std::nullopt;
            }
            // stod throws on text that is no number or is out of range; 0 then fails the check
            // below, so both cases share one message.
            try {
                cl.step = std::stod(v);
            } catch (...) {
                cl.step = 0;
            }
            // Written as a negated range so that NaN, which fails every comparison, is refused
            // too.
            if (!(cl.step > 0 && cl.step <= 1)) {
                error = "--step needs a number of seconds between 0 and 1";
                return std::nullopt;
            }
        } else if (arg == "--deep-link") {
            if (!value(cl.deepLink)) {
                return std::nullopt;
            }
        } else if (arg == "--developer") {
            cl.developer = true;
        } else if (arg == "--size") {
            if (!value(v)) {
                return std::nullopt;
            }
            // "2340x1080" splits at index 4 into "2340" and "1080". A missing side leaves an empty
            // text and a second "x" stays in the height; ParseNumber refuses both.
            auto x = v.find('x');
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), cl.width) ||
                !ParseNumber(v.substr(x + 1), cl.height) || cl.width <= 0 || cl.height <= 0 ||
                cl.width > MaxSide || cl.height > MaxSide) {
                error = "--size needs WIDTHxHEIGHT, each side from 1 to " + std::to_string(MaxSide);
                return std::nullopt;
            }
        } else {
            error = "unknown option " + arg;
            return std::nullopt;
        }
    }
    return cl;
}

} // namespace app
