#include "engine/storage/BackgroundWriter.h"
#include "engine/storage/GatheredWrites.h"
#include "engine/storage/Preferences.h"
#include "tests/engine/storage/DataFileFixture.h"
#include "tests/support/LogCapture.h"

#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>

namespace {

using engine::BackgroundWriter;
using engine::GatheredWrites;
namespace fs = std::filesystem;

// The app's way of saving: a frame's writes go to the writer thread. The writer can be held, so a
// test sees its writes in flight for as long as it likes.
class BackgroundWriterTest : public DataFileFixture {
protected:
    void SetUp() override {
        DataFileFixture::SetUp();
        GatheredWrites::ResetCounts();
        BackgroundWriter::SetEnabled(true);
    }
    void TearDown() override {
        Release();
        if (releaser_.joinable()) {
            releaser_.join();
        }
        BackgroundWriter::SetEnabled(false);
        DataFileFixture::TearDown();
    }

    // Keeps the writer busy with a file of its own until Release: every write handed over after
    // it stays in flight.
    void Hold() {
        auto gate = std::make_shared<std::promise<void>>();
        gate_ = gate;
        BackgroundWriter::File file;
        file.path = File("gate");
        file.done = [opened = gate->get_future().share()](BackgroundWriter::Outcome, const std::string&) {
            opened.wait();
        };
        std::vector<BackgroundWriter::File> batch;
        batch.push_back(std::move(file));
        BackgroundWriter::Submit(std::move(batch));
    }
    void Release() {
        if (gate_) {
            gate_->set_value();
            gate_.reset();
        }
    }
    // Releases the writer a little later, from another thread, while this one waits on it.
    void ReleaseSoon() {
        releaser_ = std::thread([gate = std::move(gate_)] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            gate->set_value();
        });
    }

    std::shared_ptr<std::promise<void>> gate_;
    std::thread releaser_;
};

TEST_F(BackgroundWriterTest, AFrameEndsBeforeItsWritesAreOnDiskAndTheirContentsStayVisible) {
    Hold();
    InOneFrame([&] {
        GatheredWrites::Write(Folder(), "kids.json", "1");
        GatheredWrites::Write(Folder(), "settings.json", "s");
    });
    EXPECT_FALSE(fs::exists(File("kids.json"))) << "written while the writer is held";
    EXPECT_EQ(GatheredWrites::Pending(Folder(), "kids.json"), "1");
    ReleaseSoon();
    // The data folder's reads wait for the write in flight.
    EXPECT_TRUE(Folder().Exists("settings.json"));
    engine::FileReadResult read = Folder().Read("kids.json");
    ASSERT_TRUE(read.Ok()) << read.error;
    EXPECT_EQ(read.contents, "1");
    EXPECT_EQ(GatheredWrites::Pending(Folder(), "kids.json"), std::nullopt);
    EXPECT_EQ(GatheredWrites::WritesOf(File("kids.json")), 1);
    EXPECT_EQ(GatheredWrites::WritesOf(File("settings.json")), 1);
}

// What comes after a frame waits for its writes in flight: a deletion is not undone by them, a
// later write is not overwritten by them, and the end of the run finds them on disk.
TEST_F(BackgroundWriterTest, WhatFollowsAFrameWaitsForItsWritesInFlight) {
    struct Case {
        const char* what;
        std::function<void()> after;
        bool exists;
        std::string contents;
    };
    const Case cases[] = {
        {"a deletion",
         [this] {
             GatheredWrites::Cancel(Folder(), "kids.json");
             ASSERT_TRUE(Folder().Remove("kids.json"));
         },
         false, ""},
        {"a cleared folder",
         [this] {
             GatheredWrites::CancelUnder(DataDir());
             fs::remove(File("kids.json"));
         },
         false, ""},
        {"a write outside a frame",
         [this] { ASSERT_TRUE(GatheredWrites::Write(Folder(), "kids.json", "later")); }, true, "later"},
        {"a direct write", [this] { ASSERT_TRUE(Folder().Write("kids.json", "direct")); }, true, "direct"},
        {"the end of the run", [] { GatheredWrites::Flush(); }, true, "frame"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(File("kids.json"));
        Hold();
        InOneFrame([&] { GatheredWrites::Write(Folder(), "kids.json", "frame"); });
        ReleaseSoon();
        c.after();
        releaser_.join();
        BackgroundWriter::WaitForAll();
        EXPECT_EQ(fs::exists(File("kids.json")), c.exists);
        if (c.exists) {
            EXPECT_EQ(Text("kids.json"), c.contents);
        }
    }
}

TEST_F(BackgroundWriterTest, AFileThatCannotBeWrittenIsLoggedAndTheRestOfItsFrameIsWritten) {
    std::ofstream(File("blocked")) << "a file where a folder should be";
    testing_support::LogCapture log;
    InOneFrame([&] {
        GatheredWrites::Write(Folder(), "blocked/a.json", "a");
        GatheredWrites::Write(Folder(), "kids.json", "k");
    });
    EXPECT_EQ(GatheredWrites::WritesOf(File("kids.json")), 1);
    EXPECT_EQ(Text("kids.json"), "k");
    EXPECT_TRUE(log.Contains("Cannot write blocked/a.json: "))
        << "the same line as a write on the main thread";
    EXPECT_EQ(GatheredWrites::WritesOf(File("blocked/a.json")), 0);
}

TEST_F(BackgroundWriterTest, APreferencesSaveInAFrameIsReadBackOnceOnDisk) {
    const fs::path file = File("preferences.json");
    engine::Preferences prefs(file);
    Hold();
    bool saved = false;
    InOneFrame([&] {
        prefs.SetInt("volume", 7);
        saved = prefs.Save();
    });
    EXPECT_TRUE(saved);
    EXPECT_FALSE(fs::exists(file)) << "written while the writer is held";
    ReleaseSoon();
    engine::Preferences reread(file); // waits for the save in flight
    EXPECT_EQ(reread.GetInt("volume"), 7);
    // Emptied and saved again: the file the save in flight made is replaced, not left.
    prefs.DeleteAll();
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(Text("preferences.json"), "{}");
}

} // namespace
