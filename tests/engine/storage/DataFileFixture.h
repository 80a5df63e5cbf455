#pragma once

#include "engine/storage/DataFolder.h"
#include "tests/support/EngineFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// The storage tests' data folder: its files by name and their text on disk.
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
};
