/*
 * Collects file writes during a frame and carries them out together at its end. Write puts the
 * contents in a shared pending list and, on first use, registers a hook that runs FlushFrame when
 * a frame ends. FlushFrame empties the list and either submits it to the BackgroundWriter or
 * writes it on the calling thread. Pending and Read look at the list first, then at writes in
 * flight. One mutex guards the list, the write counts and the hook flag.
 */
#include "engine/storage/GatheredWrites.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/BackgroundWriter.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

namespace engine {

namespace {

// One file waiting to be written. The path identifies the file when entries are compared; the
// folder and name are kept because DataFolder::Write needs them.
struct Gathered {
    DataFolder folder;
    std::string name;
    std::filesystem::path path;
    std::string contents;
};

struct State {
    std::mutex mutex;
    std::vector<Gathered> pending;
    std::map<std::filesystem::path, int> counts;
    bool hooked = false;
};

// A function-local static is built on first use, so the state does not depend on the order in
// which other statics are initialised.
State& S() {
    static State state;
    return state;
}

void CountWrite(const std::filesystem::path& path) {
    std::lock_guard lock(S().mutex);
    ++S().counts[path];
}

void LogFailure(const std::string& name, const std::string& error) {
    Log::Error("Cannot write " + name + ": " + error);
}

// Writes one file unless it already holds those bytes; counts the writes made.
bool WriteNow(const DataFolder& folder, std::string_view name, const std::filesystem::path& path,
              const std::string& contents, std::string* error) {
    // Any read that is not Ok, such as for a missing file, falls through to the write.
    FileReadResult current = AtomicFile::Read(path);
    if (current.Ok() && current.contents == contents) {
        return true;
    }
    if (!folder.Write(name, contents, error)) {
        return false;
    }
    CountWrite(path);
    return true;
}

void WriteAllNow(const std::vector<Gathered>& writes) {
    for (const Gathered& g : writes) {
        std::string error;
        // A failure is logged and the loop goes on, so one bad file does not hold back the rest.
        if (!WriteNow(g.folder, g.name, g.path, g.contents, &error)) {
            LogFailure(g.name, error);
        }
    }
}

std::vector<Gathered> TakePending() {
    std::vector<Gathered> writes;
    std::lock_guard lock(S().mutex);
    // Swapping empties the list under the lock, and the slow disk work then runs without it.
    // CountWrite takes the same mutex, so writing with the lock held would deadlock.
    writes.swap(S().pending);
    return writes;
}

// The end of a frame: its writes go to the writer thread, or are made here.
void FlushFrame() {
    if (!BackgroundWriter::Enabled()) {
        WriteAllNow(TakePending());
        return;
    }
    std::vector<BackgroundWriter::File> batch;
    for (Gathered& g : TakePending()) {
        BackgroundWriter::File file;
        // Copied, not moved, because the callback below still needs the path for its count.
        file.path = g.path;
        file.contents = std::move(g.contents);
        file.skipWhenSame = true;
        file.done = [name = std::move(g.name), path = std::move(g.path)](BackgroundWriter::Outcome outcome,
                                                                         const std::string& error) {
            // An outcome that is neither Written nor Failed is neither counted nor logged, just as
            // WriteNow does not count a file that already matched.
            if (outcome == BackgroundWriter::Outcome::Written) {
                CountWrite(path);
            } else if (outcome == BackgroundWriter::Outcome::Failed) {
                LogFailure(name, error);
            }
        };
        batch.push_back(std::move(file));
    }
    BackgroundWriter::Submit(std::move(batch));
}

} // namespace

bool GatheredWrites::Write(const DataFolder& folder, std::string_view name, std::string contents,
                           std::string* error) {
    auto path = folder.PathOf(name, error);
    if (!path) {
        return false;
    }
    if (!Engine::InFrame()) {
        // Without this wait, an older version of the file still in flight could land after this
        // one and replace it.
        BackgroundWriter::WaitForAll();
        return WriteNow(folder, name, *path, contents, error);
    }
    auto& s = S();
    std::lock_guard lock(s.mutex);
    if (!s.hooked) {
        s.hooked = true;
        // The flag keeps this to one hook for the whole run; a second would flush again at each
        // frame end.
        Engine::AddPhaseHook(Engine::Phase::FrameEnd, [] { FlushFrame(); });
    }
    auto it =
        std::find_if(s.pending.begin(), s.pending.end(), [&](const Gathered& g) { return g.path == *path; });
    if (it != s.pending.end()) {
        // The entry keeps its place in the list: writes of A, B and A again leave A with its
        // latest contents, then B.
        it->contents = std::move(contents);
    } else {
        s.pending.push_back({folder, std::string(name), *path, std::move(contents)});
    }
    // True means only that the write was gathered; its outcome is known after the flush.
    return true;
}

std::optional<std::string> GatheredWrites::Pending(const DataFolder& folder, std::string_view name) {
    auto path = folder.PathOf(name);
    if (!path) {
        return std::nullopt;
    }
    {
        auto& s = S();
        std::lock_guard lock(s.mutex);
        // The list is searched before the writer because an entry here is newer than a write of
        // the same file already in flight.
        for (const Gathered& g : s.pending) {
            if (g.path == *path) {
                return g.contents;
            }
        }
    }
    return BackgroundWriter::InFlight(*path);
}

FileReadResult GatheredWrites::Read(const DataFolder& folder, std::string_view name) {
    if (auto pending = Pending(folder, name)) {
        FileReadResult read;
        read.status = FileReadResult::Status::Ok;
        read.contents = std::move(*pending);
        return read;
    }
    return folder.Read(name);
}

bool GatheredWrites::Remove(const DataFolder& folder, std::string_view name, std::string* error) {
    Cancel(folder, name);
    return folder.Remove(name, error);
}

void GatheredWrites::Cancel(const DataFolder& folder, std::string_view name) {
    auto path = folder.PathOf(name);
    if (!path) {
        return;
    }
    // Waits before taking the lock: the callbacks of writes in flight take this mutex in
    // CountWrite, so waiting while holding it could deadlock.
    BackgroundWriter::WaitForAll();
    auto& s = S();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.pending, [&](const Gathered& g) { return g.path == *path; });
}

void GatheredWrites::CancelUnder(const std::filesystem::path& root) {
    BackgroundWriter::WaitForAll();
    auto& s = S();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.pending, [&](const Gathered& g) {
        // Seen from /d/kids, /d/kids/a.json is "a.json" and is dropped, while /d/b.json is
        // "../b.json" and stays. An empty result means that no relative path can be formed, as
        // between an absolute and a relative path.
        auto relative = g.path.lexically_relative(root);
        return !relative.empty() && *relative.begin() != "..";
    });
}

void GatheredWrites::FlushInBackground() {
    FlushFrame();
}

void GatheredWrites::Flush() {
    // Writes in flight are older than those still gathered, so they must reach the disk first.
    BackgroundWriter::WaitForAll();
    WriteAllNow(TakePending());
}

int GatheredWrites::WritesOf(const std::filesystem::path& file) {
    BackgroundWriter::WaitForAll();
    auto& s = S();
    std::lock_guard lock(s.mutex);
    auto it = s.counts.find(file);
    return it == s.counts.end() ? 0 : it->second;
}

void GatheredWrites::ResetCounts() {
    BackgroundWriter::WaitForAll();
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.counts.clear();
}

} // namespace engine
