/*
 * Turns template entries into sprite pairs and serves them by name. SetButtonIconSets fills only
 * the list, and Awake copies that list into the map that lookups read, so the list must be filled
 * before Awake runs.
 */
#include "core/windows/ButtonIconSetManager.h"

#include "core/SerializableDictionary.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"

#include <stdexcept>

namespace marivel {

namespace {
std::shared_ptr<engine::Sprite> SpriteNamed(const std::string& set, const std::string& name) {
    // An empty name means no picture was given, so it yields null without the error logged for an
    // unknown name.
    if (name.empty()) {
        return nullptr;
    }
    auto sprite = engine::SpriteLibrary::Find(name);
    if (!sprite) {
        engine::Log::Error("Button icon set \"" + set + "\": no sprite named \"" + name + "\"");
    }
    return sprite;
}
} // namespace

void ButtonIconSetManager::SetButtonIconSets(const std::vector<ButtonIconSetEntry>& entries) {
    buttonIconSets.clear();
    for (const auto& entry : entries) {
        buttonIconSets.push_back(
            {entry.name, SpriteNamed(entry.name, entry.normal), SpriteNamed(entry.name, entry.pressed)});
    }
}

void ButtonIconSetManager::Awake() {
    instance_ = engine::Ref<ButtonIconSetManager>(this);
    for (const auto& set : buttonIconSets) {
        // The instance is already set here, so with sets Home, Music, Home, Sound the throw leaves
        // a manager that finds Home and Music but not Sound.
        if (!buttonIconSetsByName.emplace(set.name, set).second) {
            throw std::invalid_argument("An item with the same key has already been added. Key: " + set.name);
        }
    }
}

// The reference points into the manager's map, so it must not be kept beyond the manager's life.
const ButtonIconSet& ButtonIconSetManager::GetButtonIconSetByName(const std::string& name) {
    ButtonIconSetManager* manager = instance();
    if (!manager) {
        throw KeyNotFoundError("No button icon sets are loaded (looking for \"" + name + "\")");
    }
    auto found = manager->buttonIconSetsByName.find(name);
    if (found == manager->buttonIconSetsByName.end()) {
        throw KeyNotFoundError("The given key '" + name + "' was not present in the button icon sets");
    }
    return found->second;
}

} // namespace marivel
