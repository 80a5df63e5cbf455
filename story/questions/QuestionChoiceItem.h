#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

#include <memory>
#include <string>

namespace engine {
class Button;
class Image;
class Sprite;
class Transform;
} // namespace engine

namespace marivel {

class JSONLocalizer;

// One numbered picture of a multiple-choice question. A tap chooses it once; the window then
// marks it right or wrong.
class QuestionChoiceItem : public engine::Component {
public:
    static constexpr const char* TemplateName = "QuestionChoiceItem";

    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Image> _choiceImage;
    engine::Ref<engine::GameObject> _dataContainer;
    engine::Ref<JSONLocalizer> _numberText;
    engine::Ref<engine::Image> _dataImage;
    // The option's number, from 1.
    int index = 0;
    bool _hasBeenChosen = false;

    engine::Event<QuestionChoiceItem&> EventChoose;

    // Builds the template under `parent` and initialises it; null when the template is missing.
    static QuestionChoiceItem* Create(int index, const std::string& imagePath, engine::Transform* parent);

    // Shows the cached picture of that name (none, with a warning, when the cache lacks it) and
    // the numbers table's text of the index.
    void Initialize(int itemIndex, const std::string& imagePath);
    void OnClick();
    // The right or wrong mark in place of the number.
    void SetImage(const std::shared_ptr<engine::Sprite>& picture);
    void DisableIfUnchosen();
    void Dispose() { EventChoose.Clear(); }

    bool IsAvailable() const;

protected:
    void Awake() override;
};

} // namespace marivel
