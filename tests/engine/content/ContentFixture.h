/*
 * Builds real content on disk and drives a catalog against it. A test chains calls that describe
 * bundles and their assets, then writes them as archives plus a catalog document into the
 * installed or the remote folder. The remote folder can then be served by a local fake HTTP
 * server, and the catalog under test loads from either place and caches into a third folder. Order
 * matters: files have to be written before they are served, and the catalog has to be made before
 * frames are run on it.
 */
#pragma once

#include "engine/content/BundleArchive.h"
#include "engine/content/CatalogDocument.h"
#include "engine/content/ContentCatalog.h"
#include "engine/content/Sha256.h"
#include "tests/support/FakeHttpServer.h"
#include "tests/support/LogCapture.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace content_test {

// Binary mode keeps the bytes unchanged, as bundles are read here too. A file that cannot be
// opened gives an empty string, not an error.
inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Writes bundles and a catalog document into a folder, like the packer does.
class CatalogBuilder {
public:
    // Starts a new bundle that receives the assets added after it. Dependencies are stored as
    // given; their names are not compared with the bundles present.
    CatalogBuilder& Bundle(std::string name, std::vector<std::string> dependencies = {}) {
        bundles_.push_back({std::move(name), std::move(dependencies), {}});
        return *this;
    }
    CatalogBuilder& Asset(std::string key, std::string path, engine::AssetType type, std::string bytes,
                          std::vector<std::string> labels = {}, std::vector<engine::SubSprite> sprites = {}) {
        // The entry takes its bundle name from the bundle added last, so Bundle() has to be called
        // before the first Asset(). The streamed flag is not among these values; Streamed() sets
        // it afterwards.
        engine::CatalogEntry entry{std::move(key), bundles_.back().name, std::move(path),
                                   type,           std::move(labels),    std::move(sprites)};
        bundles_.back().assets.push_back({std::move(entry), std::move(bytes)});
        return *this;
    }
    // The asset added last decodes while it plays (an audio clip's "streamed").
    CatalogBuilder& Streamed() {
        bundles_.back().assets.back().entry.streamed = true;
        return *this;
    }
    // Returns the catalog's path.
    std::filesystem::path Write(const std::filesystem::path& folder) const {
        std::filesystem::create_directories(folder);
        engine::CatalogDocument document;
        for (const auto& bundle : bundles_) {
            std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files;
            for (const auto& asset : bundle.assets) {
                files.emplace_back(asset.entry.path,
                                   std::vector<std::uint8_t>(asset.bytes.begin(), asset.bytes.end()));
                // The entry goes into the document and the bytes into the archive; the shared path
                // is what links the two.
                document.AddEntry(asset.entry);
            }
            std::string error;
            const auto file = folder / (bundle.name + ".bundle");
            // EXPECT and not ASSERT, because ASSERT returns without a value and this function
            // returns a path.
            EXPECT_TRUE(engine::BundleArchive::Write(file, files, error)) << error;
            // Size and digest are taken from the finished file, so the archive has to be written
            // first. The file name is stored without its folder.
            document.AddBundle({bundle.name, bundle.name + ".bundle",
                                static_cast<std::int64_t>(std::filesystem::file_size(file)),
                                engine::Sha256::OfFile(file).value_or(""), bundle.dependencies});
        }
        const auto catalog = folder / "catalog.json";
        WriteText(catalog, document.ToJson());
        return catalog;
    }

private:
    struct AssetSpec {
        engine::CatalogEntry entry;
        std::string bytes;
    };
    struct BundleSpec {
        std::string name;
        std::vector<std::string> dependencies;
        std::vector<AssetSpec> assets;
    };
    std::vector<BundleSpec> bundles_;
};

// A scratch folder per test with an installed catalog, a remote catalog
// served over HTTP from 127.0.0.1 and a cache folder.
class ContentFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        // Two random numbers in the name keep test processes that run side by side out of each
        // other's folder.
        root_ = std::filesystem::temp_directory_path() /
                ("marivel-content-test-" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(root_);
    }
    void TearDown() override {
        // The catalog goes first, because its cache lies inside the folder removed below. The
        // error code overload keeps a failed removal from throwing out of the teardown.
        catalog_.reset();
        std::error_code error;
        std::filesystem::remove_all(root_, error);
    }

    std::filesystem::path InstalledFolder() const { return root_ / "installed"; }
    std::filesystem::path RemoteFolder() const { return root_ / "remote"; }
    std::filesystem::path CacheFolder() const { return root_ / "cache"; }

    // Builds the catalog under test; installed catalog optional.
    engine::ContentCatalog& MakeCatalog(std::filesystem::path installed = {}, double timeout = 10.0) {
        engine::ContentCatalogSettings settings;
        settings.installedCatalog = std::move(installed);
        settings.cacheFolder = CacheFolder();
        settings.blockingTimeoutSeconds = timeout;
        // A second call destroys the catalog made before, so references to that one become
        // invalid. The cache folder stays as it was, which lets a test start a new catalog on a
        // filled cache.
        catalog_ = std::make_unique<engine::ContentCatalog>(settings);
        return *catalog_;
    }

    // Serves every file of the remote folder under "/remote/<file>".
    void ServeRemoteFolder() {
        // Reads the files as they are now; a file written later needs another call. The folder has
        // to exist, or the iterator throws.
        for (const auto& item : std::filesystem::directory_iterator(RemoteFolder())) {
            server_.SetReply("/remote/" + item.path().filename().string(), 200, ReadText(item.path()),
                             "application/octet-stream");
        }
    }
    std::string RemoteCatalogUrl() const { return server_.Url("/remote/catalog.json"); }

    // Runs frames until the operation ends (bounded, so a hang fails the test).
    void UpdateUntilDone(const std::shared_ptr<engine::AsyncOperation>& operation) {
        // At 1 ms or more per round, 5000 rounds allow at least 5 seconds. A failed ASSERT leaves
        // only this helper, so the calling test goes on.
        for (int i = 0; i < 5000 && !operation->IsDone(); ++i) {
            catalog_->Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(operation->IsDone());
    }

    std::filesystem::path root_;
    testing_support::FakeHttpServer server_;
    std::unique_ptr<engine::ContentCatalog> catalog_;
    testing_support::LogCapture log_;
};

} // namespace content_test
