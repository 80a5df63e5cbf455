#pragma once

#include "engine/content/ContentCatalog.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/storage/DataFolder.h"

#include <filesystem>
#include <functional>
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
        if (catalogHook_) {
            engine::Engine::RemovePhaseHook(catalogHook_);
            catalogHook_ = 0;
        }
        engine::Engine::Reset();
        engine::ContentCatalog::Instance().Reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
    const std::filesystem::path& DataDir() const { return dataDir_; }

    // Loads the catalog document at `catalogPath` into the process-wide catalog, configured with
    // its downloads cached in the data folder's "cache" (after `prepare`, which may register
    // decoders), and has every frame update the catalog until the test ends.
    ::testing::AssertionResult
    ServeCatalog(const std::filesystem::path& catalogPath,
                 const std::function<void(engine::ContentCatalog&)>& prepare = {}) {
        auto& catalog = engine::ContentCatalog::Instance();
        engine::ContentCatalogSettings settings;
        settings.cacheFolder = DataDir() / "cache";
        catalog.Configure(settings);
        if (prepare) {
            prepare(catalog);
        }
        auto load = catalog.LoadCatalog(catalogPath.string());
        load->WaitForCompletion(5.0);
        if (!load->Succeeded()) {
            return ::testing::AssertionFailure() << catalogPath << " did not load: " << load->Error();
        }
        if (!catalogHook_) {
            catalogHook_ = engine::Engine::AddPhaseHook(engine::Engine::Phase::Early,
                                                        [] { engine::ContentCatalog::Instance().Update(); });
        }
        return ::testing::AssertionSuccess();
    }

    void RunFrames(int frames, double step = kStep) {
        for (int i = 0; i < frames; ++i) {
            engine::Engine::Frame(step);
        }
    }
    // Runs one frame whose early phase calls `during`, as a tap or a routine would.
    void InOneFrame(std::function<void()> during) {
        int hook = engine::Engine::AddPhaseHook(engine::Engine::Phase::Early, std::move(during));
        RunFrames(1);
        engine::Engine::RemovePhaseHook(hook);
    }
    // Runs frames until `seconds` of virtual time have passed.
    void RunSeconds(double seconds, double step = kStep) {
        int frames = static_cast<int>(seconds / step + 0.5);
        RunFrames(frames, step);
    }

private:
    std::filesystem::path dataDir_;
    int catalogHook_ = 0;
    static inline int counter_ = 0;
};

} // namespace testing_support
