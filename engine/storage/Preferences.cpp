/*
 * Holds a flat set of named ints, floats and texts in memory and saves them as one JSON object.
 * The constructor loads the file; getters and setters then work on memory alone, and changes reach
 * the disk only through Save. Save compares the new text with the last text known to be on disk
 * and skips needless writes. When the file can be neither read nor moved aside, the store still
 * works in memory but Save refuses.
 */
#include "engine/storage/Preferences.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/BackgroundWriter.h"
#include "engine/storage/DataFolder.h"

#include <limits>
#include <system_error>

namespace engine {

namespace {

namespace fs = std::filesystem;

// Ints, floats and texts are all a preferences file may hold.
bool IsStorable(const json::Json& value) {
    if (value.is_number_integer()) {
        // Unsigned values are tested apart because a large one would wrap in a signed read:
        // 18446744073709551615 would become -1 and pass. The bound is the range of int, so
        // 3000000000 is refused too and GetInt can narrow without loss.
        if (value.is_number_unsigned()) {
            return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
        }
        auto number = value.get<std::int64_t>();
        return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
    }
    return value.is_number_float() || value.is_string();
}

} // namespace

Preferences::Preferences(const DataFolder& folder) : Preferences(folder.Root() / std::string(FileName)) {}

Preferences::Preferences(fs::path file) : file_(std::move(file)) {
    Load();
}

Preferences::~Preferences() {
    // The callback of a background save holds a pointer to this object, so that save must finish
    // before the members are destroyed.
    BackgroundWriter::WaitFor(file_);
}

void Preferences::Load() {
    BackgroundWriter::WaitFor(file_); // another store's save of this file
    FileReadResult read = AtomicFile::Read(file_);
    if (read.status == FileReadResult::Status::Missing) {
        Log::Info("Preferences: no file at " + file_.string() + ", starting empty");
        return;
    }
    if (!read.Ok()) {
        // Unreadable (permissions, a folder in its place): keep whatever is there untouched.
        Log::Error("Preferences: " + read.error + "; starting empty and not saving over it");
        // Makes each later Save of this object fail, as nothing here clears the flag again.
        blocked_ = true;
        return;
    }
    std::string error;
    std::optional<json::Json> parsed = json::Parse(read.contents, &error);
    if (!parsed) {
        MoveAside(error);
        return;
    }
    if (!parsed->is_object()) {
        MoveAside("expected an object, got " + json::DescribeValue(*parsed));
        return;
    }
    // One unsuitable value, such as a nested object, true or null, sends the whole file aside.
    // Values are taken over only after all have passed, so a rejected file leaves the store empty,
    // not half filled.
    for (auto it = parsed->begin(); it != parsed->end(); ++it) {
        if (!IsStorable(it.value())) {
            MoveAside("the value of \"" + it.key() + "\" is " + json::DescribeValue(it.value()));
            return;
        }
    }
    values_ = std::move(*parsed);
    // The raw text is kept, not a fresh dump. A file with other spacing therefore differs from the
    // text in Save and is rewritten once.
    onDisk_ = std::move(read.contents);
}

bool Preferences::MoveAside(const std::string& reason) {
    std::error_code ec;
    fs::path aside = file_;
    aside += ".corrupt";
    // Looks for a free name without following links, so a dangling link is not taken for one. The
    // rename would replace an existing file.
    for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n) {
        aside = file_;
        aside += "." + std::to_string(n) + ".corrupt";
    }
    fs::rename(file_, aside, ec);
    if (ec) {
        // The damaged file is still under its own name, so saving has to be blocked to keep it.
        blocked_ = true;
        Log::Error("Preferences: " + file_.string() + " is corrupt (" + reason +
                   ") and could not be moved aside (" + ec.message() +
                   "); starting empty and not saving over it");
        return false;
    }
    Log::Error("Preferences: " + file_.string() + " is corrupt (" + reason + "); kept as " + aside.string() +
               ", starting empty");
    return true;
}

int Preferences::GetInt(std::string_view key, int defaultValue) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    // A value of another kind gives the default and is not converted: a stored 3 is returned by
    // GetInt, but GetFloat ignores it.
    return it != values_.end() && it->is_number_integer() ? it->get<int>() : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    return it != values_.end() && it->is_number_float() ? static_cast<float>(it->get<double>())
                                                        : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    return it != values_.end() && it->is_string() ? it->get<std::string>() : std::string(defaultValue);
}

void Preferences::SetInt(std::string_view key, int value) {
    std::lock_guard lock(mutex_);
    values_[std::string(key)] = value;
}

void Preferences::SetFloat(std::string_view key, float value) {
    // Converted before the lock is taken, and checked, so that a value which is not a number never
    // enters values_; Load would reject the whole file for it.
    json::Json stored = json::WriteFloating(value, true);
    if (!stored.is_number()) {
        // JSON has no NaN or infinity; the key keeps its previous value.
        Log::Warning("Preferences: \"" + std::string(key) + "\" cannot hold " + json::Dump(stored));
        return;
    }
    std::lock_guard lock(mutex_);
    values_[std::string(key)] = std::move(stored);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(mutex_);
    values_[std::string(key)] = std::string(value);
}

bool Preferences::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.contains(key);
}

void Preferences::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    values_.erase(std::string(key));
}

void Preferences::DeleteAll() {
    std::lock_guard lock(mutex_);
    // Stays an object, not null, so that the next Save replaces an existing file with an empty
    // object that Load accepts.
    values_ = json::Json::object();
}

bool Preferences::Save() {
    std::lock_guard lock(mutex_);
    if (blocked_) {
        Log::Error("Preferences: not saving over " + file_.string() +
                   ", which could not be read or moved aside");
        return false;
    }
    std::string text = json::Dump(values_);
    BackgroundWriter::WaitFor(file_); // the file and onDisk_ as the last save left them
    std::error_code ec;
    // Equal text is not enough: if the file was deleted since, the check for a regular file fails
    // and it is written again.
    if (onDisk_ && *onDisk_ == text && fs::is_regular_file(file_, ec)) {
        return true; // the file already holds exactly this
    }
    if (values_.empty() && !fs::exists(fs::symlink_status(file_, ec))) {
        return true; // nothing to keep and no file to replace
    }
    if (Engine::InFrame() && BackgroundWriter::Enabled()) {
        // What the disk holds is unknown until the write ends. After a failure this stays unset,
        // so the next Save tries again even with unchanged values.
        onDisk_.reset();
        BackgroundWriter::File save;
        save.path = file_;
        save.contents = text;
        // Sets onDisk_ without taking mutex_. Save holds that mutex while it waits for this write,
        // so locking here could deadlock; the wait also ensures that onDisk_ is settled before
        // Save reads it.
        save.done = [this, text](BackgroundWriter::Outcome outcome, const std::string& error) {
            if (outcome == BackgroundWriter::Outcome::Failed) {
                Log::Error("Preferences: " + error);
            } else {
                onDisk_ = text;
            }
        };
        std::vector<BackgroundWriter::File> batch;
        batch.push_back(std::move(save));
        BackgroundWriter::Submit(std::move(batch));
        // Reports that the save was handed over; a later failure appears only in the log.
        return true;
    }
    std::string error;
    fs::create_directories(file_.parent_path(), ec);
    if (!AtomicFile::Write(file_, text, &error)) {
        Log::Error("Preferences: " + error);
        return false;
    }
    // Updated only after a successful write, so a failed save is not mistaken for one already on
    // disk.
    onDisk_ = std::move(text);
    return true;
}

} // namespace engine
