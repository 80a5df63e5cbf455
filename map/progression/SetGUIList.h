#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace marivel {

class JSONLocalizer;
class SetDetailPanel;
class SetGUIEntry;
struct Collection;

// The gems panel of the map menu: a card per collectible gem set, in definition order, with
// the kid's progress of the moment the panel was shown.
class SetGUIList : public engine::Component {
public:
    static constexpr const char* HeaderEntry = "app/dazid_gems_view_title";

    engine::Ref<JSONLocalizer> headerLocalizer;
    engine::Ref<SetDetailPanel> setDetailPanel;
    engine::Ref<engine::GameObject> listParent;
    std::string setGUIEntryTemplate = "SetGUIEntry";
    std::vector<engine::Ref<SetGUIEntry>> setGUIEntries;

    void PopulateList();
    // Shows the detail of the set in place of the list.
    void ShowSet(const Collection& set);

    std::string TypeName() const override { return "SetGUIList"; }

protected:
    void OnEnable() override;
    void Start() override;
};

} // namespace marivel
