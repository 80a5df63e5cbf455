#pragma once

namespace marivel::stickers {

// Adds the sticker scene's developer-console command for the whole run; a static registrar runs
// it once when the app loads.
//   PlayStickerStoryTimeTutorial   plays the tutorial in the open sticker scene
//                                  ("Ran successfully."); fails when none is open
class ConsoleCommandAdder {
public:
    static void Initialize();
};

} // namespace marivel::stickers
