#pragma once

#include "engine/storage/DataFolder.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The one place where the user's files are written. A write asked for while a frame runs is
// gathered: the file's latest contents are written once, at the end of that frame (so one change
// set, such as a story completion that saves several times, writes each file once). A write
// asked for outside a frame (start-up before the loop, tests, tools) happens at once. Either way
// the file is replaced atomically (AtomicFile) and the write is skipped when the file on disk
// already holds exactly those bytes; a file deleted meanwhile is written again.
//
// With the BackgroundWriter enabled (the app), the end of a frame hands its writes to the BackgroundWriter
// and the frame goes on; until they are on disk their contents stay visible to Pending (and
// DataFolder's reads wait for them). Every other entry point here waits for the writes in flight
// first, so nothing is reordered, brought back after a deletion or lost at the end of the run.
// Off (tests and tools), the end of a frame writes on the main thread.
class GatheredWrites {
public:
    // False (reason in `error`, logged) when a write made now fails; a gathered write reports a
    // failure in the log at the end of the frame.
    static bool Write(const DataFolder& folder, std::string_view name, std::string contents,
                      std::string* error = nullptr);
    // The contents gathered for that file and not yet written, so a read sees the latest state.
    static std::optional<std::string> Pending(const DataFolder& folder, std::string_view name);
    // The file as the app last saved it: its pending contents when there are any, else the file.
    static FileReadResult Read(const DataFolder& folder, std::string_view name);
    // Drops the gathered write of that file (it is being deleted).
    static void Cancel(const DataFolder& folder, std::string_view name);
    // Deletes the file and drops its gathered write, which would bring it back; a missing file is
    // no error.
    static bool Remove(const DataFolder& folder, std::string_view name, std::string* error = nullptr);
    // Drops every gathered write inside the folder `root` (the folder is being cleared).
    static void CancelUnder(const std::filesystem::path& root);
    // Writes everything gathered as the end of a frame does: handed to the writer thread when it
    // is enabled (without waiting), else now.
    static void FlushInBackground();
    // Writes everything gathered now, in the order first asked, once the writes in flight are done.
    // Before the end of a run, so nothing is lost.
    static void Flush();

    // How many times a file has been written to disk through here since the last ResetCounts (once
    // the writes in flight are done).
    static int WritesOf(const std::filesystem::path& file);
    static void ResetCounts();
};

} // namespace engine
