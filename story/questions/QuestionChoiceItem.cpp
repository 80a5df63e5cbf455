/*
 * Builds and runs one choice of a question. Create makes the instance and Initialize gives it its
 * number and picture. A click locks the choice and passes it to the listeners of EventChoose,
 * after which SetImage can swap the number for a mark and DisableIfUnchosen can retire the choices
 * left over.
 */
#include "story/questions/QuestionChoiceItem.h"

#include "core/SerializableDictionary.h"
#include "core/assets/AssetManager.h"
#include "core/localization/JSONLocalizer.h"
#include "core/prefabs/PrefabCacher.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace marivel {

QuestionChoiceItem* QuestionChoiceItem::Create(int index, const std::string& imagePath,
                                               engine::Transform* parent) {
    auto* item = PrefabCacher::CreateInstance<QuestionChoiceItem>(TemplateName, parent);
    if (item) {
        item->Initialize(index, imagePath);
    }
    return item;
}

void QuestionChoiceItem::Awake() {
    engine::Ref<QuestionChoiceItem> self(this);
    if (_button) {
        _button->onClick.AddListener([self] {
            if (self) {
                self->OnClick();
            }
        });
    }
    // The mark stays hidden until SetImage supplies its picture.
    if (_dataImage) {
        _dataImage->gameObject()->SetActive(false);
    }
}

void QuestionChoiceItem::Initialize(int itemIndex, const std::string& imagePath) {
    index = itemIndex;
    gameObject()->setName("Choice" + std::to_string(itemIndex));
    if (_choiceImage) {
        // A missing key is reported by an exception, caught here so that one absent picture does
        // not stop the number below from being set.
        try {
            _choiceImage->sprite = AssetManager::GetCachedSprite(imagePath);
        } catch (const KeyNotFoundError&) {
            // The catalog had no such picture: the choice shows none and still answers.
            engine::Log::Warning("The question picture \"" + imagePath + "\" is not cached; choice " +
                                 std::to_string(itemIndex) + " shows none");
            _choiceImage->sprite = nullptr;
        }
    }
    if (_numberText) {
        // For index 3 the entry path is "numbers/3".
        _numberText->SetSourceAndEntryPath(LocalizationSource::Numbers,
                                           "numbers/" + std::to_string(itemIndex));
    }
}

void QuestionChoiceItem::OnClick() {
    if (_hasBeenChosen) {
        return;
    }
    if (_button) {
        _button->setInteractable(false);
    }
    // Set before the event, so a listener that calls DisableIfUnchosen on this item leaves it
    // alone, and IsAvailable already answers false.
    _hasBeenChosen = true;
    EventChoose.Invoke(*this);
}

void QuestionChoiceItem::SetImage(const std::shared_ptr<engine::Sprite>& picture) {
    if (_numberText) {
        _numberText->gameObject()->SetActive(false);
    }
    if (_dataImage) {
        _dataImage->sprite = picture;
        _dataImage->gameObject()->SetActive(true);
    }
}

void QuestionChoiceItem::DisableIfUnchosen() {
    if (_hasBeenChosen) {
        return;
    }
    // The button is turned off as well as the content hidden, so IsAvailable turns false although
    // the item was never chosen.
    if (_button) {
        _button->setInteractable(false);
    }
    if (_dataContainer) {
        _dataContainer->SetActive(false);
    }
}

bool QuestionChoiceItem::IsAvailable() const {
    // An item without a button counts as available until it is chosen.
    return !_hasBeenChosen && (!_button || _button->interactable());
}

} // namespace marivel
