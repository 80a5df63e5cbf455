#pragma once

#include "engine/core/Object.h"
#include "story/questions/QuestionWindow.h"

#include <string>

namespace marivel {

// The two-button kinds (true and false, yes and no): one answer only. The pressed button stops
// reacting, the other one goes, and the result text says whether it was right.
class QuestionTwoButtonWindow : public QuestionWindow {
public:
    engine::Ref<engine::Button> _positiveButton;
    engine::Ref<engine::Button> _negativeButton;
    engine::Ref<JSONLocalizer> _positiveLocalizer;
    engine::Ref<JSONLocalizer> _negativeLocalizer;
    engine::Ref<JSONLocalizer> _resultText;

    // The answer values the buttons test and the label names under the question's answer key.
    virtual const char* PositiveValue() const = 0;
    virtual const char* NegativeValue() const = 0;
    virtual const char* PositiveLabel() const = 0;
    virtual const char* NegativeLabel() const = 0;

    void OnPositiveClicked() { Answer(true); }
    void OnNegativeClicked() { Answer(false); }

protected:
    void AwakeInternal() override;
    void InitializeInternal(const QuestionDesignData& data) override;

private:
    void Answer(bool positive);
};

// "true_false": the true button answers "true", the false button "false".
class QuestionTrueFalseWindow : public QuestionTwoButtonWindow {
public:
    static constexpr const char* FalseValue = "false";
    static constexpr const char* TrueValue = "true";

    const char* PositiveValue() const override { return TrueValue; }
    const char* NegativeValue() const override { return FalseValue; }
    const char* PositiveLabel() const override { return "true"; }
    const char* NegativeLabel() const override { return "false"; }

    std::string TypeName() const override { return "QuestionTrueFalseWindow"; }
};

// "yes_no": the yes button answers "true", the no button "false".
class QuestionYesNoWindow : public QuestionTwoButtonWindow {
public:
    static constexpr const char* NoValue = "false";
    static constexpr const char* YesValue = "true";

    const char* PositiveValue() const override { return YesValue; }
    const char* NegativeValue() const override { return NoValue; }
    const char* PositiveLabel() const override { return "yes"; }
    const char* NegativeLabel() const override { return "no"; }

    std::string TypeName() const override { return "QuestionYesNoWindow"; }
};

} // namespace marivel
