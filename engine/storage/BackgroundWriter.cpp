#include "engine/storage/BackgroundWriter.h"

#include "engine/storage/AtomicFile.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>

namespace engine {

namespace {

namespace fs = std::filesystem;

using Batch = std::vector<BackgroundWriter::File>;

bool Inside(const fs::path& file, const fs::path& root) {
    auto relative = file.lexically_relative(root);
    return !relative.empty() && *relative.begin() != "..";
}

// Writes a batch: every file replaced in turn, then each of their folders synced once; then tells
// each file's outcome, in the batch's order.
void WriteBatch(const Batch& batch) {
    std::vector<BackgroundWriter::Outcome> outcomes(batch.size(), BackgroundWriter::Outcome::Failed);
    std::vector<std::string> errors(batch.size());
    std::vector<fs::path> folders;
    for (std::size_t i = 0; i < batch.size(); ++i) {
        const BackgroundWriter::File& file = batch[i];
        if (file.skipWhenSame) {
            FileReadResult current = AtomicFile::Read(file.path);
            if (current.Ok() && current.contents == file.contents) {
                outcomes[i] = BackgroundWriter::Outcome::Unchanged;
                continue;
            }
        }
        fs::path folder = file.path.parent_path();
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (AtomicFile::Replace(file.path, file.contents, &errors[i], file.permissions)) {
            outcomes[i] = BackgroundWriter::Outcome::Written;
            if (std::find(folders.begin(), folders.end(), folder) == folders.end()) {
                folders.push_back(std::move(folder));
            }
        }
    }
    for (const fs::path& folder : folders) {
        std::string error;
        if (AtomicFile::SyncFolder(folder.empty() ? fs::path(".") : folder, &error)) {
            continue;
        }
        // The renames into that folder may not survive a power cut: those writes failed.
        for (std::size_t i = 0; i < batch.size(); ++i) {
            if (outcomes[i] == BackgroundWriter::Outcome::Written && batch[i].path.parent_path() == folder) {
                outcomes[i] = BackgroundWriter::Outcome::Failed;
                errors[i] = error;
            }
        }
    }
    for (std::size_t i = 0; i < batch.size(); ++i) {
        if (batch[i].done) {
            batch[i].done(outcomes[i], errors[i]);
        }
    }
}

class Writer {
public:
    void Submit(Batch batch) {
        if (batch.empty()) {
            return;
        }
        {
            std::lock_guard lock(mutex_);
            // A deque keeps its elements in place as batches are added, so the thread can write
            // the front one without the lock.
            batches_.push_back(std::move(batch));
            if (!thread_.joinable()) {
                thread_ = std::thread([this] { Loop(); });
            }
        }
        changed_.notify_all();
    }

    std::optional<std::string> InFlight(const fs::path& file) {
        std::lock_guard lock(mutex_);
        for (auto batch = batches_.rbegin(); batch != batches_.rend(); ++batch) {
            for (auto entry = batch->rbegin(); entry != batch->rend(); ++entry) {
                if (entry->path == file) {
                    return entry->contents;
                }
            }
        }
        return std::nullopt;
    }

    template <typename Matches> void WaitWhileAny(Matches matches) {
        if (std::this_thread::get_id() == writerId_.load()) {
            return; // a completion handler on the writer thread: waiting would never end
        }
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] {
            return std::none_of(batches_.begin(), batches_.end(), [&](const Batch& batch) {
                return std::any_of(batch.begin(), batch.end(), matches);
            });
        });
    }

private:
    void Loop() {
        writerId_ = std::this_thread::get_id();
        std::unique_lock lock(mutex_);
        for (;;) {
            changed_.wait(lock, [&] { return !batches_.empty(); });
            const Batch& batch = batches_.front();
            lock.unlock();
            WriteBatch(batch);
            lock.lock();
            batches_.pop_front();
            changed_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Batch> batches_; // the front one is being written
    std::thread thread_;
    std::atomic<std::thread::id> writerId_{};
};

// Made once and never destroyed, so a store that waits for its save while the process ends
// still finds it; the queue is written out at exit.
Writer& TheWriter() {
    static Writer* writer = [] {
        auto* made = new Writer();
        std::atexit([] { BackgroundWriter::WaitForAll(); });
        return made;
    }();
    return *writer;
}

std::atomic<bool> enabled{false};

} // namespace

void BackgroundWriter::SetEnabled(bool on) {
    if (!on) {
        WaitForAll();
    }
    enabled.store(on);
}

bool BackgroundWriter::Enabled() {
    return enabled.load();
}

void BackgroundWriter::Submit(std::vector<File> batch) {
    TheWriter().Submit(std::move(batch));
}

std::optional<std::string> BackgroundWriter::InFlight(const fs::path& file) {
    return TheWriter().InFlight(file);
}

void BackgroundWriter::WaitFor(const fs::path& file) {
    TheWriter().WaitWhileAny([&](const File& entry) { return entry.path == file; });
}

void BackgroundWriter::WaitForUnder(const fs::path& root) {
    TheWriter().WaitWhileAny([&](const File& entry) { return Inside(entry.path, root); });
}

void BackgroundWriter::WaitForAll() {
    TheWriter().WaitWhileAny([](const File&) { return true; });
}

} // namespace engine
