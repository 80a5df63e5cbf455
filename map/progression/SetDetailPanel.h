#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace marivel {

class SetGUIEntry;
class SetGUIItemEntry;
class SetGUIList;
struct Collection;

// The detail of one gem set: its card on top and a row per item. While it shows, the map
// menu's collectibles header (with its close control) is hidden; Back returns to the list.
class SetDetailPanel : public engine::Component {
public:
    engine::Ref<SetGUIList> setGUIList;
    engine::Ref<SetGUIEntry> setDetailCard;
    engine::Ref<engine::GameObject> listParent;
    std::string itemEntryTemplate = "SetGUIItemEntry";
    std::vector<engine::Ref<SetGUIItemEntry>> setGUIItemEntries;

    void PopulatePanel(const Collection& set);
    void RefreshEntries();
    void ShowReadAboutIt(const Collection& set);
    void BackButtonPressed();

    std::string TypeName() const override { return "SetDetailPanel"; }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace marivel
