/*
 * Builds one numbered item per option and turns each pick into an answer test whose outcome is
 * shown on the picked item. Items are held from initialisation until disposal, so that a right
 * pick can reach the others.
 */
#include "story/questions/QuestionMultipleChoiceWindow.h"

#include "engine/render/SpriteLibrary.h"
#include "story/questions/QuestionChoiceItem.h"

namespace marivel {

void QuestionMultipleChoiceWindow::InitializeInternal(const QuestionDesignData& data) {
    if (!_choiceContainer) {
        return;
    }
    for (engine::GameObject* child : _choiceContainer->children()) {
        engine::DestroyImmediate(child);
    }
    const std::vector<std::string> options = data.options.value_or(std::vector<std::string>{});
    engine::Ref<QuestionMultipleChoiceWindow> self(this);
    // Numbering starts at 1 and the number is the answer value: picking options[1] tests "2"
    // against the question's answer, not the option's text.
    for (std::size_t k = 1; k <= options.size(); ++k) {
        auto* item =
            QuestionChoiceItem::Create(static_cast<int>(k), options[k - 1], &_choiceContainer->transform());
        if (!item) {
            continue;
        }
        // The reference is tested when the pick arrives, so a window already gone is not called.
        item->EventChoose.Subscribe([self](QuestionChoiceItem& chosen) {
            if (self) {
                self->OnResult(chosen);
            }
        });
        _questionChoiceItems.emplace_back(item);
    }
}

void QuestionMultipleChoiceWindow::OnResult(QuestionChoiceItem& item) {
    if (_isFinished) {
        return;
    }
    bool right = TestAnswer(std::to_string(item.index));
    item.SetImage(engine::SpriteLibrary::Find(right ? _correctImage : _wrongImage));
    if (right) {
        for (auto& other : _questionChoiceItems) {
            if (other) {
                other->DisableIfUnchosen();
            }
        }
    }
}

void QuestionMultipleChoiceWindow::DisposeInternal() {
    for (auto& item : _questionChoiceItems) {
        if (item) {
            item->Dispose();
        }
    }
    _questionChoiceItems.clear();
}

} // namespace marivel
