/*
 * Checks how a window name becomes an instance: registry components contribute names with layout
 * variants, and CreateInstance picks a variant by the language's reading direction and returns the
 * requested component from the new root. The fixture writes small template files into the test's
 * data folder and points the shared resource store there. Each template carries its own name in
 * spawnKey, so a test can read back which variant was chosen. Registered names and the language
 * are static and are reset around each test.
 */
#include "core/prefabs/PrefabCacher.h"
#include "core/LocalizationManager.h"
#include "core/layout/SelfSpawner.h"
#include "engine/core/GameObject.h"
#include "engine/templates/ResourceStore.h"
#include "engine/templates/Template.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace marivel;

namespace {

// Templates in a private resource folder and registry components that list their variants.
class PrefabCacherTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        PrefabCacher::ResetForTests();
        LocalizationManager::ResetForTests();
        // The store is shared by the whole process, so its root is kept here and put back in
        // TearDown.
        savedRoot_ = engine::ResourceStore::Shared().root();
        engine::ResourceStore::Shared().SetRoot(DataDir());
        for (const char* name : {"WinAny", "WinLtr", "WinRtl", "Other"}) {
            std::ofstream(DataDir() / (std::string(name) + ".json"))
                << R"({"root": {"transform": {"position": [4, 5, 0]}, "components": [{"type": "SelfSpawner", "fields": {"spawnKey": ")"
                << name << R"("}}]}})";
        }
    }
    void TearDown() override {
        engine::ResourceStore::Shared().SetRoot(savedRoot_);
        PrefabCacher::ResetForTests();
        LocalizationManager::ResetForTests();
        EngineFixture::TearDown();
    }
    // A registry component contributing one name with the given variants.
    engine::GameObject* Registry(const std::string& name, std::vector<PrefabVariantEntry> variants) {
        auto* object = engine::GameObject::Create("Registry");
        // The object stays inactive until its list is set, so that the component does not wake up
        // and register an empty list.
        object->SetActive(false);
        object->AddComponent<PrefabCacher>()->SetPrefabs({PrefabEntry{name, std::move(variants)}});
        object->SetActive(true);
        return object;
    }
    // "none" stands for a null result. A name without a usable variant throws KeyNotFoundError
    // instead.
    static std::string Made(const std::string& name) {
        auto* spawner = PrefabCacher::CreateInstance<SelfSpawner>(name);
        return spawner ? spawner->spawnKey : "none";
    }

    std::filesystem::path savedRoot_;
};

struct VariantCase {
    const char* label;
    Languages language;
    std::vector<PrefabVariantEntry> variants;
    const char* made; // nullptr: the key-not-found error
};

class VariantChoice : public PrefabCacherTest, public testing::WithParamInterface<VariantCase> {};

// The language has to be set before the instance is made, because the variant is chosen at
// creation.
TEST_P(VariantChoice, FollowsTheLayoutDirection) {
    LocalizationManager::Init(GetParam().language);
    Registry("Window", GetParam().variants);
    if (GetParam().made) {
        EXPECT_EQ(Made("Window"), GetParam().made);
    } else {
        EXPECT_THROW(Made("Window"), KeyNotFoundError);
    }
}

const PrefabVariantEntry kAny{UILayoutType::Any, {"WinAny"}};
const PrefabVariantEntry kLtr{UILayoutType::LeftToRight, {"WinLtr"}};
const PrefabVariantEntry kRtl{UILayoutType::RightToLeft, {"WinRtl"}};

// _ar, _he and _fa read right to left and _en left to right. The variant for the own direction
// wins wherever it stands in the list, so {kAny, kRtl} with _ar gives WinRtl. Any comes next. The
// opposite direction is no fallback: _en with just kRtl throws.
INSTANTIATE_TEST_SUITE_P(
    PrefabCacher, VariantChoice,
    testing::Values(VariantCase{"RtlPrefersItsOwn", Languages::_ar, {kAny, kRtl}, "WinRtl"},
                    VariantCase{"RtlFallsBackToAny", Languages::_he, {kAny, kLtr}, "WinAny"},
                    VariantCase{"LtrPrefersItsOwn", Languages::_en, {kRtl, kLtr, kAny}, "WinLtr"},
                    VariantCase{"LtrOnlyAny", Languages::_en, {kAny}, "WinAny"},
                    VariantCase{"LtrOnlyRtlFails", Languages::_en, {kRtl}, nullptr},
                    VariantCase{"RtlOnlyLtrFails", Languages::_fa, {kLtr}, nullptr}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(PrefabCacherTest, FirstRegistrationWinsAndOutlivesItsComponent) {
    auto* first = Registry("Window", {kLtr});
    Registry("Window", {kAny}); // ignored, silently
    // The registered name does not depend on the component that brought it, so the window can
    // still be created afterwards.
    engine::DestroyImmediate(first);
    EXPECT_EQ(Made("Window"), "WinLtr");
    EXPECT_EQ(PrefabCacher::_PrefabsAvailable().Count(), 1u);
}

// Both failures return null, but the log line checked here belongs to the unknown name. In the
// second case the template exists and its root simply lacks the requested component.
TEST_F(PrefabCacherTest, MissingNamesAreLoggedAndGiveNothing) {
    testing_support::LogCapture log;
    EXPECT_EQ(PrefabCacher::CreateInstance<SelfSpawner>("Nowhere"), nullptr);
    EXPECT_EQ(log.Count("No loaded prefab called \"Nowhere\" found."), 1);
    Registry("Plain", {{UILayoutType::Any, {"Other"}}});
    EXPECT_EQ(PrefabCacher::CreateInstance<PrefabCacher>("Plain"), nullptr)
        << "no such component on the root";
}

TEST_F(PrefabCacherTest, InstancesKeepTheirLocalTransformAndTheirVariant) {
    Registry("Window", {kLtr, kRtl});
    auto* parent = engine::GameObject::Create("Parent");
    parent->transform().setLocalPosition({100, 0, 0});
    auto* made = PrefabCacher::CreateInstance<engine::Transform>("Window", &parent->transform());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().parent(), parent);
    // The template's position is taken as local to the parent. Had the world position been kept, x
    // would be 4 - 100 = -96.
    EXPECT_EQ(made->localPosition().x, 4);
    LocalizationManager::Init(Languages::_ar); // later creations only
    // The first instance was made before Init, when the layout was still left to right, and a
    // change of language does not replace it.
    EXPECT_EQ(made->gameObject().GetComponent<SelfSpawner>()->spawnKey, "WinLtr");
    EXPECT_EQ(Made("Window"), "WinRtl");
}

TEST_F(PrefabCacherTest, TemplateDataFillsTheRegistry) {
    // A layout may be given by name or by number; 0 is Any, as the left-to-right result WinAny
    // shows.
    auto made =
        engine::Template::Parse(R"({"root": {"components": [{"type": "PrefabCacher", "fields": {"prefabs": [
        {"name": "Window", "variants": [{"layout": "RightToLeft", "template": "WinRtl"}, {"layout": 0, "template": "WinAny"}]}]}}]}})",
                                "Registry");
    ASSERT_TRUE(made.Ok()) << made.error();
    made.value()->Instantiate();
    EXPECT_EQ(Made("Window"), "WinAny");
    // The registered entry is the same as before. Just the language changes, and the next creation
    // follows it.
    LocalizationManager::Init(Languages::_ur);
    EXPECT_EQ(Made("Window"), "WinRtl");
}

} // namespace
