#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "map/progression/Collection.h"

#include <optional>
#include <string>

namespace engine {
class Image;
class Text;
} // namespace engine

namespace marivel {

class JSONLocalizer;

// One item row of a set's detail: its picture, name and "collected : count/pieces".
class SetGUIItemEntry : public engine::Component {
public:
    static constexpr const char* CollectedEntry = "app/collected";
    static constexpr const char* MissingText = "[Error]";

    engine::Ref<engine::Image> setImage;
    engine::Ref<JSONLocalizer> nameLocalizer;
    engine::Ref<engine::Text> collectedText;
    std::optional<Collection::Item> myItem;
    std::optional<Collection> set;

    void SetCollection(const Collection& newSet, const Collection::Item* newItem);
    void RefreshGUIEntry();

    std::string TypeName() const override { return "SetGUIItemEntry"; }
};

} // namespace marivel
