#pragma once

#include <thread>

#include <chrono>

#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "core/prefabs/PrefabCacher.h"
#include "core/registry/LinkRegistry.h"
#include "core/registry/NotBuilt.h"
#include "engine/content/ContentCatalog.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/templates/ResourceStore.h"
#include "engine/templates/Template.h"
#include "engine/tween/TweenDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "tests/engine/content/ContentFixture.h"
#include "tests/support/EngineFixture.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace window_testing {

inline std::filesystem::path SourceRoot() {
    return std::filesystem::path(MARIVEL_TEST_FIXTURES_DIR) / ".." / "..";
}

inline std::string ReadSource(const std::filesystem::path& relative) {
    std::ifstream in(SourceRoot() / relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// An object holding only the named components of the built-in "GlobalAssets" template (its
// template registry and icon sets, for instance).
inline engine::GameObject* InstantiateGlobalComponents(const std::set<std::string>& types) {
    auto document = engine::ResourceStore::Shared().LoadDocument("GlobalAssets");
    engine::json::Json components = engine::json::Json::array();
    for (const auto& component : (*document)["root"]["components"]) {
        if (types.count(component["type"].get<std::string>())) {
            components.push_back(component);
        }
    }
    engine::json::Json tmpl = {{"root", {{"name", "GlobalAssetsPart"}, {"components", components}}}};
    auto parsed = engine::Template::FromJson(tmpl, "GlobalAssetsPart");
    EXPECT_TRUE(parsed.Ok()) << parsed.error();
    return parsed.Ok() ? parsed.value()->Instantiate() : nullptr;
}

// The app's own window templates and pictures (resources/), registered as the "GlobalAssets"
// template registers them, with the sample content's English and Arabic tables.
class WindowFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::TweenDriver::Install();
        marivel::LinkRegistry::ResetAll();
        marivel::NotBuilt::Clear();
        marivel::LocalizationManager::ResetForTests();
        marivel::GameManager::currentStoryInt.reset();
        marivel::PrefabCacher::ResetForTests();
        content_test::CatalogBuilder builder;
        builder.Bundle("strings");
        for (const char* file :
             {"app_en/localizedStrings_app_en.json", "app_en/localizedStrings_numbers_en.json",
              "app_en/localizedStrings_stories_en.json", "strings_ar/localizedStrings_app_ar.json",
              "strings_ar/localizedStrings_numbers_ar.json", "strings_ar/localizedStrings_stories_ar.json",
              "story1_strings/localizedStrings_story1_en.json",
              "story1_strings/localizedStrings_story1_ar.json", "shared/languages.json"}) {
            std::string key = std::filesystem::path(file).stem().string();
            builder.Asset(key, key + ".json", engine::AssetType::Text,
                          ReadSource(std::filesystem::path("content/builtin") / file));
        }
        AddAssets(builder);
        ASSERT_TRUE(ServeCatalog(builder.Write(DataDir() / "content")));
        globalComponents_ = InstantiateGlobalComponents({"PrefabCacher", "ButtonIconSetManager"});
    }
    void TearDown() override {
        marivel::PrefabCacher::ResetForTests();
        marivel::LinkRegistry::ResetAll();
        marivel::LocalizationManager::ResetForTests();
        marivel::GameManager::currentStoryInt.reset();
        EngineFixture::TearDown();
    }

    // More entries for the test's catalog.
    virtual void AddAssets(content_test::CatalogBuilder&) {}

    // Loads the tables of `language` and lets them arrive.
    void StartIn(marivel::Languages language) {
        marivel::LocalizationManager::Init(language);
        marivel::LocalizationManager::Instance().ExecuteInit(nullptr);
        RunFrames(10);
        // The tables arrive through the catalog's loads, which take real time; a slow build
        // (the sanitizers) needs more frames than a fast one, so wait until they answer.
        for (int i = 0; i < 400 && !TablesAnswer(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            RunFrames(1);
        }
    }
    static bool TablesAnswer() {
        try {
            return marivel::LocalizationManager::GetValueDirectly(marivel::LocalizationSource::App, "app/mrv")
                       .has_value() &&
                   marivel::LocalizationManager::GetValueDirectly(marivel::LocalizationSource::Numbers,
                                                                  "numbers/1905")
                       .has_value();
        } catch (const std::exception&) {
            return false;
        }
    }

    // Text shown by the object at `path`.
    static std::string TextAt(const std::string& path) {
        auto* object = engine::GameObject::Find(path);
        auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "<no text at " + path + ">";
    }
    // How many live canvases carry the name (open windows of one kind).
    static int CountNamed(const std::string& name) {
        int count = 0;
        for (auto* canvas : engine::GameObject::FindObjectsOfType<engine::Canvas>()) {
            count += canvas->gameObject()->name() == name ? 1 : 0;
        }
        return count;
    }

    engine::GameObject* globalComponents_ = nullptr;

private:
};

} // namespace window_testing
