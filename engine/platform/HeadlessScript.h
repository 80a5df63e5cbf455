#pragma once

#include "engine/core/Result.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine::platform {

// A script of timed inputs, one command a line; "#" starts a comment line (a "#" after a
// command, past a blank, is refused rather than read as part of its argument).
//   wait-frames N            run N frames
//   wait-seconds S           run frames until S seconds have passed
//   wait-real-seconds S      run frames, paced to real time, until S seconds of wall-clock time
//                            have passed (for work that runs on the wall clock, such as uploads)
//   tap X Y                  finger down then up at a screen point (pixels, top-left origin)
//   tap-object PATH          tap the centre of the object's rectangle ("Canvas/Dialog/OK")
//   drag X1 Y1 X2 Y2 S       press at the first point, move to the second over S seconds, release
//   type TEXT                type the rest of the line
//   key NAME                 press and release a key (Return, Tab, KeypadEnter, Escape, a...)
//   screenshot FILE          save the last frame as a PNG file
//   hold X Y S               one finger resting at a point for S seconds
//   swipe X1 Y1 X2 Y2 S      one finger from the first point to the second over S seconds
//   pinch X Y D1 D2 S        two fingers around a point moving from D1 to D2 pixels apart
//   two-finger-drag X1 Y1 X2 Y2 S   two fingers side by side whose centre moves between the points
//   console LINE             run a developer-console line (the app installs the console)
//   focus-lost, focus-gained the app loses or gains the input focus, as when the user switches
//                            to another app and back
//   drag-object FROM TO S [HOLD]   press at the centre of object FROM, rest there HOLD seconds,
//                            move to the centre of object TO over S seconds and release; a path
//                            with blanks is written in double quotation marks ("Table/Card 0")
//   wait-log S TEXT          run frames until a log line holding TEXT has been written (lines of
//                            the command before count too, so a console line's own output does,
//                            and so do those of the last command that ran frames before it);
//                            fails the script when S seconds pass without one
//   wait-object S PATH       run frames until a UI object exists at PATH (a window that opens
//                            once a server has answered); fails the script when S seconds pass
class HeadlessScript {
public:
    enum class Kind {
        WaitFrames,
        WaitSeconds,
        WaitRealSeconds,
        Tap,
        TapObject,
        Drag,
        Type,
        Key,
        Screenshot,
        Hold,
        Swipe,
        Pinch,
        TwoFingerDrag,
        Console,
        DragObject,
        FocusLost,
        FocusGained,
        WaitLog,
        WaitObject
    };
    struct Command {
        Kind kind = Kind::WaitFrames;
        int line = 0;
        std::vector<double> numbers;
        std::string text;   // path, typed text, key name, file name or awaited log text or object
        std::string target; // the second path (drag-object)
    };
    // The commands, or "line 3: ..." when parsing failed.
    using ParseResult = Result<std::vector<Command>>;

    static ParseResult Parse(std::string_view text);
    static ParseResult Load(const std::filesystem::path& path);
};

} // namespace engine::platform
