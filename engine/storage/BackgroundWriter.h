#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// One thread that replaces files atomically for the main thread, so a frame does not wait on the
// disk. Batches are written in the order they are handed over. Within a batch every file is
// written to its temporary, flushed and renamed over its target in turn, then each folder of the
// batch is synced once; a file counts as written only after its folder is synced. Until then the
// file is "in flight": its contents are visible through InFlight, and WaitFor returns once it is on
// disk (or failed).
class BackgroundWriter {
public:
    enum class Outcome { Written, Unchanged, Failed };
    struct File {
        std::filesystem::path path;
        std::string contents;
        std::filesystem::perms permissions = static_cast<std::filesystem::perms>(0600);
        // Not written when the file already holds exactly these bytes (Outcome::Unchanged).
        bool skipWhenSame = false;
        // Called on the writer thread when the file is done, before it stops being in flight; the
        // error is set for Outcome::Failed.
        std::function<void(Outcome, const std::string& error)> done;
    };

    // Whether the app's saves made during a frame go to the writer (GatheredWrites' end of frame,
    // Preferences::Save). Off unless turned on (tests and tools write on the main thread); turning
    // it off waits for the writes in flight.
    static void SetEnabled(bool enabled);
    static bool Enabled();

    // Hands a batch to the writer thread (started on first use).
    static void Submit(std::vector<File> batch);
    // The contents of the latest write of that file that is queued or under way.
    static std::optional<std::string> InFlight(const std::filesystem::path& file);
    // Returns once no write of that file is queued or under way.
    static void WaitFor(const std::filesystem::path& file);
    // Returns once no write inside the folder `root` is queued or under way.
    static void WaitForUnder(const std::filesystem::path& root);
    // Returns once every batch handed over is done.
    static void WaitForAll();
};

} // namespace engine
