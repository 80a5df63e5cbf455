#pragma once

#include "engine/core/GameObject.h"
#include "story/questions/QuestionWindow.h"

#include <string>
#include <vector>

namespace marivel {

class QuestionChoiceItem;

// Numbered picture choices. A wrong pick is marked and the others stay available; the right
// pick is marked and every choice not yet picked stops reacting and hides its picture.
class QuestionMultipleChoiceWindow : public QuestionWindow {
public:
    // The marks' picture names.
    std::string _correctImage;
    std::string _wrongImage;
    engine::Ref<engine::GameObject> _choiceContainer;
    std::vector<engine::Ref<QuestionChoiceItem>> _questionChoiceItems;

    void OnResult(QuestionChoiceItem& item);

    std::string TypeName() const override { return "QuestionMultipleChoiceWindow"; }

protected:
    void InitializeInternal(const QuestionDesignData& data) override;
    void DisposeInternal() override;
};

} // namespace marivel
