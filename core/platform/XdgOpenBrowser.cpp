/*
 * Checks an address against a short list of schemes, then starts xdg-open as a separate process. A
 * refusal or a failed start is logged and gives false, while true means only that the process was
 * started.
 */
#include "core/platform/XdgOpenBrowser.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

// POSIX leaves this declaration to the program. Passing it on gives the child the same environment
// as the app.
extern char** environ;

namespace marivel {

bool SystemBrowser::IsOpenableAddress(const std::string& url) {
    for (const char* prefix : {"http://", "https://", "mailto:"}) {
        size_t n = std::strlen(prefix);
        if (url.size() > n && std::equal(prefix, prefix + n, url.begin(), [](char a, char b) {
                return a == std::tolower(static_cast<unsigned char>(b));
            })) {
            // Control characters never belong in an address handed to another program.
            return std::none_of(url.begin(), url.end(),
                                [](char c) { return std::iscntrl(static_cast<unsigned char>(c)) != 0; });
        }
    }
    return false;
}

bool XdgOpenBrowser::OpenURL(const std::string& url) {
    if (!IsOpenableAddress(url)) {
        engine::Log::Error("Refused to open an address that is not a web or mail address: " + url);
        return false;
    }
    // The argument array needs writable char pointers, hence the local copies, which must live
    // until the spawn call returns. The null entry ends the list.
    std::string program = "xdg-open";
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp searches PATH and returns the error number itself, so the message uses `rc` and
    // not errno.
    int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (rc != 0) {
        engine::Log::Error(std::string("Could not start xdg-open: ") + std::strerror(rc));
        return false;
    }
    // A detached waiter reaps the opener when it exits, so no zombie stays behind.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    engine::Log::Info("Opened " + url);
    return true;
}

} // namespace marivel
