#include "engine/content/ContentCatalog.h"
#include "tests/engine/content/ContentFixture.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

// The test fixture hands every test an empty process-wide catalog, also after a test that
// initialised it (after which `Configure` is refused) and loaded a catalog from its own folder.
class FreshCatalogTest : public testing_support::EngineFixture {
protected:
    // Loads a catalog of one bundle "strings" holding the key "greeting" from this test's folder.
    void LoadGreeting(const std::string& text) {
        content_test::CatalogBuilder builder;
        builder.Bundle("strings").Asset("greeting", "greeting.json", engine::AssetType::Text, text);
        auto& catalog = engine::ContentCatalog::Instance();
        catalog.Configure({{}, DataDir() / "cache"});
        ASSERT_TRUE(catalog.Initialize()->WaitForCompletion(5.0));
        auto load = catalog.LoadCatalog(builder.Write(DataDir() / "content").string());
        ASSERT_TRUE(load->WaitForCompletion(5.0));
        ASSERT_TRUE(load->Succeeded()) << load->Error();
    }
    static std::string LoadedText(const std::string& key) {
        auto& catalog = engine::ContentCatalog::Instance();
        auto handle = catalog.LoadText(key);
        handle->WaitForCompletion(5.0);
        std::string text = handle->Succeeded() ? handle->Text() : "<failed>";
        catalog.Release(handle);
        return text;
    }
};

TEST_F(FreshCatalogTest, TheNextTestLoadsItsOwnBundlesNotThoseOfTheRemovedFolder) {
    LoadGreeting(R"({"hello": "first"})");
    ASSERT_EQ(LoadedText("greeting"), R"({"hello": "first"})");

    TearDown();
    SetUp();
    auto& catalog = engine::ContentCatalog::Instance();
    EXPECT_FALSE(catalog.IsInitialized());
    EXPECT_TRUE(catalog.CatalogAddresses().empty());
    LoadGreeting(R"({"hello": "second"})");
    EXPECT_EQ(catalog.CacheFolder(), DataDir() / "cache") << "the new settings were taken";
    EXPECT_EQ(LoadedText("greeting"), R"({"hello": "second"})");
}

} // namespace
