#pragma once

#include "engine/json/Fields.h"

#include <cstdint>
#include <string>
#include <vector>

namespace marivel {

// One collectible gem set and its items.
struct Collection {
    struct Item {
        // Unique within its set.
        std::string item_id;
        // App-strings key suffix of the item's name.
        std::string item_name;
        std::string item_description;
        // The name of the item's row in the set detail.
        std::string item;
        // How many pieces make the item complete.
        std::int32_t pieces = 0;
        // Image name of the item's picture.
        std::string item_image;

        // "item_id {id} ".
        std::string ToString() const { return "item_id " + item_id + " "; }

        static void Describe(engine::json::Fields<Item>& f) {
            f.Field("item_id", &Item::item_id);
            f.Field("item_name", &Item::item_name);
            f.Field("item_description", &Item::item_description);
            f.Field("item", &Item::item);
            f.Field("pieces", &Item::pieces);
            f.Field("item_image", &Item::item_image);
        }
    };

    // Names one item of one set; made with both values and never changed.
    class CollectionKey {
    public:
        CollectionKey(std::string setId, std::string itemId)
            : setId_(std::move(setId)), itemId_(std::move(itemId)) {}
        const std::string& setId() const { return setId_; }
        const std::string& itemId() const { return itemId_; }
        bool operator==(const CollectionKey&) const = default;

    private:
        std::string setId_;
        std::string itemId_;
    };

    std::string set_id;
    std::string set;
    std::string set_name;
    std::string set_image;
    std::string set_description;
    std::string set_passage;
    std::string set_scripture_url;
    std::vector<Item> items;

    // The sum of the items' pieces. A kid's set is complete when its counts add
    // up to exactly this number.
    int GetTotalItemsNeeded() const;
    // The item with that id, or null.
    const Item* GetItem(const std::string& itemId) const;

    static void Describe(engine::json::Fields<Collection>& f) {
        f.Field("set_id", &Collection::set_id);
        f.Field("set", &Collection::set);
        f.Field("set_name", &Collection::set_name);
        f.Field("set_image", &Collection::set_image);
        f.Field("set_description", &Collection::set_description);
        f.Field("set_passage", &Collection::set_passage);
        f.Field("set_scripture_url", &Collection::set_scripture_url);
        f.Field("items", &Collection::items);
    }
};

} // namespace marivel
