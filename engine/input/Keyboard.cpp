/*
 * Buffers key and text events and turns them into per-frame state. PushKey and PushText append to
 * pending lists, and BeginFrame replays those into the held, down and up arrays that the getters
 * read. Everything lives in one shared State, so BeginFrame has to run once per frame: a second
 * call would wipe that frame's edges and text.
 */
#include "engine/input/Keyboard.h"

#include <array>
#include <cctype>
#include <vector>

namespace engine {

namespace {
constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
struct State {
    std::vector<std::pair<Key, bool>> pending;
    std::string pendingText;
    std::array<bool, kKeys> held{}, down{}, up{};
    std::string text;
};
State& S() {
    static State s;
    return s;
}
std::size_t Index(Key k) {
    return static_cast<std::size_t>(k);
}
} // namespace

void Keyboard::PushKey(Key key, bool down) {
    // Count is also the size of the state arrays, so letting it through would index one past their
    // end. The getters guard against it in the same way.
    if (key != Key::Count) {
        S().pending.emplace_back(key, down);
    }
}

void Keyboard::PushText(std::string_view utf8) {
    S().pendingText.append(utf8);
}

void Keyboard::BeginFrame() {
    auto& s = S();
    s.down.fill(false);
    s.up.fill(false);
    // Events replay in arrival order against the running held state. A press and release within
    // one frame sets both down and up and leaves held false, while a repeated press of a held key
    // raises no new edge.
    for (auto [key, isDown] : s.pending) {
        auto i = Index(key);
        if (isDown && !s.held[i]) {
            s.down[i] = true;
        }
        if (!isDown && s.held[i]) {
            s.up[i] = true;
        }
        s.held[i] = isDown;
    }
    s.pending.clear();
    // After the swap pendingText holds the previous frame's text, which must be cleared or it
    // would come back next frame.
    s.text.swap(s.pendingText);
    s.pendingText.clear();
}

void Keyboard::Clear() {
    auto& s = S();
    s = State{};
}

bool Keyboard::GetKey(Key key) {
    return key != Key::Count && S().held[Index(key)];
}
bool Keyboard::GetKeyDown(Key key) {
    return key != Key::Count && S().down[Index(key)];
}
bool Keyboard::GetKeyUp(Key key) {
    return key != Key::Count && S().up[Index(key)];
}
const std::string& Keyboard::TypedText() {
    return S().text;
}

std::optional<Key> Keyboard::KeyFromName(std::string_view name) {
    std::string lower;
    for (char c : name) {
        lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    if (lower.size() == 1 && lower[0] >= 'a' && lower[0] <= 'z') {
        // Relies on A to Z being consecutive in Key: "c" is offset 2 from A, which is C. Letters
        // therefore need no entry in the table below.
        return static_cast<Key>(Index(Key::A) + (lower[0] - 'a'));
    }
    static const std::pair<const char*, Key> names[] = {
        {"tab", Key::Tab},
        {"return", Key::Return},
        {"enter", Key::Return},
        {"keypadenter", Key::KeypadEnter},
        {"leftshift", Key::LeftShift},
        {"shift", Key::LeftShift},
        {"rightshift", Key::RightShift},
        {"escape", Key::Escape},
        {"backquote", Key::BackQuote},
        {"backspace", Key::Backspace},
        {"space", Key::Space},
        {"up", Key::Up},
        {"down", Key::Down},
        {"left", Key::Left},
        {"right", Key::Right},
    };
    for (auto& [n, k] : names) {
        if (lower == n) {
            return k;
        }
    }
    return std::nullopt;
}

} // namespace engine
