#pragma once

namespace engine {
class GameObject;
}

namespace app {

// A screen of localised sample texts (title, language, a story title, its scripture reference,
// numbers and ranges) that follows language switches. The developer console command
// "ShowTextPreview" opens it, so a headless script can show a language switch.
class TextPreview {
public:
    static engine::GameObject* Show();
};

} // namespace app
