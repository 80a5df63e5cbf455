#pragma once

#include "engine/content/ContentCatalog.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/storage/DataFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace testing_support {

// A fresh engine for every test, advanced by a fixed virtual step.
class EngineFixture : public ::testing::Test {
protected:
    static constexpr double kStep = 1.0 / 60.0;

    // Each test also gets its own empty data folder, so nothing reaches the user's, and an empty
    // content catalog: the process-wide one keeps its catalogs and its initialisation (after which
    // `Configure` is refused) past a test, so the next test would read the bundles of a folder
    // already removed.
    void SetUp() override {
        engine::Engine::Reset();
        engine::ContentCatalog::Instance().Reset();
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("marivel-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
        engine::DataFolder::SetCurrent(dataDir_);
    }
    void TearDown() override {
        engine::Engine::Reset();
        engine::ContentCatalog::Instance().Reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
    const std::filesystem::path& DataDir() const { return dataDir_; }

    void RunFrames(int frames, double step = kStep) {
        for (int i = 0; i < frames; ++i) {
            engine::Engine::Frame(step);
        }
    }
    // Runs frames until `seconds` of virtual time have passed.
    void RunSeconds(double seconds, double step = kStep) {
        int frames = static_cast<int>(seconds / step + 0.5);
        RunFrames(frames, step);
    }

private:
    std::filesystem::path dataDir_;
    static inline int counter_ = 0;
};

} // namespace testing_support
