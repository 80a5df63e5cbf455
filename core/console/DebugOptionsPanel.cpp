/*
 * Builds the rows of a debug options panel at run time and keeps their values current. Awake hooks
 * up the close button and the change subscription, then Build walks the entries and adds a row for
 * each, with a header wherever the category changes. A row's callback runs or writes its entry
 * against options_ and passes the outcome to Report. Property changes come back by member name to
 * Refresh, which looks up the text to update in shown_. The callbacks hold a Ref to the panel and
 * test it before use, so one that fires after the panel is gone does nothing.
 */
#include "core/console/DebugOptionsPanel.h"

#include "core/prefabs/PrefabCacher.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

namespace marivel {

namespace {

const engine::Color kInk(0.12f, 0.12f, 0.16f);
const engine::Color kButton(0.86f, 0.89f, 0.96f);

engine::Text* AddText(engine::GameObject* parent, const std::string& name, const std::string& value, int size,
                      engine::Vec2 anchorMin, engine::Vec2 anchorMax, engine::TextAnchor alignment) {
    auto* object = engine::GameObject::Create(name, parent);
    auto* rect = engine::RectOf(object);
    rect->setAnchors(anchorMin, anchorMax);
    // The width is 8 units less than the anchored span, which keeps the text off the edges of its
    // parent.
    rect->setSizeDelta({-8, 0});
    rect->setAnchoredPosition({0, 0});
    auto* text = object->AddComponent<engine::Text>();
    text->text = value;
    text->fontSize = size;
    text->color = kInk;
    text->alignment = alignment;
    // The text takes no pointer hits, so a click on it reaches the button or input field it lies
    // on.
    text->raycastTarget = false;
    return text;
}

} // namespace

DebugOptionsPanel* DebugOptionsPanel::Open() {
    if (auto* open = engine::GameObject::FindObjectOfType<DebugOptionsPanel>()) {
        return open;
    }
    return PrefabCacher::CreateInstance<DebugOptionsPanel>(TemplateName);
}

void DebugOptionsPanel::Awake() {
    engine::Ref<DebugOptionsPanel> self(this);
    if (closeButton) {
        closeButton->onClick.AddListener([self] {
            if (self) {
                self->Close();
            }
        });
    }
    // The id is kept because OnDestroy needs it to take this listener off again.
    subscription_ = options_.propertyChanged.Subscribe([self](const std::string& member) {
        if (self) {
            self->Refresh(member);
        }
    });
    Build();
}

void DebugOptionsPanel::OnDestroy() {
    options_.propertyChanged.Unsubscribe(subscription_);
}

void DebugOptionsPanel::Build() {
    if (!content) {
        engine::Log::Error("DebugOptionsPanel has no content object");
        return;
    }
    // A header is added only when the category differs from the previous entry's, so PanelOrder
    // must keep the entries of a category together. Categories A, A, B give two headers, while A,
    // B, A would give three.
    std::string category;
    for (const DebugOptionEntry* entry : DebugOptions::PanelOrder()) {
        if (entry->category != category) {
            category = entry->category;
            AddHeader(category);
        }
        AddRow(*entry);
    }
}

// Each row is RowHeight tall, placed from the top of the content.
static engine::GameObject* Row(engine::GameObject* content, const std::string& name, float index) {
    auto* row = engine::GameObject::Create(name, content);
    auto* rect = engine::RectOf(row);
    // The row spans the full width and hangs from the top edge, so its offset is negative. Index 2
    // with a RowHeight of 27 gives y = -54 and a height of 23, which leaves a gap of 4 units
    // before the next row.
    rect->setAnchors({0, 1}, {1, 1});
    rect->setPivot({0.5f, 1});
    rect->setSizeDelta({0, DebugOptionsPanel::RowHeight - 4});
    rect->setAnchoredPosition({0, -index * DebugOptionsPanel::RowHeight});
    return row;
}

void DebugOptionsPanel::AddHeader(const std::string& category) {
    // Headers and entry rows draw on the same counter, so each takes the next free slot in the
    // order of the calls.
    auto* row = Row(content.Get(), "Category " + category, rows_++);
    AddText(row, "Label", category, 19, {0, 0}, {1, 1}, engine::TextAnchor::LowerLeft);
}

void DebugOptionsPanel::AddRow(const DebugOptionEntry& entry) {
    auto* row = Row(content.Get(), entry.member, rows_++);
    engine::Ref<DebugOptionsPanel> self(this);
    // The listeners below keep this pointer and not a copy, so the entry has to stay at its
    // address for as long as the row's controls can fire.
    const DebugOptionEntry* item = &entry;
    switch (entry.kind) {
    case DebugOptionEntry::Kind::Action: {
        row->AddComponent<engine::Image>()->color = kButton;
        auto* button = row->AddComponent<engine::Button>();
        button->transition = engine::Selectable::Transition::None;
        AddText(row, "Label", entry.displayName, 16, {0, 0}, {1, 1}, engine::TextAnchor::MiddleLeft);
        button->onClick.AddListener([self, item] {
            if (self) {
                item->run(self->options_);
                self->Report(item->displayName + " done.");
            }
        });
        break;
    }
    case DebugOptionEntry::Kind::Number: {
        AddText(row, "Label", entry.displayName, 16, {0, 0}, {0.6f, 1}, engine::TextAnchor::MiddleLeft);
        auto* fieldObject = engine::GameObject::Create("Field", row);
        auto* rect = engine::RectOf(fieldObject);
        rect->setAnchors({0.6f, 0}, {1, 1});
        rect->setSizeDelta({0, 0});
        fieldObject->AddComponent<engine::Image>()->color = engine::Color::White();
        auto* field = fieldObject->AddComponent<engine::InputField>();
        field->transition = engine::Selectable::Transition::None;
        engine::Text* text =
            AddText(fieldObject, "Text", "", 16, {0, 0}, {1, 1}, engine::TextAnchor::MiddleLeft);
        field->textComponent = text;
        field->SetTextWithoutNotify(entry.read(options_));
        field->onEndEdit.AddListener([self, item](const std::string& value) {
            if (!self) {
                return;
            }
            // An empty string means the value was accepted; otherwise it is the text to show as
            // the reason. Refresh runs in both cases, so refused input is replaced by the current
            // value and accepted input appears in the form that read returns.
            std::string refused = item->write(self->options_, value);
            self->Report(refused.empty() ? item->displayName + ": " + item->read(self->options_) : refused);
            self->Refresh(item->member);
        });
        // The map holds the text inside the field, not the field itself; Refresh reaches the field
        // through the text's parent.
        shown_[entry.member] = engine::Ref<engine::Text>(text);
        break;
    }
    case DebugOptionEntry::Kind::Text: {
        AddText(row, "Label", entry.displayName, 16, {0, 0}, {0.6f, 1}, engine::TextAnchor::MiddleLeft);
        engine::Text* value = AddText(row, "Value", entry.read(options_), 16, {0.6f, 0}, {1, 1},
                                      engine::TextAnchor::MiddleLeft);
        shown_[entry.member] = engine::Ref<engine::Text>(value);
        break;
    }
    }
}

// Members without a registered text, such as those of Action rows, are ignored here, and so is a
// text that no longer exists.
void DebugOptionsPanel::Refresh(const std::string& member) {
    auto found = shown_.find(member);
    if (found == shown_.end() || !found->second) {
        return;
    }
    for (const auto& entry : DebugOptions::Entries()) {
        if (entry.member == member && entry.read) {
            // A number's text is a child of the object with the InputField, while a read-only text
            // sits directly on its row, which has none. The parent therefore tells the two apart,
            // and an editable value is set through its field so that field and text agree.
            engine::GameObject* owner = found->second->gameObject()->parent();
            auto* field = owner ? owner->GetComponent<engine::InputField>() : nullptr;
            if (field) {
                field->SetTextWithoutNotify(entry.read(options_));
            } else {
                found->second->text = entry.read(options_);
            }
        }
    }
}

void DebugOptionsPanel::Report(const std::string& text) {
    if (message) {
        message->text = text;
    }
    // The scale is read again on each report. Callbacks report after the entry has run or been
    // written, so an option that changes UIScale takes effect on the panel at once.
    if (panel) {
        float scale = options_.UIScale();
        panel->transform().setLocalScale({scale, scale, 1});
    }
}

void DebugOptionsPanel::Close() {
    engine::Destroy(gameObject());
}

} // namespace marivel
