#pragma once

#include "engine/core/Engine.h"
#include "engine/storage/DataFolder.h"
#include "tests/support/EngineFixture.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

// The storage tests' data folder: its files by name, their text on disk, and one frame run with
// work in its early phase.
class DataFileFixture : public testing_support::EngineFixture {
protected:
    engine::DataFolder Folder() const { return engine::DataFolder(DataDir()); }
    std::filesystem::path File(const std::string& name) const { return DataDir() / name; }
    std::string Text(const std::string& name) const {
        std::ifstream in(File(name), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Runs one frame whose early phase calls `during`.
    void InOneFrame(std::function<void()> during) {
        int hook = engine::Engine::AddPhaseHook(engine::Engine::Phase::Early, std::move(during));
        RunFrames(1);
        engine::Engine::RemovePhaseHook(hook);
    }
};
