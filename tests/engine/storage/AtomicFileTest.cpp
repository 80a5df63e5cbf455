/*
 * Exercises whole-file reads and writes against a real temporary folder, checking contents,
 * permissions, leftovers and error reports. Real pipes and child processes create what a plain
 * call cannot: a file of unknown size, a writer that has ended, and a writer killed in the middle
 * of a save. The helpers touch the folder without going through AtomicFile, so that a test's setup
 * and its counts do not depend on the code under test.
 */
#include "engine/storage/AtomicFile.h"
#include "tests/engine/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <thread>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace storage_test {
namespace {

using engine::AtomicFile;
using engine::FileReadResult;

// The stream is a temporary and closes at the end of the statement, so the text has been handed to
// the system when this returns.
void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// Counts the direct entries only, hidden ones included, so a temporary left beside the file raises
// the count. The {} is a default-constructed iterator, which marks the end.
int CountEntries(const std::filesystem::path& folder) {
    return static_cast<int>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

TEST(StorageAtomicFile, WriteReplacesWholeFileAndLeavesNoTemporary) {
    TempFolder folder;
    auto file = folder.Path() / "settings.json";
    ASSERT_TRUE(AtomicFile::Write(file, "a much longer first version"));
    // The second text is shorter on purpose: overwriting in place without truncating would leave
    // the tail of the first one behind.
    ASSERT_TRUE(AtomicFile::Write(file, "short"));
    FileReadResult read = AtomicFile::Read(file);
    ASSERT_TRUE(read.Ok()) << read.error;
    EXPECT_EQ(read.contents, "short");
    EXPECT_EQ(CountEntries(folder.Path()), 1);

    ASSERT_TRUE(AtomicFile::Write(file, ""));
    EXPECT_EQ(AtomicFile::Read(file).contents, "");
    // The length is given because the literal starts with a zero byte; without it the string would
    // be empty.
    std::string binary("\0\x01\xff", 3);
    ASSERT_TRUE(AtomicFile::Write(file, binary));
    EXPECT_EQ(AtomicFile::Read(file).contents, binary);
}

// A read gives every byte whatever the size, and a file whose size the system does not report
// (a pipe, /proc) is read to its end all the same.
TEST(StorageAtomicFile, ReadsGiveTheWholeFileOfAnySize) {
    TempFolder folder;
    // The sizes cover a single byte, exactly 64 KiB, three bytes more than that, and a file
    // several times as long.
    for (std::size_t size :
         {std::size_t{1}, std::size_t{64} * 1024, std::size_t{64} * 1024 + 3, std::size_t{300} * 1024}) {
        SCOPED_TRACE(size);
        std::string text(size, '\0');
        for (std::size_t i = 0; i < size; ++i) {
            // The pattern repeats every 23 bytes, which does not divide a power of two, so a lost
            // or repeated block shows up. Byte 0 is 'a', for example, while byte 65536 is 'j',
            // since 65536 % 23 is 9.
            text[i] = static_cast<char>('a' + i % 23);
        }
        auto file = folder.Path() / "sized.bin";
        WriteText(file, text);
        FileReadResult read = AtomicFile::Read(file);
        ASSERT_TRUE(read.Ok()) << read.error;
        EXPECT_EQ(read.contents, text);
    }
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const std::string piped(100 * 1024, 'p');
    // The text is larger than the 64 KiB a Linux pipe holds by default, so writing it from the
    // reading thread would block for good. A second thread fills the pipe while this one reads.
    std::thread writer([&] {
        for (std::size_t done = 0; done < piped.size();) {
            // A write may accept only part of the data, so done moves on by what was taken.
            ssize_t n = ::write(fds[1], piped.data() + done, piped.size() - done);
            if (n <= 0) {
                break;
            }
            done += static_cast<std::size_t>(n);
        }
        ::close(fds[1]);
    });
    // The /proc path lets Read open the pipe by name. It reaches the end only once the writer has
    // closed its descriptor.
    FileReadResult fromPipe = AtomicFile::Read("/proc/self/fd/" + std::to_string(fds[0]));
    ::close(fds[0]);
    // Joined before the next ASSERT, which returns on failure: destroying a thread that is still
    // joinable would end the whole process.
    writer.join();
    ASSERT_TRUE(fromPipe.Ok()) << fromPipe.error;
    EXPECT_EQ(fromPipe.contents, piped);
}

TEST(StorageAtomicFile, PermissionsApplyToTheNewFile) {
    TempFolder folder;
    auto file = folder.Path() / "credentials";
    ::umask(022);
    // Under umask 022 a file created with the usual 0666 would come out as 0644, so 0600 proves
    // that the requested mode was applied.
    ASSERT_TRUE(AtomicFile::Write(file, "secret", nullptr, static_cast<std::filesystem::perms>(0600)));
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also carries.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(StorageAtomicFile, FilesAreTheUsersAloneByDefault) {
    TempFolder folder;
    auto file = folder.Path() / "kids.json";
    ::umask(022);
    // No mode is passed here, so the 0600 below comes from the default of Write.
    ASSERT_TRUE(AtomicFile::Write(file, "[]"));
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(StorageAtomicFile, AStartRemovesTheTemporariesOfEndedWriters) {
    TempFolder folder;
    // A child that exits at once supplies the id of an ended process. It must be waited for as
    // well, because an unreaped child still counts as existing.
    pid_t ended = ::fork();
    if (ended == 0) {
        ::_exit(0);
    }
    ::waitpid(ended, nullptr, 0);
    const std::string dead = std::to_string(ended);
    // The parent of the test process is still running, so its id stands for a writer that may be
    // in the middle of a save.
    const std::string alive = std::to_string(::getppid());
    std::filesystem::create_directories(folder.Path() / "LocalProfileData" / "-1");
    struct Row {
        std::filesystem::path name;
        bool removed;
    };
    // A temporary is named with a leading dot, the target's name, ".tmp-", the writer's process id
    // and a number. Two rows match with an ended writer, one of them in a nested folder. The
    // others must stay: a live writer, no id at all, an id that is not a number, and an ordinary
    // file.
    for (const Row& row : {Row{".kids.json.tmp-" + dead + "-0", true},
                           Row{"LocalProfileData/-1/.sticker.json.tmp-" + dead + "-12", true},
                           Row{".kids.json.tmp-" + alive + "-3", false}, Row{"notes.tmp", false},
                           Row{".kids.json.tmp-x-1", false}, Row{"kids.json", false}}) {
        WriteText(folder.Path() / row.name, "x");
    }
    EXPECT_EQ(AtomicFile::RemoveStaleTemporaries(folder.Path()), 2);
    for (const Row& row : {Row{".kids.json.tmp-" + dead + "-0", true},
                           Row{"LocalProfileData/-1/.sticker.json.tmp-" + dead + "-12", true},
                           Row{".kids.json.tmp-" + alive + "-3", false}, Row{"notes.tmp", false},
                           Row{".kids.json.tmp-x-1", false}, Row{"kids.json", false}}) {
        EXPECT_EQ(std::filesystem::exists(folder.Path() / row.name), !row.removed) << row.name;
    }
}

TEST(StorageAtomicFile, FailuresAreReportedNotThrown) {
    TempFolder folder;
    FileReadResult missing = AtomicFile::Read(folder.Path() / "nothing.json");
    EXPECT_EQ(missing.status, FileReadResult::Status::Missing);
    EXPECT_NE(missing.error.find("nothing.json"), std::string::npos);

    // The path exists but is a folder, so the status is Failed and not Missing; callers can tell
    // the two apart.
    FileReadResult dir = AtomicFile::Read(folder.Path());
    EXPECT_EQ(dir.status, FileReadResult::Status::Failed);

    std::string error;
    // Write does not create missing parent folders.
    EXPECT_FALSE(AtomicFile::Write(folder.Path() / "no" / "such" / "folder.json", "x", &error));
    EXPECT_NE(error.find("folder.json"), std::string::npos);

    // A folder standing where the file should be is not replaced, and no temporary is left.
    std::filesystem::create_directory(folder.Path() / "taken");
    EXPECT_FALSE(AtomicFile::Write(folder.Path() / "taken", "x", &error));
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "taken"));
    EXPECT_EQ(CountEntries(folder.Path()), 1);
}

// A writer killed at any point of a save leaves a whole file: the previous one or a complete new
// one, never a mix or a truncated one.
TEST(StorageAtomicFile, KilledWriterLeavesThePreviousFileWhole) {
    TempFolder folder;
    auto file = folder.Path() / "kids.json";
    // 4 MiB makes a save last long enough for a kill to land inside it.
    constexpr std::size_t Size = 4 << 20;
    const std::string original(Size, 'A');
    ASSERT_TRUE(AtomicFile::Write(file, original));

    // Microseconds between the child's signal and the kill, to hit different stages of the save.
    const useconds_t killDelays[] = {0, 500, 3000};
    int previousSurvived = 0;
    for (int round = 0; round < 3; ++round) {
        // Each version is one repeated letter: 'A' at first, then 'B', 'C' and 'D'. The first byte
        // therefore names the version, and any other letter in the file betrays a mix.
        const char fill = static_cast<char>('B' + round);
        // Read anew in each round, because the round before may have left either of its two
        // versions.
        FileReadResult before = AtomicFile::Read(file);
        ASSERT_TRUE(before.Ok());

        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            const std::string next(Size, fill);
            // The child saves over and over until it is killed. If it gives up by itself it exits
            // with 2 or 3, which the signal check in the parent reports.
            for (;;) {
                char tick = 'w';
                if (::write(pipeFds[1], &tick, 1) != 1) {
                    ::_exit(3);
                }
                if (!AtomicFile::Write(file, next)) {
                    ::_exit(2);
                }
            }
        }
        ::close(pipeFds[1]);
        char tick = 0;
        ASSERT_EQ(::read(pipeFds[0], &tick, 1), 1); // the child is starting its first save
        ::usleep(killDelays[round]);
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(pipeFds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "child ended on its own: " << status;

        FileReadResult after = AtomicFile::Read(file);
        ASSERT_TRUE(after.Ok()) << after.error;
        ASSERT_EQ(after.contents.size(), Size) << "round " << round;
        const char first = after.contents.front();
        EXPECT_TRUE(first == before.contents.front() || first == fill) << "round " << round;
        EXPECT_EQ(std::count(after.contents.begin(), after.contents.end(), first), static_cast<long>(Size))
            << "round " << round << ": the file mixes two versions";
        if (after.contents == before.contents) {
            ++previousSurvived;
        }
    }
    // Usually the kill lands inside a save; either outcome above is correct, this is for the log.
    RecordProperty("previous_file_survived_rounds", previousSurvived);
}

} // namespace
} // namespace storage_test
