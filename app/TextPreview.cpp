/*
 * Builds a canvas with one stretched panel and stacks text lines on it at fixed distances from the
 * top. No line is given its wording here: each carries a localizer that is told a source and an
 * entry path. The console command, added by a static registrar, calls Show, which builds the whole
 * tree in one go.
 */
#include "app/TextPreview.h"

#include "core/console/DeveloperConsole.h"
#include "core/localization/JSONLocalizer.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticRegistrar.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <optional>

namespace app {

namespace {

void AddLine(engine::GameObject* panel, const char* name, marivel::LocalizationSource source,
             const char* path, float y, int size, std::optional<std::string> variable = std::nullopt) {
    auto* line = engine::GameObject::Create(name, panel);
    // Held inactive while it is assembled, so the localizer first becomes active with its source,
    // path and variable already set.
    line->SetActive(false);
    auto* rect = engine::RectOf(line);
    rect->setAnchors({0, 1}, {1, 1});
    rect->setPivot({0.5f, 1});
    // The anchors span the panel's width, so -80 leaves 40 units free on each side. The title,
    // size 56 at y 40, is 89.6 high and ends at 129.6, above the next line at 150.
    rect->setSizeDelta({-80, static_cast<float>(size) * 1.6f});
    rect->setAnchoredPosition({0, -y});
    auto* text = line->AddComponent<engine::Text>();
    text->fontSize = size;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->color = engine::Color(0.16f, 0.12f, 0.32f);
    auto* localizer = line->AddComponent<marivel::JSONLocalizer>();
    localizer->localizationSource = source;
    localizer->entryPath = path;
    localizer->variable = std::move(variable);
    line->SetActive(true);
}

engine::StaticRegistrar registrar([] {
    if (!marivel::DeveloperConsole::HasCommand("ShowTextPreview")) {
        marivel::DeveloperConsole::AddConsoleCommand("ShowTextPreview", [](const std::vector<std::string>&) {
            TextPreview::Show();
            return marivel::ConsoleResult("Ran successfully.");
        });
    }
});

} // namespace

engine::GameObject* TextPreview::Show() {
    // The lookup goes by the root's name, so it must match the name created below, or repeated
    // calls would stack up copies.
    if (auto* open = engine::GameObject::Find("TextPreview")) {
        return open;
    }
    auto* root = engine::GameObject::Create("TextPreview");
    root->AddComponent<engine::Canvas>()->sortingOrder = 100;
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1170, 540};
    auto* panel = engine::GameObject::Create("Panel", root);
    engine::RectOf(panel)->Stretch();
    panel->AddComponent<engine::Image>()->color = engine::Color(0.98f, 0.95f, 0.86f);
    using Source = marivel::LocalizationSource;
    AddLine(panel, "Title", Source::App, "app/mrv", 40, 56);
    AddLine(panel, "Language", Source::App, "app/language_text", 150, 30);
    AddLine(panel, "StoryTitle", Source::Stories, "stories/story1_title", 220, 34);
    AddLine(panel, "StoryDescription", Source::Stories, "stories/story1_desc", 280, 24);
    AddLine(panel, "Scripture", Source::Stories, "stories/story1_scripture", 330, 26);
    AddLine(panel, "ReadingTime", Source::App, "app/reading_time", 390, 26);
    // The only line here that passes a variable, and it goes in as text, not as a number.
    AddLine(panel, "StoryCount", Source::App, "app/story_count", 440, 26, std::string("12"));
    return root;
}

} // namespace app
