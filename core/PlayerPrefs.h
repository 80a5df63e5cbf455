#pragma once

#include "engine/storage/Preferences.h"

namespace marivel {

// The app's one preferences store, in the current data folder. Created at
// first use; Reset lets tests and a changed data folder start afresh.
class PlayerPrefs {
public:
    static engine::Preferences& Get();
    static void Reset();
};

} // namespace marivel
