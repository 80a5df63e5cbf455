#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "map/progression/Collection.h"

#include <optional>
#include <string>

namespace engine {
class Image;
}

namespace marivel {

class JSONLocalizer;
class SetDetailPanel;
class SetGUIList;

// One gem-set card: picture, name, verse reference and the kid's progress bar. A card of the
// list opens the set's detail; the detail's own card opens the text about the set. Tapping
// the verse opens its reference.
class SetGUIEntry : public engine::Component {
public:
    engine::Ref<engine::Image> setImage;
    engine::Ref<JSONLocalizer> nameLocalizer;
    engine::Ref<JSONLocalizer> verseLocalizer;
    engine::Ref<engine::Image> progressBar;
    // Built-in picture names of the bar.
    std::string progressBarUnfinished;
    std::string progressBarFinished;
    // A copy: the model's lists are replaced when they are read again.
    std::optional<Collection> mySet;
    std::string verseUrl;
    engine::Ref<SetGUIList> myGUIList;
    engine::Ref<SetDetailPanel> mySetDetailPanel;

    // The detail's card.
    void SetCollection(const Collection& set, SetDetailPanel& parentPanel);
    // A card of the list.
    void SetCollection(const Collection& set, SetGUIList& parentList);
    void DisplaySet(const Collection& set);
    void RefreshGUIEntry();

    void ClickVerse();
    void ViewSetButtonPressed();
    void ReadAboutButtonPressed();

    std::string TypeName() const override { return "SetGUIEntry"; }
};

} // namespace marivel
