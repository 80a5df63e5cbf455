/*
 * Owns one preferences object behind a function-local static pointer. Resetting destroys that
 * object, so a reference obtained earlier dangles and callers must fetch it again.
 */
#include "core/PlayerPrefs.h"

#include "engine/storage/DataFolder.h"

#include <memory>

namespace marivel {

namespace {
std::unique_ptr<engine::Preferences>& Store() {
    static std::unique_ptr<engine::Preferences> store;
    return store;
}
} // namespace

engine::Preferences& PlayerPrefs::Get() {
    auto& store = Store();
    if (!store) {
        store = std::make_unique<engine::Preferences>(engine::DataFolder::Current());
    }
    return *store;
}

void PlayerPrefs::Reset() {
    Store().reset();
}

} // namespace marivel
