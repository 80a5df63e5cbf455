// A process killed while it saves leaves the previous file whole.
#include "accounts/store/StoreFile.h"
#include "tests/accounts/AccountsFixture.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace marivel;

namespace {

// The fixture's data folder is shared with a forked child, so the file the killed child leaves
// behind can be read here.
class CrashMidSave : public testing_support::AccountsFixture {};

TEST_F(CrashMidSave, KilledWriterLeavesAReadableKidList) {
    StartUp();
    UserDataManager::SaveProgress();
    const std::string before = ReadDataFile("kids.json");

    // A kid list of several megabytes, so the writer is killed while it writes.
    auto& list = UserDataManager::CurrentKidProgress()->Stories;
    for (int i = 0; i < 20000; ++i) {
        list.push_back({"story" + std::to_string(i), 1, true, 0});
    }
    // The child sends one byte through this pipe just before its save loop, so the wait before the
    // kill is counted from the first save and not from the fork.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        char go = 1;
        (void)!::write(ready[1], &go, 1);
        // The loop has no exit, so only the signal ends the child and it never runs the parent's
        // checks or teardown.
        for (;;) {
            UserDataManager::SaveProgress();
        }
    }
    ::close(ready[1]);
    char go = 0;
    ASSERT_EQ(::read(ready[0], &go, 1), 1);
    ::usleep(20000);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(ready[0]);
    ASSERT_TRUE(WIFSIGNALED(status));

    // The raw bytes are taken before a store opens the folder, so they are what the killed writer
    // left.
    std::string after = ReadDataFile("kids.json");
    StoreFile store;
    auto kids = store.FetchKids();
    EXPECT_TRUE(store.CorruptFiles().empty()) << "the file is whole";
    ASSERT_TRUE(kids && kids->size() == 1);
    std::size_t stories = (*kids)[0]->progress.Stories.size();
    EXPECT_TRUE(after == before || stories == 20000u) << "either the old list or a complete new one";
}

} // namespace
