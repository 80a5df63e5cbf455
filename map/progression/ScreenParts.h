#pragma once

#include "accounts/progress/ProgressionInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

#include <optional>
#include <string>

namespace engine {
class Image;
class Text;
} // namespace engine

namespace marivel {

struct Challenge;
struct PlayerProgress;

// Small pieces the progression screens share: clearing a container, showing a part,
// reading an app text, writing a text in the current direction and the kid's progress.
namespace ScreenParts {

// Destroys every child of `container`, last child first, at once (so the rows built next
// are its only children).
void DestroyChildren(engine::GameObject* container);

void SetShown(engine::GameObject* object, bool shown);
template <class T> void SetShown(const engine::Ref<T>& component, bool shown) {
    if (auto* c = component.Get()) {
        SetShown(c->gameObject(), shown);
    }
}
inline void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    SetShown(object.Get(), shown);
}

// The app-strings text at `entryPath` ("app/ach_complete"); nothing while the table has not
// arrived or when it lacks the entry.
std::optional<std::string> AppText(const std::string& entryPath);

// "a/b", to be written with SetText: right to left its two numbers change places, so that it
// still reads a/b once the text's number runs are reversed and laid out from the right.
std::string Fraction(int numerator, int denominator);
std::string Number(int value);

// Writes `value` into `text` with the current direction's flag; right to left its number runs
// are reversed first, as the text layer expects.
void SetText(engine::Text* text, std::string value);

// Shows the built-in picture `spriteName` in `image` (unchanged when the name is empty or
// unknown).
void SetPicture(engine::Image* image, const std::string& spriteName);

// What the progress rules read of a challenge.
ChallengeInfo InfoOf(const Challenge& challenge);

// The current kid's progress, or null without a kid.
PlayerProgress* Progress();

} // namespace ScreenParts

} // namespace marivel
