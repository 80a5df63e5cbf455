/*
 * Turns script text into a list of commands, or into one message that names the first bad line.
 * Load reads the whole file and hands it to Parse, which runs ParseLines over it. Commands whose
 * arguments are all numbers or a single text are checked against kSpecs; drag-object, wait-log and
 * wait-object mix the two and have parsers of their own. The helpers pass views into the caller's
 * text, and a Command gets its own copies.
 */
#include "engine/platform/HeadlessScript.h"

#include "engine/input/Keyboard.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace engine::platform {

namespace {

// Strips '\r' too, because lines are split at '\n' alone and a script with Windows line ends would
// otherwise keep one at the end of its last argument.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

// Runs of blanks count as one separator, so "10   20" gives two words and a blank string gives
// none. The words are views and last only as long as the text behind s.
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) {
            ++i;
        }
        std::size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t') {
            ++i;
        }
        if (i > start) {
            out.push_back(s.substr(start, i - start));
        }
    }
    return out;
}

// from_chars stops at the first character it cannot use, so without the ptr test "12px" would pass
// as 12. It also reads "inf" and "nan", which isfinite then refuses.
bool ToNumber(std::string_view word, double& out) {
    auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc() && ptr == word.data() + word.size() && std::isfinite(out);
}

// One row for a command that takes either numbers or one text. When textArg is set, numbers is not
// looked at.
struct Spec {
    const char* name;
    HeadlessScript::Kind kind;
    int numbers;  // how many numeric arguments
    bool textArg; // one text argument (the rest of the line)
    const char* usage;
};

// A row with 0 numbers and no text, such as focus-lost, refuses any argument, because the word
// count must equal numbers.
constexpr Spec kSpecs[] = {
    {"wait-frames", HeadlessScript::Kind::WaitFrames, 1, false, "wait-frames N"},
    {"wait-seconds", HeadlessScript::Kind::WaitSeconds, 1, false, "wait-seconds S"},
    {"wait-real-seconds", HeadlessScript::Kind::WaitRealSeconds, 1, false, "wait-real-seconds S"},
    {"tap", HeadlessScript::Kind::Tap, 2, false, "tap X Y"},
    {"tap-object", HeadlessScript::Kind::TapObject, 0, true, "tap-object PATH"},
    {"drag", HeadlessScript::Kind::Drag, 5, false, "drag X1 Y1 X2 Y2 SECONDS"},
    {"type", HeadlessScript::Kind::Type, 0, true, "type TEXT"},
    {"key", HeadlessScript::Kind::Key, 0, true, "key NAME"},
    {"screenshot", HeadlessScript::Kind::Screenshot, 0, true, "screenshot FILE"},
    {"hold", HeadlessScript::Kind::Hold, 3, false, "hold X Y SECONDS"},
    {"swipe", HeadlessScript::Kind::Swipe, 5, false, "swipe X1 Y1 X2 Y2 SECONDS"},
    {"pinch", HeadlessScript::Kind::Pinch, 5, false, "pinch X Y START_DISTANCE END_DISTANCE SECONDS"},
    {"console", HeadlessScript::Kind::Console, 0, true, "console LINE"},
    {"two-finger-drag", HeadlessScript::Kind::TwoFingerDrag, 5, false, "two-finger-drag X1 Y1 X2 Y2 SECONDS"},
    {"focus-lost", HeadlessScript::Kind::FocusLost, 0, false, "focus-lost"},
    {"focus-gained", HeadlessScript::Kind::FocusGained, 0, false, "focus-gained"},
};

// One path of drag-object: a word, or a text in double quotation marks (names may hold blanks).
bool TakePath(std::string_view& rest, std::string& out) {
    rest = Trim(rest);
    if (rest.empty()) {
        return false;
    }
    std::size_t end = 0;
    if (rest.front() == '"') {
        // The search starts at 1 to pass the opening mark. In "A B" the closing mark is at index
        // 4, so 3 characters are taken from index 1; an end of 1 would mean an empty path.
        end = rest.find('"', 1);
        if (end == std::string_view::npos || end == 1) {
            return false;
        }
        out = std::string(rest.substr(1, end - 1));
        rest = rest.substr(end + 1);
        return true;
    }
    end = rest.find_first_of(" \t");
    out = std::string(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
    return true;
}

// drag-object FROM TO SECONDS [HOLD]; false with the message when the line does not read.
bool ParseDragObject(std::string_view rest, HeadlessScript::Command& cmd, std::string& message) {
    const char* usage = "expected drag-object FROM TO SECONDS [HOLD]";
    if (!TakePath(rest, cmd.text) || !TakePath(rest, cmd.target)) {
        message = usage;
        return false;
    }
    // Each TakePath call has moved rest past the path it read, so for "A B 0.5" only "0.5" is left
    // here.
    auto words = Words(Trim(rest));
    if (words.empty() || words.size() > 2) {
        message = usage;
        return false;
    }
    for (auto w : words) {
        double v = 0;
        if (!ToNumber(w, v) || v < 0) {
            message = "\"" + std::string(w) + "\" is not a non-negative number, " + usage;
            return false;
        }
        cmd.numbers.push_back(v);
    }
    // A missing HOLD becomes 0, so a parsed drag-object has two numbers: the seconds of the move,
    // then the hold.
    if (cmd.numbers.size() == 1) {
        cmd.numbers.push_back(0);
    }
    return true;
}

// wait-log SECONDS TEXT or wait-object SECONDS PATH; false with the message when the line does
// not read.
bool ParseTimedWait(std::string_view rest, const char* usage, HeadlessScript::Command& cmd,
                    std::string& message) {
    // ParseLines has trimmed rest, so it starts with the seconds. "5 Level loaded" splits into 5
    // and "Level loaded"; the text keeps its inner blanks and needs no quotation marks.
    std::size_t space = rest.find_first_of(" \t");
    std::string_view text = space == std::string_view::npos ? std::string_view{} : Trim(rest.substr(space));
    double seconds = 0;
    if (text.empty()) {
        message = usage;
        return false;
    }
    // Zero is refused here, though "wait-seconds 0" passes the checks for kSpecs commands.
    if (!ToNumber(rest.substr(0, space), seconds) || seconds <= 0) {
        message = "\"" + std::string(rest.substr(0, space)) + "\" is not a positive number, " + usage;
        return false;
    }
    cmd.numbers.push_back(seconds);
    cmd.text = std::string(text);
    return true;
}

} // namespace

namespace {

// The commands of the text, or the first line's error (and no commands).
void ParseLines(std::string_view text, std::vector<HeadlessScript::Command>& commands, std::string& error) {
    using Kind = HeadlessScript::Kind;
    using Command = HeadlessScript::Command;
    int lineNumber = 0;
    std::size_t pos = 0;
    // With <= an empty text, or the empty piece after a final newline, is still visited once as a
    // blank line; find accepts a start equal to the size.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = Trim(text.substr(pos, end - pos));
        pos = end + 1;
        // Counted before blank and comment lines are skipped, so the number in a message matches
        // the line in the file.
        ++lineNumber;
        if (line.empty() || line.front() == '#') {
            if (end == text.size()) {
                break;
            }
            continue;
        }
        // Clears what was gathered, so the caller gets no half script. It only records the error;
        // the code that calls it must return right after.
        auto fail = [&](const std::string& message) {
            commands.clear();
            error = "line " + std::to_string(lineNumber) + ": " + message;
        };
        // "#" starts a comment only at the start of a line: after a command it would silently
        // become part of the argument ("screenshot a.png # note").
        if (auto hash = line.find('#');
            hash != std::string_view::npos && hash > 0 && (line[hash - 1] == ' ' || line[hash - 1] == '\t')) {
            fail("a comment (\"#\") must stand on a line of its own, not after a command");
            return;
        }
        // "tap 10 20" splits into the name "tap" and the rest "10 20"; a command without a blank
        // has an empty rest.
        std::size_t space = line.find_first_of(" \t");
        std::string_view name = line.substr(0, space);
        std::string_view rest =
            space == std::string_view::npos ? std::string_view{} : Trim(line.substr(space));
        if (name == "drag-object" || name == "wait-log" || name == "wait-object") {
            Command cmd;
            cmd.kind = name == "wait-log"      ? Kind::WaitLog
                       : name == "wait-object" ? Kind::WaitObject
                                               : Kind::DragObject;
            cmd.line = lineNumber;
            std::string message;
            bool read = cmd.kind == Kind::WaitLog
                            ? ParseTimedWait(rest, "expected wait-log SECONDS TEXT", cmd, message)
                        : cmd.kind == Kind::WaitObject
                            ? ParseTimedWait(rest, "expected wait-object SECONDS PATH", cmd, message)
                            : ParseDragObject(rest, cmd, message);
            if (!read) {
                fail(message);
                return;
            }
            commands.push_back(std::move(cmd));
            if (end == text.size()) {
                break;
            }
            continue;
        }
        const Spec* spec = nullptr;
        for (auto& s : kSpecs) {
            if (name == s.name) {
                spec = &s;
            }
        }
        if (!spec) {
            fail("unknown command \"" + std::string(name) + "\"");
            return;
        }
        Command cmd;
        cmd.kind = spec->kind;
        cmd.line = lineNumber;
        if (spec->textArg) {
            if (rest.empty()) {
                fail(std::string("missing argument, expected ") + spec->usage);
                return;
            }
            cmd.text = std::string(rest);
            // Checked while parsing, so a mistyped key name is reported with its line before any
            // command runs.
            if (cmd.kind == Kind::Key && !Keyboard::KeyFromName(cmd.text)) {
                fail("unknown key \"" + cmd.text + "\"");
                return;
            }
        } else {
            auto words = Words(rest);
            if (static_cast<int>(words.size()) != spec->numbers) {
                fail(std::string("expected ") + spec->usage);
                return;
            }
            for (auto w : words) {
                double v = 0;
                if (!ToNumber(w, v)) {
                    fail("\"" + std::string(w) + "\" is not a number, expected " + spec->usage);
                    return;
                }
                cmd.numbers.push_back(v);
            }
            bool negative = false;
            for (double v : cmd.numbers) {
                negative = negative || v < 0;
            }
            // The kind is tested first because only wait-frames is sure to have numbers[0] here;
            // focus-lost has none. A count of 2.5 differs from its floor 2 and is refused, while 3
            // passes.
            bool wholeFrames = cmd.kind != Kind::WaitFrames || cmd.numbers[0] == std::floor(cmd.numbers[0]);
            if (negative || !wholeFrames) {
                fail(std::string("arguments must be non-negative") +
                     (wholeFrames ? "" : " and the frame count whole") + ", expected " + spec->usage);
                return;
            }
        }
        commands.push_back(std::move(cmd));
        if (end == text.size()) {
            break;
        }
    }
}

} // namespace

HeadlessScript::ParseResult HeadlessScript::Parse(std::string_view text) {
    std::vector<Command> commands;
    std::string error;
    ParseLines(text, commands, error);
    // ParseLines reports failure through error alone, and its messages start with "line", so an
    // empty error means success even when there are no commands.
    if (!error.empty()) {
        return ParseResult::Failure(std::move(error));
    }
    return ParseResult(std::move(commands));
}

HeadlessScript::ParseResult HeadlessScript::Load(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return ParseResult::Failure("cannot read the script " + path.string());
    }
    std::ostringstream text;
    // An empty file inserts nothing and sets the stream's fail state, but str() still gives an
    // empty string, which parses to no commands.
    text << in.rdbuf();
    // The temporary string lives until Parse returns, and the commands hold copies, so no view
    // outlives it.
    return Parse(text.str());
}

} // namespace engine::platform
