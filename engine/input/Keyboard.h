#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The keys the app polls.
enum class Key {
    Tab,
    Return,
    KeypadEnter,
    LeftShift,
    RightShift,
    Escape,
    BackQuote,
    Backspace,
    Space,
    Up,
    Down,
    Left,
    Right,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Count
};

// Keyboard state per frame, fed by the window (SDL key events) and the
// headless script. Like the pointer feed, pushed events take effect at the
// next BeginFrame (the input phase). Typed text arrives separately as UTF-8.
class Keyboard {
public:
    static void PushKey(Key key, bool down);
    static void PushText(std::string_view utf8);
    static void BeginFrame();
    static void Clear();

    // Held now / went down this frame / went up this frame.
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    static bool ShiftHeld() { return GetKey(Key::LeftShift) || GetKey(Key::RightShift); }
    // Text typed this frame.
    static const std::string& TypedText();

    // "Return", "Tab", "KeypadEnter", "a" ... (case-insensitive); nullopt when unknown.
    static std::optional<Key> KeyFromName(std::string_view name);
};

} // namespace engine
