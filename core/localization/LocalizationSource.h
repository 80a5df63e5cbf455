#pragma once

#include "engine/json/EnumNames.h"

namespace marivel {

// The string table a key path is looked up in. `Audio` only labels per-story look-ups in error
// texts; with `None` the key path itself is the text.
enum class LocalizationSource { App = 0, Numbers = 1, Stories = 2, CurrentStory = 3, Audio = 4, None = 5 };

constexpr auto EnumNames(LocalizationSource) {
    using enum LocalizationSource;
    return engine::json::MakeEnumNames<LocalizationSource>({{App, "App"},
                                                            {Numbers, "Numbers"},
                                                            {Stories, "Stories"},
                                                            {CurrentStory, "CurrentStory"},
                                                            {Audio, "Audio"},
                                                            {None, "None"}});
}

} // namespace marivel
