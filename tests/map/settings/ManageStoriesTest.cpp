/*
 * Starts the whole app, opens the page of downloaded stories by pressing its real buttons, and
 * compares what it shows with the records in DlcDownloadManager. Tests write those records first
 * and open the page afterwards. The storage figures come from the fixture's `space`, which the
 * fake query reads at each call, so a test can change it while the page is open. Results are read
 * from the row objects in the scene, and the deletion tests also look at the map's marks and at
 * the list instance after the page has gone.
 */
#include "core/assets/AssetManager.h"
#include "core/downloads/DlcDownloadManager.h"
#include "core/downloads/IManageStoriesList.h"
#include "core/localization/JSONLocalizer.h"
#include "core/registry/Link.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "map/StoryIconDisplay.h"
#include "map/settings/ManageStoriesPopulator.h"
#include "map/settings/ManageStoryPlank.h"
#include "tests/map/settings/SettingsFixture.h"
#include "tests/support/LogCapture.h"

#include <cmath>

using namespace marivel;

namespace {

class ManageStoriesTest : public settings_test::SettingsFixture {
protected:
    // The app started with story 1's automatic download finished.
    void StartWithStory1() {
        StartApp();
        // Waits for the record, not for a number of frames: a download that finished later would
        // add story 1 to a list already compared or cleared.
        RunUntil([] { return DlcDownloadManager::Instance()->IsDownloaded(Languages::_en, 1); });
    }
    ManageStoriesWindow* OpenManage() {
        OpenSettings();
        Press("SettingsWindow/Rows/ManageStoriesRow");
        RunSeconds(kSwitch);
        return engine::GameObject::FindObjectOfType<ManageStoriesWindow>();
    }
    static std::vector<ManageStoryPlank*> Rows() {
        auto* list = ManageStoriesPopulator::Instance();
        // With no list the result is empty, so an empty Listed() doesn't prove that the page
        // opened; the empty-list test asserts the page separately.
        return list ? list->optionParent->GetComponentsInChildren<ManageStoryPlank>()
                    : std::vector<ManageStoryPlank*>{};
    }
    static std::vector<int> Listed() {
        std::vector<int> out;
        for (auto* row : Rows()) {
            out.push_back(row->StoryNumber);
        }
        return out;
    }
    static std::string Entry(ManageStoryPlank& row, const char* child) {
        // The child and its localizer must exist, as neither is checked. The key is compared, not
        // the text, so the loaded language doesn't matter.
        return row.gameObject()->FindChild(child)->GetComponent<JSONLocalizer>()->entryPath;
    }
    static void ClearRecord() {
        auto* downloads = DlcDownloadManager::Instance();
        for (int n = 1; n <= 41; ++n) {
            downloads->ClearAllLanguages(n);
        }
    }
};

TEST_F(ManageStoriesTest, AnEmptyListStillShowsTheBar) {
    StartWithStory1();
    // Clearing only after the automatic download has ended keeps that download from recording
    // story 1 again.
    ClearRecord();
    space = engine::StorageSpace{1000, 250};
    auto* page = OpenManage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(Listed().empty());
    // The bar shows the used share: 1 - 250 / 1000 = 0.75.
    EXPECT_FLOAT_EQ(page->_freeSpaceBar->fillAmount, 0.75f);
    EXPECT_EQ(page->_freeSpaceText->entryPath, "app/no_space_available");
}

TEST_F(ManageStoriesTest, TheListHoldsEveryStoryOnTheDeviceInAnyLanguageWithItsKeys) {
    StartWithStory1();
    auto* downloads = DlcDownloadManager::Instance();
    downloads->SetDownloaded(Languages::_fr, 5); // another language only
    // Recorded before story 12, so the expected order below also shows that the list goes by story
    // number.
    downloads->SetDownloaded(Languages::_en, 41);
    downloads->SetDownloaded(Languages::_ar, 12);
    OpenManage();
    RunFrames(5);
    ASSERT_EQ(Listed(), (std::vector<int>{1, 5, 12, 41}));
    auto rows = Rows();
    EXPECT_EQ(Entry(*rows[1], "StoryTitle"), "stories/story5_title");
    // Story 41 has keys of its own in place of the numbered pattern that story 5 follows.
    EXPECT_EQ(Entry(*rows[3], "StoryTitle"), "stories/story_gospel_title");
    EXPECT_EQ(Entry(*rows[3], "StoryDescription"), "stories/story_gospel_desc");
    auto* icon41 = rows[3]->gameObject()->FindChild("Icon/IconHolder")->GetComponent<engine::Image>();
    // Asserted first, because two null sprites would compare equal below and hide a missing icon.
    ASSERT_NE(icon41->sprite, nullptr) << "the icon arrived";
    EXPECT_EQ(icon41->sprite, AssetManager::GetCachedSprite("StoryIcons-4[_story_gospel]"));
    // The backgrounds take turns over the listed stories only.
    auto background = [&](int i) { return rows[i]->gameObject()->GetComponent<engine::Image>()->sprite; };
    // The rows hold stories 1, 5, 12 and 41. Alternating by row gives A, B, A, B; alternating by
    // story number would give the first two, both odd, the same background.
    EXPECT_EQ(background(0), background(2));
    EXPECT_EQ(background(1), background(3));
    EXPECT_NE(background(0), background(1));
    EXPECT_EQ(background(0), engine::SpriteLibrary::Find("ui/settings/row"));
}

struct SpaceCase {
    const char* name;
    // No value stands for a query that fails.
    std::optional<engine::StorageSpace> space;
    std::string key; // "" when the text is hidden
    float fill;
};

class ManageStoriesSpace : public ManageStoriesTest, public testing::WithParamInterface<SpaceCase> {};

TEST_P(ManageStoriesSpace, TheBarAndItsText) {
    StartApp();
    // Set before the page opens, because the fake query returns whatever this holds when it is
    // called.
    space = GetParam().space;
    testing_support::LogCapture log;
    auto* page = OpenManage();
    ASSERT_NE(page, nullptr);
    const float fill = page->_freeSpaceBar->fillAmount;
    // With a total of zero the share would be 0 / 0, which is NaN; the expected bar is 0 instead.
    EXPECT_FALSE(std::isnan(fill));
    EXPECT_NEAR(fill, GetParam().fill, 1e-6);
    auto* text = page->_freeSpaceText->TextField();
    // An empty key marks the cases without a usable measurement: the text is switched off and the
    // log says why.
    if (GetParam().key.empty()) {
        EXPECT_FALSE(text->enabled());
        EXPECT_TRUE(log.Contains("cannot be measured"));
    } else {
        EXPECT_TRUE(text->enabled());
        EXPECT_EQ(page->_freeSpaceText->entryPath, GetParam().key);
    }
}

// The limit itself still counts as no space: 614400 free bytes give one text, 614401 the other.
// Their fills, 0.6928 and 0.6927995, differ by less than the 1e-6 tolerance, so only the key tells
// the two cases apart.
INSTANTIATE_TEST_SUITE_P(Space, ManageStoriesSpace,
                         testing::Values(SpaceCase{"AtTheThreshold", engine::StorageSpace{2'000'000, 614400},
                                                   "app/no_space_available", 1.0f - 614400.0f / 2'000'000.0f},
                                         SpaceCase{"OneByteMore", engine::StorageSpace{2'000'000, 614401},
                                                   "app/space_available", 1.0f - 614401.0f / 2'000'000.0f},
                                         SpaceCase{"QueryFails", std::nullopt, "", 0.0f},
                                         SpaceCase{"TotalZero", engine::StorageSpace{0, 0}, "", 0.0f}),
                         [](const testing::TestParamInfo<SpaceCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ManageStoriesTest, ADeletionGoesThroughToTheRebuiltListAndTheMapsMarks) {
    StartWithStory1();
    DlcDownloadManager::Instance()->SetDownloaded(Languages::_en, 2);
    auto* page = OpenManage();
    RunFrames(3);
    ASSERT_EQ(Listed(), (std::vector<int>{1, 2}));
    // No keeps the story.
    Press("ManageStoriesWindow/Stories/Content/Story1/Delete");
    RunFrames(2);
    auto* confirmation = engine::GameObject::FindObjectOfType<ConfirmationWindow>();
    ASSERT_NE(confirmation, nullptr);
    EXPECT_EQ(confirmation->_descriptionLocalizer->entryPath, "app/delete_story");
    Answer(false);
    EXPECT_EQ(Listed(), (std::vector<int>{1, 2}));

    // Yes deletes every language and rebuilds the list; the bar is measured as the deletion starts.
    DlcDownloadManager::Instance()->SetDownloaded(Languages::_ar, 1);
    // Begun after the refused deletion, so the count of one covers the confirmed deletion alone.
    testing_support::LogCapture log;
    Press("ManageStoriesWindow/Stories/Content/Story1/Delete");
    RunFrames(2);
    // Changed between the press and the answer: 100 free of 1000 gives a bar of 0.9 only if the
    // storage is measured again after the yes.
    space = engine::StorageSpace{1000, 100};
    Answer(true);
    RunFrames(10);
    EXPECT_EQ(log.Count("Deleting story 1"), 1);
    EXPECT_EQ(Listed(), std::vector<int>{2});
    // False only when both the English and the Arabic record of story 1 are gone.
    EXPECT_FALSE(DlcDownloadManager::Instance()->IsAnyDownloaded(1));
    EXPECT_FLOAT_EQ(page->_freeSpaceBar->fillAmount, 0.9f);

    // Leaving the page refreshes the map's marks: story 1 shows as not downloaded.
    auto* icon = Icon(1);
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(OverlayShown(*icon)) << "the map still shows the old mark";
    Press("ManageStoriesWindow/Back");
    RunSeconds(kSwitch);
    EXPECT_TRUE(OverlayShown(*Icon(1)));
}

// The refresh after a deletion reaches the list only while it is open.
TEST_F(ManageStoriesTest, TheListIsForgottenWhenThePageGoes) {
    StartWithStory1();
    OpenManage();
    ASSERT_NE(ManageStoriesPopulator::Instance(), nullptr);
    Press("ManageStoriesWindow/Back");
    RunSeconds(kSwitch);
    // Must be null by now, or the deletion below would refresh a list whose page is gone.
    EXPECT_EQ(ManageStoriesPopulator::Instance(), nullptr);
    DlcDownloadManager::Instance()->DeleteLocal(1);
    RunFrames(10);
    EXPECT_FALSE(DlcDownloadManager::Instance()->IsAnyDownloaded(1));
    // Only the list instance goes with the page; the service behind the link stays in place.
    EXPECT_FALSE(Link<IManageStoriesList>::Get().IsNotBuilt());
}

} // namespace
