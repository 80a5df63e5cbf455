/*
 * Loads templates, JSON documents, text, pictures, textures and fonts by name through
 * ResourceStore, from a small resources folder written afresh for each test. The tests compare
 * returned pointers to tell a cached result from a new one, and captured log lines to tell why a
 * load gave nothing. Others follow prefetched templates through loading and cache clearing, and
 * try names and links that lead out of the folder. The last test uses the installed folder
 * instead.
 */
#include "engine/templates/ResourceStore.h"
#include "engine/core/GameObject.h"
#include "engine/render/PngCodec.h"
#include "engine/render/Texture.h"
#include "engine/templates/Template.h"
#include "tests/engine/templates/TemplateTestTypes.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

using namespace engine;
namespace fs = std::filesystem;

namespace {

class ResourceStoreTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        template_test::RegisterTypes();
        // The random suffix keeps test processes running at the same time out of each other's
        // folders.
        base = fs::temp_directory_path() / ("marivel-resources-" + std::to_string(std::random_device{}()));
        root = base / "resources";
        fs::create_directories(root / "icons");
        fs::create_directories(root / "fonts");
        Write(root / "Dialog.json",
              R"({"name": "Dialog", "root": {"components": [{"type": "TestCounter"}]}})");
        // Well-formed JSON that names an unregistered component type, so it fails when checked as
        // a template and not as text.
        Write(root / "Broken.json", R"({"root": {"components": [{"type": "Missing"}]}})");
        Write(root / "Settings.json", R"({"environmentType": 1, "list": [1, 2]})");
        Write(root / "notes.txt", "plain text");
        Write(root / "fonts" / "Title.otf", "not really a font");
        // Lies beside the resources folder and has the form of a template, so a load that escaped
        // would find something usable instead of failing for want of a file.
        Write(base / "secret.json", R"({"root": {}})");
        auto png = PngCodec::Encode(Picture(3, 2, Rgba8{255, 0, 0, 255}));
        Write(root / "icons" / "close.png", std::string(png.begin(), png.end()));
        Write(root / "icons" / "bad.png", "not a png");
    }
    void TearDown() override {
        // The error_code form does not throw on a filesystem error, so the base fixture's TearDown
        // still runs.
        std::error_code ec;
        fs::remove_all(base, ec);
        EngineFixture::TearDown();
    }
    static void Write(const fs::path& file, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a store reads it. Binary mode keeps the PNG bytes unchanged.
        std::ofstream(file, std::ios::binary) << text;
    }

    fs::path base;
    fs::path root;
};

TEST_F(ResourceStoreTest, LoadsEachKindByNameWithCaching) {
    ResourceStore store(root);
    auto tmpl = store.LoadTemplate("Dialog");
    ASSERT_TRUE(tmpl);
    // Equal pointers mean the second load returned the same object, not an equal copy.
    EXPECT_EQ(store.LoadTemplate("Dialog"), tmpl);
    GameObject* object = tmpl->Instantiate();
    ASSERT_TRUE(object);
    EXPECT_EQ(object->name(), "Dialog");

    auto document = store.LoadDocument("Settings");
    ASSERT_TRUE(document);
    EXPECT_EQ((*document)["environmentType"], 1);
    EXPECT_EQ(store.LoadDocument("Settings"), document);

    // Text is asked for by its whole file name, while templates, documents, pictures and fonts are
    // named without their ending.
    EXPECT_EQ(store.LoadText("notes.txt"), "plain text");

    auto picture = store.LoadPicture("icons/close");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), 3);
    EXPECT_EQ(picture->Height(), 2);
    EXPECT_EQ(store.LoadPicture("icons/close"), picture);
    // A texture of the file is each caller's own and decodes to the same pixels.
    auto texture = store.LoadTexture("icons/close");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 3);
    EXPECT_NE(store.LoadTexture("icons/close"), texture);
    EXPECT_EQ(texture->Pixels(), *picture);

    // The file's contents are not a font, so FontFile finds a path without reading what is in it.
    EXPECT_EQ(store.FontFile("Title"), root / "fonts" / "Title.otf");
    EXPECT_FALSE(store.FontFile("Missing"));
}

TEST_F(ResourceStoreTest, MissingOrBrokenResourcesGiveNullAndALogLine) {
    ResourceStore store(root);
    testing_support::LogCapture log;
    EXPECT_FALSE(store.HasTemplate("Nothing"));
    EXPECT_FALSE(store.LoadTemplate("Nothing"));
    EXPECT_TRUE(log.Contains("no built-in resource \"Nothing.json\""));
    EXPECT_FALSE(store.LoadTemplate("Broken"));
    EXPECT_TRUE(
        log.Contains("Template 'Broken': /root/components/0/type: unknown component type \"Missing\""));
    EXPECT_FALSE(store.LoadPicture("icons/bad"));
    EXPECT_TRUE(log.Contains("the picture \"icons/bad\" cannot be decoded"));
    // Textures give null both for a file that cannot be decoded and for one that is absent.
    EXPECT_FALSE(store.LoadTexture("icons/bad"));
    EXPECT_FALSE(store.LoadTexture("icons/none"));
}

TEST_F(ResourceStoreTest, PrefetchedTemplatesLoadAsPlainOnes) {
    ResourceStore store(root);
    testing_support::LogCapture log;
    // The list mixes a good name, a broken template, a missing one, a name leaving the folder and
    // a repeat; prefetching must take them all without a log line.
    store.PrefetchTemplates({"Dialog", "Broken", "Nothing", "../secret", "Dialog"});
    // A broken template's message and a missing one's warning come when it is loaded, as always.
    EXPECT_TRUE(log.Lines().empty());
    auto tmpl = store.LoadTemplate("Dialog");
    ASSERT_TRUE(tmpl);
    EXPECT_EQ(tmpl->name(), "Dialog");
    // Once loaded, a prefetched template is cached like one loaded directly.
    EXPECT_EQ(store.LoadTemplate("Dialog"), tmpl);
    ASSERT_TRUE(tmpl->Instantiate());
    EXPECT_FALSE(store.LoadTemplate("Broken"));
    EXPECT_TRUE(
        log.Contains("Template 'Broken': /root/components/0/type: unknown component type \"Missing\""));
    EXPECT_FALSE(store.LoadTemplate("Nothing"));
    EXPECT_TRUE(log.Contains("no built-in resource \"Nothing.json\""));
    // A cached template is not read again.
    store.PrefetchTemplates({"Dialog"});
    // The same pointer as before: prefetching a cached name does not replace the object that
    // callers already share.
    EXPECT_EQ(store.LoadTemplate("Dialog"), tmpl);
}

TEST_F(ResourceStoreTest, ClearingTheCacheDropsPrefetchedTemplates) {
    ResourceStore store(root);
    store.PrefetchTemplates({"Dialog"});
    // Must drop results that were prefetched but never loaded. If they survived, the load below
    // would still give the name "Dialog" from the old text.
    store.ClearCache();
    // The file changed after its prefetch: the load after the clear reads it again.
    Write(root / "Dialog.json", R"({"name": "Renamed", "root": {"components": [{"type": "TestCounter"}]}})");
    auto tmpl = store.LoadTemplate("Dialog");
    ASSERT_TRUE(tmpl);
    EXPECT_EQ(tmpl->name(), "Renamed");
}

TEST_F(ResourceStoreTest, NamesCannotLeaveTheFolder) {
    std::error_code ec;
    // Gives a way out that has no ".." in its name: up/secret leads to the existing secret.json.
    fs::create_directory_symlink(base, root / "up", ec);
    ASSERT_FALSE(ec) << ec.message();
    ResourceStore store(root);
    testing_support::LogCapture log;
    // The names cover climbing, an absolute path, a backslash, an empty name, a leading dot, a
    // doubled slash, a link and a colon. Locate is tried beside LoadTemplate so that a null
    // template cannot be put down to its contents alone.
    for (const char* name : {"../secret", "/etc/passwd", "icons/../../secret", "icons\\close", "", ".hidden",
                             "icons//close", "up/secret", "a:b"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(store.LoadTemplate(name));
        EXPECT_FALSE(store.Locate(name, ".json"));
    }
    EXPECT_FALSE(store.LoadText("../secret.json"));
    // Joined to the fonts folder, this would come back to the existing Title.otf; climbing is
    // refused even when it ends inside.
    EXPECT_FALSE(store.FontFile("../fonts/Title"));
    EXPECT_GT(log.Errors(), 0);
}

TEST_F(ResourceStoreTest, LinksAreFollowedOnlyWhileTheyStayInside) {
    std::error_code ec;
    fs::create_directory_symlink(root / "icons", root / "alias", ec);
    ASSERT_FALSE(ec) << ec.message();
    // The link itself sits inside the folder and has a plain name; only its target lies outside,
    // so the name alone cannot decide.
    fs::create_symlink(base / "secret.json", root / "Outside.json", ec);
    ASSERT_FALSE(ec) << ec.message();
    ResourceStore store(root);
    testing_support::LogCapture log;
    // The link's target is another folder under the root, so the path through it is accepted just
    // as the direct one is.
    EXPECT_TRUE(store.Locate("alias/close", ".png"));
    EXPECT_TRUE(store.Locate("icons/close", ".png"));
    EXPECT_FALSE(store.Locate("Outside", ".json"));
    EXPECT_TRUE(log.Contains("\"Outside\" leads outside the resources folder"));
}

// The app's components are not part of the engine's tests, so only the
// installed document itself is checked here; the app core's tests instantiate it.
TEST_F(ResourceStoreTest, InstalledGlobalAssetsDocumentIsFound) {
    ResourceStore store; // the installed folder
    auto document = store.LoadDocument("GlobalAssets");
    ASSERT_TRUE(document);
    EXPECT_EQ((*document)["root"]["name"], "GlobalAssets");
}

} // namespace
