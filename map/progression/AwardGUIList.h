#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace marivel {

class AwardGUIEntry;
class JSONLocalizer;

// The awards panel of the map menu: one row per achievement of the definitions, in their
// order, and a spacer row for each "ach_space". Rebuilt whenever the panel is shown; the rows
// show the kid's progress of that moment.
class AwardGUIList : public engine::Component {
public:
    static constexpr const char* awardSpaceID = "ach_space";
    static constexpr const char* HeaderEntry = "app/awards_view_title";

    engine::Ref<JSONLocalizer> headerLocalizer;
    engine::Ref<engine::GameObject> awardListParent;
    std::string awardGUIEntryTemplate = "AwardGUIEntry";
    std::string awardGUISpaceTemplate = "AwardGUISpace";
    std::vector<engine::Ref<AwardGUIEntry>> awardGUIEntrys;

    void PopulateAwardList();
    void RefreshAwardEntries() { PopulateAwardList(); }

    std::string TypeName() const override { return "AwardGUIList"; }

protected:
    void OnEnable() override;
    void Start() override;
};

} // namespace marivel
