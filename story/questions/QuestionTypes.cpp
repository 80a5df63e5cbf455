// Registers the question windows and the question bubble for template data.
#include "core/localization/JSONLocalizer.h"
#include "engine/core/StaticRegistrar.h"
#include "engine/templates/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "story/questions/QuestionBubble.h"
#include "story/questions/QuestionChoiceItem.h"
#include "story/questions/QuestionMultipleChoiceWindow.h"
#include "story/questions/QuestionTwoButtonWindow.h"

namespace marivel {

namespace {

// Registers the members that every question window inherits and returns the builder, so each kind
// can chain its own fields after them. It is returned by value because the builder begun here is a
// temporary. The field strings are the names template data uses; renaming one breaks the templates
// that mention it, even if the C++ member keeps its name.
template <class T> engine::ComponentTypeBuilder<T> RegisterQuestionWindow(const char* name) {
    return std::move(engine::TypeRegistry::Register<T>(name)
                         .Field("_titleLocalizer", &QuestionWindow::_titleLocalizer)
                         .Field("_descriptionLocalizer", &QuestionWindow::_descriptionLocalizer)
                         .Field("_playSoundButton", &QuestionWindow::_playSoundButton)
                         .Field("_playSoundImg", &QuestionWindow::_playSoundImg)
                         .Field("_stopSoundImg", &QuestionWindow::_stopSoundImg)
                         .Field("_closeButton", &QuestionWindow::_closeButton)
                         .Field("_windowTransform", &QuestionWindow::_windowTransform)
                         .Field("_darkBackground", &QuestionWindow::_darkBackground)
                         .Operation("Close", &QuestionWindow::Close)
                         .Operation("OnPlaySoundButton", &QuestionWindow::OnPlaySoundButton));
}

// Nothing calls this lambda by name: it is handed to a namespace-scope object, so the
// registrations depend on this translation unit being linked into the program. The three window
// names equal the template names that QuestionWindow::TemplateNameFor returns.
engine::StaticRegistrar registrar([] {
    RegisterQuestionWindow<QuestionMultipleChoiceWindow>("QuestionMultipleChoiceWindow")
        .Field("_correctImage", &QuestionMultipleChoiceWindow::_correctImage)
        .Field("_wrongImage", &QuestionMultipleChoiceWindow::_wrongImage)
        .Field("_choiceContainer", &QuestionMultipleChoiceWindow::_choiceContainer);
    // The template names say true and false, while the members belong to the shared two-button
    // base. Here "_trueButton" fills _positiveButton, the button that tests "true"; swapping the
    // two would reverse the answers.
    RegisterQuestionWindow<QuestionTrueFalseWindow>("QuestionTrueFalseWindow")
        .Field("_trueButton", &QuestionTwoButtonWindow::_positiveButton)
        .Field("_falseButton", &QuestionTwoButtonWindow::_negativeButton)
        .Field("_trueLocalizer", &QuestionTwoButtonWindow::_positiveLocalizer)
        .Field("_falseLocalizer", &QuestionTwoButtonWindow::_negativeLocalizer)
        .Field("_resultText", &QuestionTwoButtonWindow::_resultText);
    // The same base members under yes and no names, so "_yesButton" also fills _positiveButton.
    RegisterQuestionWindow<QuestionYesNoWindow>("QuestionYesNoWindow")
        .Field("_yesButton", &QuestionTwoButtonWindow::_positiveButton)
        .Field("_noButton", &QuestionTwoButtonWindow::_negativeButton)
        .Field("_yesLocalizer", &QuestionTwoButtonWindow::_positiveLocalizer)
        .Field("_noLocalizer", &QuestionTwoButtonWindow::_negativeLocalizer)
        .Field("_resultText", &QuestionTwoButtonWindow::_resultText);
    // A choice item is not a window, so it is registered directly, without the shared window
    // fields and operations.
    engine::TypeRegistry::Register<QuestionChoiceItem>("QuestionChoiceItem")
        .Field("_button", &QuestionChoiceItem::_button)
        .Field("_choiceImage", &QuestionChoiceItem::_choiceImage)
        .Field("_dataContainer", &QuestionChoiceItem::_dataContainer)
        .Field("_numberText", &QuestionChoiceItem::_numberText)
        .Field("_dataImage", &QuestionChoiceItem::_dataImage);
    engine::TypeRegistry::Register<QuestionBubble>("QuestionBubble")
        .Field("questionString", &QuestionBubble::questionString)
        .Operation("OnClick", &QuestionBubble::OnClick);
});

} // namespace

} // namespace marivel
