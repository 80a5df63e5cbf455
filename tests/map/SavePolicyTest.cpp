// The user files behind a change set: each written once, by the end of the frame that asked.
#include "accounts/store/StoreFile.h"
#include "engine/storage/GatheredWrites.h"
#include "tests/map/ProgressionFixture.h"
#include "tests/support/LogCapture.h"

#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

using namespace marivel;

namespace map_test {
namespace {

class SavePolicyTest : public ProgressionFixture {
protected:
    void SetUp() override {
        ProgressionFixture::SetUp();
        StartApp();
        engine::GatheredWrites::ResetCounts();
    }
    static int Writes(std::string_view file) {
        return engine::GatheredWrites::WritesOf(StoreFile::GetDataPath(file));
    }
};

// Completing story 5 saves everything twice (the award's save, then the story's), but each file
// reaches the disk once.
TEST_F(SavePolicyTest, OneStoryCompletionWritesEachAffectedFileOnce) {
    testing_support::LogCapture log;
    InOneFrame([] { GameManager::storyEnded().Invoke(5, StoryState::Complete); });
    int kidsSaves = 0;
    for (const auto& line : log.Lines()) {
        kidsSaves += line.text.find("StoreFile->WriteKids") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(kidsSaves, 2) << "the saves themselves stay as they are";
    EXPECT_EQ(Writes(StoreFile::KidsFile), 1);
    EXPECT_LE(Writes(StoreFile::SettingsFile), 1);
    EXPECT_LE(Writes(StoreFile::AccountFile), 1);
    EXPECT_NE(KidsFileText().find("\"story5\""), std::string::npos);
}

// A process killed right after the frame in which a gem was found still has the gem on disk.
TEST_F(SavePolicyTest, AKillRightAfterTheFrameOfAGemKeepsTheGem) {
    ASSERT_EQ(KidsFileText().find("sunstone"), std::string::npos);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        InOneFrame([this] { model->CollectItem("gems_dawn", "sunstone", "story2"); });
        char done = 1;
        (void)!::write(ready[1], &done, 1);
        for (;;) {
            ::pause();
        }
    }
    ::close(ready[1]);
    char done = 0;
    ASSERT_EQ(::read(ready[0], &done, 1), 1);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(ready[0]);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_NE(KidsFileText().find("sunstone"), std::string::npos);
}

} // namespace
} // namespace map_test
