/*
 * Runs the make-sample-audio script through the shell and checks its output: the files must decode
 * as short sounds, come out the same on a second run and stay inside the folder given. Each run
 * writes to a temporary folder that is removed afterwards.
 */
#include "engine/audio/AudioClip.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/support/LogCapture.h"

#include <fstream>
#include <iterator>
#include <map>

using engine::AudioClip;
using engine::AudioLoadType;

namespace audio_test {

namespace {

// The fixtures folder must lie two levels below the one that holds scripts. A trailing slash in
// the macro would use up one parent_path step.
std::filesystem::path Script() {
    return std::filesystem::path(MARIVEL_TEST_FIXTURES_DIR).parent_path().parent_path() / "scripts" /
           "make-sample-audio";
}

// The arguments reach the shell as they are, so callers quote paths and texts themselves. Zero
// means success.
int RunScript(const std::string& arguments) {
    return std::system(("'" + Script().string() + "' " + arguments + " 2>/dev/null").c_str());
}

// Keyed by bare file name, so that the contents of two different folders can compare equal.
std::map<std::string, std::string> ReadAll(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

} // namespace

class SampleAudioScript : public SilentAudio {
protected:
    void SetUp() override {
        if (!HaveTool("sox") || !HaveTool("espeak-ng")) {
            // The skip leaves SetUp before the system starts, but TearDown still runs, so Shutdown
            // is then called with nothing started here.
            GTEST_SKIP() << "sox and espeak-ng are needed";
        }
        SilentAudio::SetUp();
    }
};

// Every sample decodes as a short sound, and a second run gives the same bytes.
TEST_F(SampleAudioScript, MakesShortDecodableSoundsReproducibly) {
    TempFolder first, second;
    ASSERT_EQ(RunScript("'" + first.Path().string() + "'"), 0);
    ASSERT_EQ(RunScript("'" + second.Path().string() + "'"), 0);
    auto files = ReadAll(first.Path());
    EXPECT_EQ(files.size(), 8u);
    EXPECT_EQ(files, ReadAll(second.Path()));

    // One capture spans the whole loop, so a decode error in any of the files fails the check at
    // the end.
    testing_support::LogCapture log;
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        auto type = name.starts_with("music-") ? AudioLoadType::Streamed : AudioLoadType::Decoded;
        auto clip = AudioClip::LoadFile(first.Path() / name, type);
        EXPECT_TRUE(clip->HasData());
        EXPECT_GT(clip->Length(), 0.1);
        EXPECT_LT(clip->Length(), 6.0);
    }
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(SampleAudioScript, SpeaksOneNarrationAndRefusesNamesThatLeaveTheFolder) {
    TempFolder folder;
    ASSERT_EQ(
        RunScript("--wav '" + folder.Path().string() + "' narration question-1 'Where did the boat go?'"), 0);
    auto clip = AudioClip::LoadFile(folder.Path() / "question-1.wav");
    EXPECT_GT(clip->Length(), 1.0);

    // If accepted, this name would put the file beside the temporary folder, which is where the
    // next check looks.
    EXPECT_NE(RunScript("'" + folder.Path().string() + "' narration ../escaped 'hello'"), 0);
    EXPECT_FALSE(std::filesystem::exists(folder.Path().parent_path() / "escaped.ogg"));
}

} // namespace audio_test
