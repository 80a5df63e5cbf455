/*
 * Rebuilds the rows of downloaded stories by asking the download manager about story numbers 1 to
 * 41. A row gets its texts, background, number and a reference to the page at once, while its icon
 * arrives later through an asynchronous sprite load. ManageStoriesPopulator is a singleton, so
 * other code can ask the open list to rebuild itself. The page reference has to be settled in
 * Start before the first rebuild, since the rows copy it.
 */
#include "map/settings/ManageStoriesPopulator.h"

#include "core/downloads/DlcDownloadManager.h"
#include "core/localization/JSONLocalizer.h"
#include "core/prefabs/PrefabCacher.h"
#include "core/stories/StoryIcon.h"
#include "engine/content/ContentCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Image.h"
#include "map/settings/ManageStoriesWindow.h"
#include "map/settings/ManageStoryPlank.h"

namespace marivel {

namespace {

void SetEntry(engine::GameObject& row, const char* child, const std::string& entry) {
    auto* object = row.FindChild(child);
    auto* localizer = object ? object->GetComponent<JSONLocalizer>() : nullptr;
    if (localizer) {
        localizer->SetSourceAndEntryPath(LocalizationSource::Stories, entry);
    }
}

} // namespace

void ManageStoriesPopulator::Start() {
    if (!manageStoriesWindow) {
        manageStoriesWindow =
            engine::Ref<ManageStoriesWindow>(gameObject()->GetComponentInParent<ManageStoriesWindow>());
    }
    RefreshStoryList();
}

void ManageStoriesPopulator::OnDestroy() {
    // The check keeps a list that is going away from clearing the registration of another list
    // that has since become the instance.
    if (instance_.Get() == this) {
        instance_ = {};
    }
}

void ManageStoriesPopulator::RefreshStoryList() {
    // Without an option parent the rows go directly under this object, and its existing children
    // are removed in the same way.
    auto* parent = optionParent ? optionParent.Get() : gameObject();
    for (auto* child : parent->children()) {
        engine::DestroyImmediate(child);
    }
    auto* downloads = DlcDownloadManager::Instance();
    if (!downloads) {
        engine::Log::Error("The manage-stories list has no download manager to ask");
        return;
    }
    auto& catalog = engine::ContentCatalog::Instance();
    std::size_t k = 0;
    for (int n = 1; n <= 41; ++n) {
        if (!downloads->IsAnyDownloaded(n)) {
            continue;
        }
        // Story 41 has a named key instead of a numbered one: 7 gives "stories/story7_title", 41
        // gives "stories/story_gospel_title".
        const std::string s = n == 41 ? "_gospel" : std::to_string(n);
        auto* plank = PrefabCacher::CreateInstance<ManageStoryPlank>(plankTemplate, &parent->transform());
        // The rows share one template, so a failure here ends the rebuild instead of being
        // repeated for the later stories.
        if (!plank) {
            return;
        }
        auto& row = *plank->gameObject();
        row.setName("Story" + std::to_string(n));
        SetEntry(row, "StoryTitle", "stories/story" + s + "_title");
        SetEntry(row, "StoryDescription", "stories/story" + s + "_desc");
        if (!plankBackgrounds.empty()) {
            if (auto* background = row.GetComponent<engine::Image>()) {
                background->sprite = engine::SpriteLibrary::Find(plankBackgrounds[k]);
            }
            // The index wraps, so three backgrounds are used as 0, 1, 2, 0 and so on. It moves
            // only for rows that were built, which means stories not on the device leave no gap in
            // the pattern.
            k = (k + 1) % plankBackgrounds.size();
        }
        plank->StoryNumber = n;
        plank->msw = manageStoriesWindow;

        const std::string iconName = StoryIcon::IconSpriteName(n);
        // A missing icon costs the row its picture only: the row is already filled in and stays in
        // the list.
        if (!catalog.HasKey(iconName, engine::AssetType::Sprite)) {
            engine::Log::Error("The content catalog has no story icon sprite " + iconName);
            continue;
        }
        auto* holder = row.FindChild("Icon/IconHolder");
        // A row without an icon holder gives an empty reference, and the completed load then has
        // no target to change.
        engine::Ref<engine::Image> image(holder ? holder->GetComponent<engine::Image>() : nullptr);
        auto load = catalog.LoadSprite(iconName);
        // The callback holds the load until it completes (the callbacks are dropped then).
        load->OnCompleted([image, load, iconName] {
            // The row may have gone with a rebuilt list or the page.
            if (auto* target = image.Get()) {
                if (auto sprite = load->Get<engine::Sprite>()) {
                    target->sprite = sprite;
                } else {
                    engine::Log::Error("The story icon " + iconName + " did not load: " + load->Error());
                }
            }
        });
    }
}

void ManageStoriesPopulator::ClearAllStories() {
    engine::ContentCatalog::Instance().ClearBundleCache();
    if (auto* downloads = DlcDownloadManager::Instance()) {
        // The flags must be cleared before the rebuild, because RefreshStoryList decides from the
        // manager's answers which rows to make.
        downloads->ClearFlags();
        downloads->IsAnyDownloaded(1);
    }
    RefreshStoryList();
}

} // namespace marivel
