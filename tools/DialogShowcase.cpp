/*
 * Puts a dialog built from a JSON template on a canvas and fills it with built-in texts for the
 * chosen language. Open creates the canvas that Show later uses as the dialog's parent, so it has
 * to be called first. Each Show builds a fresh dialog, sets its texts and, for right-to-left
 * languages, mirrors the whole subtree.
 */
#include "DialogShowcase.h"

#include "engine/core/GameObject.h"
#include "engine/templates/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <array>
#include <utility>

using namespace engine;

namespace {

struct DialogTexts {
    const char* language;
    const char* title;
    const char* message;
    const char* ok;
    bool rightToLeft;
};

const std::array<DialogTexts, 2> kTexts{{
    {"en", "Hello", "Welcome to the story.", "OK", false},
    // "Hello", "Welcome to the story.", "OK".
    {"ar", "\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7",
     "\xd8\xa3\xd9\x87\xd9\x84\xd8\xa7 \xd8\xa8\xd9\x83 \xd9\x81\xd9\x8a "
     "\xd8\xa7\xd9\x84\xd9\x82\xd8\xb5\xd8\xa9.",
     "\xd8\xad\xd8\xb3\xd9\x86\xd8\xa7", true},
}};

// Relies on anchors being numbered row by row with three columns. The row start is kept and the
// column reversed: 5 has column 2 and becomes 5 - 2 + 0 = 3, while a middle column such as 4 stays
// as it is.
TextAnchor MirroredAnchor(TextAnchor anchor) {
    const int a = static_cast<int>(anchor);
    const int column = a % 3;
    return static_cast<TextAnchor>(a - column + (2 - column));
}

// Flips a subtree about the vertical axis of each parent.
void Mirror(GameObject* object) {
    if (auto* rect = object->GetComponent<RectTransform>()) {
        const Vec2 min = rect->anchorMin(), max = rect->anchorMax(), pivot = rect->pivot();
        const Vec2 position = rect->anchoredPosition();
        // The edges trade places so that min stays below max: an x range of 0 to 0.25 becomes 0.75
        // to 1.
        rect->setAnchors({1 - max.x, min.y}, {1 - min.x, max.y});
        rect->setPivot({1 - pivot.x, pivot.y});
        // The position is an offset from the anchors, already mirrored above, so only its sign
        // changes.
        rect->setAnchoredPosition({-position.x, position.y});
    }
    if (auto* text = object->GetComponent<Text>()) {
        text->alignment = MirroredAnchor(text->alignment);
        text->rightToLeft = true;
    }
    for (std::size_t i = 0; i < object->childCount(); ++i) {
        Mirror(object->GetChild(i));
    }
}

// Does nothing when the path or its Text component is missing, so a template may leave out any of
// these labels.
void SetText(GameObject* dialog, const char* path, const char* value) {
    if (GameObject* object = dialog->FindChild(path)) {
        if (auto* text = object->GetComponent<Text>()) {
            text->setText(value);
        }
    }
}

} // namespace

DialogShowcase::DialogShowcase(std::string templateText) : templateText_(std::move(templateText)) {}

bool DialogShowcase::Open() {
    canvas_ = GameObject::Create("Canvas");
    canvas_->AddComponent<Canvas>();
    // A 400x225 reference makes the 260x150 dialog fill most of a 16:9 screen.
    auto* scaler = canvas_->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {400, 225};
    scaler->matchWidthOrHeight = 0.5f;
    auto* backdrop = GameObject::Create("Backdrop", canvas_);
    RectOf(backdrop)->Stretch();
    backdrop->AddComponent<Image>()->color = Color(0.45f, 0.68f, 0.86f);
    auto* dim = GameObject::Create("Dim", canvas_);
    RectOf(dim)->Stretch();
    dim->AddComponent<Image>()->color = Color(0, 0, 0, 0.35f);
    return true;
}

bool DialogShowcase::Show(const std::string& language, std::string& error) {
    const DialogTexts* texts = nullptr;
    for (const DialogTexts& t : kTexts) {
        if (language == t.language) {
            texts = &t;
        }
    }
    if (!texts) {
        error = "no dialog texts for the language \"" + language + "\"";
        return false;
    }
    // Reached only for a known language, so a wrong name leaves the current dialog on screen,
    // whereas a broken template leaves none.
    if (dialog_) {
        DestroyImmediate(dialog_);
        dialog_ = nullptr;
    }
    dialog_ = Template::Instantiate(templateText_, "Dialog", canvas_, &error);
    if (!dialog_) {
        return false;
    }
    SetText(dialog_, "Title", texts->title);
    SetText(dialog_, "Message", texts->message);
    SetText(dialog_, "OK/Label", texts->ok);
    if (texts->rightToLeft) {
        // Mirroring twice would restore the original rectangles; this is right only because the
        // dialog was instantiated just above.
        Mirror(dialog_);
    }
    return true;
}
