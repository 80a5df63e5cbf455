#pragma once

#include <string>

namespace engine {
class GameObject;
}

// Shows the dialog template on a screen-filling canvas in one language at a
// time, for the screenshots of the docs. Right-to-left languages get the
// mirrored layout: every rectangle of the dialog flipped about the vertical
// axis, texts aligned to the other side and laid out right to left.
class DialogShowcase {
public:
    // `templateText` is the dialog template's JSON document.
    explicit DialogShowcase(std::string templateText);

    // Builds the canvas and its backdrop; false when the engine has no canvas support.
    bool Open();
    // Replaces the dialog shown by a new one in `language` ("en" or "ar");
    // false, with `error` set, for an unknown language or a broken template.
    bool Show(const std::string& language, std::string& error);

private:
    std::string templateText_;
    engine::GameObject* canvas_ = nullptr;
    engine::GameObject* dialog_ = nullptr;
};
