#include "activities/ActivityManager.h"

#include "core/StoryData.h"
#include "core/assets/AssetManager.h"
#include "core/sound/SoundController.h"
#include "core/transitions/ScreenTransition.h"
#include "engine/core/Log.h"

#include <stdexcept>

namespace marivel {

namespace {

// The activity_type of a story data file, or "" when the file cannot be loaded or read (the
// getter logs why).
engine::Routine<std::string> ActivityTypeOf(int storyId) {
    auto getter = AssetManager::GetJsonAsType<StoryData>(StoryData::Key(storyId));
    co_await getter->WaitForCompletion();
    co_return getter->asset ? getter->asset->activity_type : std::string();
}

} // namespace

std::vector<std::pair<std::string, ActivityManager::StartAction>>&
ActivityManager::_startActivityActionByName() {
    static std::vector<std::pair<std::string, StartAction>> table;
    return table;
}

void ActivityManager::Register(const std::string& key, StartAction action) {
    if (Find(key)) {
        throw DuplicateActivityLoaderError("An item with the same key has already been added. Key: " + key);
    }
    _startActivityActionByName().emplace_back(key, std::move(action));
}

const ActivityManager::StartAction* ActivityManager::Find(const std::string& key) {
    for (auto& [name, action] : _startActivityActionByName()) {
        if (name == key) {
            return &action;
        }
    }
    return nullptr;
}

bool ActivityManager::IsRegistered(const std::string& key) {
    return Find(key) != nullptr;
}

std::vector<std::string> ActivityManager::RegisteredKeys() {
    std::vector<std::string> keys;
    for (auto& entry : _startActivityActionByName()) {
        keys.push_back(entry.first);
    }
    return keys;
}

void ActivityManager::ClearForTests() {
    _startActivityActionByName().clear();
}

engine::Routine<> ActivityManager::StartActivity(int storyId) {
    co_await engine::NextFrame{};
    engine::Ref<ScreenTransition> overlay(ScreenTransition::CreateFadeToBlack());
    if (overlay) {
        co_await overlay->FadeToColor();
    }
    std::string type = co_await ActivityTypeOf(storyId);
    try {
        SoundController::StopAllAudio();
    } catch (const std::logic_error& e) {
        engine::Log::Error(std::string("The activity start could not stop the audio: ") + e.what());
    }
    if (const StartAction* action = Find(type)) {
        StartAction start = *action;
        // A loader that fails must not leave the overlay up: the error is logged and the screen
        // fades in over whatever scene is there; once the activity's scene has replaced the map
        // the loader itself takes the app back there.
        std::string failure;
        try {
            co_await start(storyId);
        } catch (const std::exception& error) {
            failure = error.what();
        }
        if (!failure.empty()) {
            engine::Log::Error("The activity of story " + std::to_string(storyId) +
                               " could not start: " + failure);
        }
    } else {
        engine::Log::Error("Could not find an activity by the type name \"" + type + "\".");
    }
    if (overlay) {
        co_await overlay->FadeInAndDestroy();
    }
}

} // namespace marivel
