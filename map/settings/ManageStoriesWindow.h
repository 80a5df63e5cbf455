#pragma once

#include "core/windows/Window.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/storage/StorageSpace.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {
class Button;
class Image;
} // namespace engine

namespace marivel {

class JSONLocalizer;

// The manage-stories page: the list of stories on the device (ManageStoriesPopulator, part of the
// template) above a bar of how full the device's storage is. Leaving the page refreshes the
// map icons' download marks.
class ManageStoriesWindow : public Window {
public:
    static constexpr const char* TemplateName = "ManageStoriesWindow";
    // At or below this many free bytes the text says there is no space.
    static constexpr std::uint64_t NoSpaceThreshold = 614400;

    using StorageQuery = std::function<std::optional<engine::StorageSpace>(const std::filesystem::path&)>;

    engine::Ref<engine::Button> buttonGoBack;
    engine::Ref<engine::Image> _freeSpaceBar;
    engine::Ref<JSONLocalizer> _freeSpaceText;
    engine::Event<> EventGoBack;

    static ManageStoriesWindow* Create();
    // The bar's fill is the used share of the drive that holds the data folder.
    void SetFreeSpaceBar();
    void Dispose() override;

    // The storage query the bar uses (tests put in their own; null restores the device's).
    static void UseStorageQuery(StorageQuery query);

    std::string TypeName() const override { return "ManageStoriesWindow"; }

protected:
    void Awake() override;
    void OnDestroy() override { EventGoBack.Clear(); }
};

} // namespace marivel
