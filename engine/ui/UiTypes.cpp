// Registers the UI components for template data: their fields, the events
// template data binds (a button's click, a toggle's or slider's change) and
// the operations those bindings may call.
//
// Widget events are UIEvents in code; in a template they are event lists,
// which the registration feeds from the widget's event. Plain pointers to
// other components (a button's target graphic, a scroll view's content) are
// written from references by path.
#include "engine/core/Log.h"
#include "engine/core/StaticRegistrar.h"
#include "engine/json/EnumNames.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/templates/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

// Programs pull this file in through this symbol (see engine/CMakeLists.txt):
// nothing else names it, and the engine library is not linked whole.
extern "C" void marivel_link_ui_types() {}

namespace engine {

// Enumerations by name in template data.
constexpr auto EnumNames(RenderMode) {
    using enum RenderMode;
    // The parameter has no name because only its type matters: it picks the overload for one enum.
    // These functions sit in engine, outside the unnamed namespace below, so argument-dependent
    // lookup on the enum can find them.
    return json::MakeEnumNames<RenderMode>({{ScreenSpaceOverlay, "ScreenSpaceOverlay"},
                                            {ScreenSpaceCamera, "ScreenSpaceCamera"},
                                            {WorldSpace, "WorldSpace"}});
}
// An enum nested in a class counts as a member of the enclosing namespace for argument-dependent
// lookup, so this overload belongs beside the others rather than inside CanvasScaler.
constexpr auto EnumNames(CanvasScaler::ScaleMode) {
    using enum CanvasScaler::ScaleMode;
    return json::MakeEnumNames<CanvasScaler::ScaleMode>(
        {{ConstantPixelSize, "ConstantPixelSize"}, {ScaleWithScreenSize, "ScaleWithScreenSize"}});
}
constexpr auto EnumNames(TextAnchor) {
    using enum TextAnchor;
    // The strings are the spelling template data uses. Renaming an enumerator leaves existing data
    // readable as long as its string stays the same; changing the string does not.
    return json::MakeEnumNames<TextAnchor>({{UpperLeft, "UpperLeft"},
                                            {UpperCenter, "UpperCenter"},
                                            {UpperRight, "UpperRight"},
                                            {MiddleLeft, "MiddleLeft"},
                                            {MiddleCenter, "MiddleCenter"},
                                            {MiddleRight, "MiddleRight"},
                                            {LowerLeft, "LowerLeft"},
                                            {LowerCenter, "LowerCenter"},
                                            {LowerRight, "LowerRight"}});
}
constexpr auto EnumNames(TextOverflow) {
    using enum TextOverflow;
    return json::MakeEnumNames<TextOverflow>({{Overflow, "Overflow"}, {Truncate, "Truncate"}});
}
constexpr auto EnumNames(Image::Type) {
    using enum Image::Type;
    return json::MakeEnumNames<Image::Type>({{Simple, "Simple"}, {Filled, "Filled"}});
}
constexpr auto EnumNames(Image::FillMethod) {
    using enum Image::FillMethod;
    return json::MakeEnumNames<Image::FillMethod>(
        {{Horizontal, "Horizontal"}, {Vertical, "Vertical"}, {Radial360, "Radial360"}});
}
constexpr auto EnumNames(Selectable::Transition) {
    using enum Selectable::Transition;
    return json::MakeEnumNames<Selectable::Transition>(
        {{None, "None"}, {ColorTint, "ColorTint"}, {SpriteSwap, "SpriteSwap"}});
}
constexpr auto EnumNames(InputField::ContentType) {
    using enum InputField::ContentType;
    return json::MakeEnumNames<InputField::ContentType>({{Standard, "Standard"}, {Password, "Password"}});
}
constexpr auto EnumNames(GridLayoutGroup::Constraint) {
    using enum GridLayoutGroup::Constraint;
    return json::MakeEnumNames<GridLayoutGroup::Constraint>(
        {{Flexible, "Flexible"}, {FixedColumnCount, "FixedColumnCount"}, {FixedRowCount, "FixedRowCount"}});
}
constexpr auto EnumNames(GridLayoutGroup::Corner) {
    using enum GridLayoutGroup::Corner;
    // Corner shares names such as UpperLeft with TextAnchor. Each using enum is confined to its
    // own function body, so the two sets never meet in one scope.
    return json::MakeEnumNames<GridLayoutGroup::Corner>({{UpperLeft, "UpperLeft"},
                                                         {UpperRight, "UpperRight"},
                                                         {LowerLeft, "LowerLeft"},
                                                         {LowerRight, "LowerRight"}});
}
constexpr auto EnumNames(ContentSizeFitter::FitMode) {
    using enum ContentSizeFitter::FitMode;
    return json::MakeEnumNames<ContentSizeFitter::FitMode>(
        {{Unconstrained, "Unconstrained"}, {PreferredSize, "PreferredSize"}});
}

namespace {

// A widget event of `member` fed to the event list the template gives.
template <class T, class... Args> auto EventFrom(UIEvent<Args...> T::*member) {
    // Returns a setter that subscribes the template's list to the widget's event. The listener
    // owns the list by move and drops the event's arguments: a slider moved to 0.7 runs the list,
    // but the 0.7 is not passed on. Subscribing adds to what is there, so applying the setter
    // twice runs both lists, in that order. The listener id is discarded, which leaves
    // RemoveAllListeners as the way to detach the list later.
    return [member](T& widget, EventList list) {
        (widget.*member).AddListener([list = std::move(list)](Args...) { list.Invoke(); });
    };
}

// A plain pointer member set from a reference by path.
template <class T, class P> auto PointerFrom(P* T::*member) {
    // Get() is called once, when the setter runs, and only the plain pointer is kept. The Ref is
    // then gone, so the member does not follow later changes to what the path would resolve to. T
    // is deduced from the class named in the member pointer.
    return [member](T& owner, Ref<P> target) { owner.*member = target.Get(); };
}

// The fields every graphic has (Graphic itself draws nothing and is not registered).
template <class T> ComponentTypeBuilder<T>& GraphicFields(ComponentTypeBuilder<T>& builder) {
    // T is the concrete graphic, so SetAlpha's lambda receives the registered type while the
    // fields are named through the Graphic base. It fades through CrossFadeAlpha and leaves the
    // color field to the template. The same builder is returned, so callers chain their own
    // entries onto it.
    return builder.Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget)
        .Operation("SetAlpha", [](T& g, float a) { g.CrossFadeAlpha(a); });
}

// Holds only what the grid shares with the row and column groups. Spacing is left out because the
// grid names its own spacing member.
template <class T> ComponentTypeBuilder<T>& LayoutGroupFields(ComponentTypeBuilder<T>& builder) {
    return builder.Field("padding", &LayoutGroup::padding)
        .Field("childAlignment", &LayoutGroup::childAlignment);
}

// Adds the row and column fields on top of the shared ones; T has to derive from
// HorizontalOrVerticalLayoutGroup for these member pointers to apply.
template <class T> ComponentTypeBuilder<T>& LineLayoutFields(ComponentTypeBuilder<T>& builder) {
    return LayoutGroupFields(builder)
        .Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
        .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
        .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
        .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight)
        .Field("reverseArrangement", &HorizontalOrVerticalLayoutGroup::reverseArrangement);
}

// A namespace-scope object, constructed during static initialisation with a captureless lambda
// that holds every registration here. Inside, the value records come first, and Selectable comes
// ahead of each type that inherits its entries; new widgets should keep to that order.
StaticRegistrar registerUiTypes([] {
    // Records are plain values: they list fields only, with no setters or operations.
    TypeRegistry::RegisterRecord<Rect>("Rect")
        .Field("x", &Rect::x)
        .Field("y", &Rect::y)
        .Field("width", &Rect::width)
        .Field("height", &Rect::height);
    TypeRegistry::RegisterRecord<RectOffset>("RectOffset")
        .Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);
    TypeRegistry::RegisterRecord<ColorBlock>("ColorBlock")
        .Field("normalColor", &ColorBlock::normalColor)
        .Field("highlightedColor", &ColorBlock::highlightedColor)
        .Field("pressedColor", &ColorBlock::pressedColor)
        .Field("selectedColor", &ColorBlock::selectedColor)
        .Field("disabledColor", &ColorBlock::disabledColor);

    // The layout values go through the transform's own set methods instead of being written into
    // members as Field entries are. With a method pointer the value type is left to deduction;
    // setters given as lambdas elsewhere spell it out as a template argument.
    TypeRegistry::Register<RectTransform>("RectTransform")
        .Setter("anchorMin", &RectTransform::setAnchorMin)
        .Setter("anchorMax", &RectTransform::setAnchorMax)
        .Setter("pivot", &RectTransform::setPivot)
        .Setter("sizeDelta", &RectTransform::setSizeDelta)
        .Setter("anchoredPosition", &RectTransform::setAnchoredPosition)
        .Operation("Stretch", [](RectTransform& r) { r.Stretch(); });
    // renderMode and sortingOrder decide the place in the frame: a tree whose top canvas is
    // ScreenSpaceCamera is interleaved with the 2D world by order, while others draw above both.
    // overrideSorting matters for a nested canvas: the walk of the outer canvas then skips it, and
    // it is drawn on its own.
    TypeRegistry::Register<Canvas>("Canvas")
        .Field("renderMode", &Canvas::renderMode)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("overrideSorting", &Canvas::overrideSorting)
        .Field("scaleFactor", &Canvas::scaleFactor)
        .Setter<Ref<GameObject>>("worldCamera",
                                 [](Canvas& c, Ref<GameObject> camera) { c.worldCamera = camera.Get(); });
    // Has no settings of its own, but its enabled state counts: when it is switched off, the draw
    // walk marks its whole subtree as not blocking raycasts, while the graphics stay visible. An
    // object without one is not affected.
    TypeRegistry::Register<GraphicRaycaster>("GraphicRaycaster");
    // scaleFactor here is the scaler's own member, separate from the canvas's field registered
    // under the same key.
    TypeRegistry::Register<CanvasScaler>("CanvasScaler")
        .Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Field("scaleFactor", &CanvasScaler::scaleFactor)
        .Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit);
    // Groups combine down the tree: alpha multiplies and the two flags are and-ed. A group at 0.5
    // inside another at 0.5 draws at 0.25; with ignoreParentGroups the inherited state is reset
    // first, giving 0.5.
    TypeRegistry::Register<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups)
        .Operation("SetAlpha", [](CanvasGroup& g, float a) { g.alpha = a; })
        .Operation("Show",
                   [](CanvasGroup& g) {
                       // Show restores full opacity, not an earlier value: a group authored at
                       // 0.6, hidden and shown again, comes back at 1.
                       g.alpha = 1;
                       g.interactable = true;
                       g.blocksRaycasts = true;
                   })
        .Operation("Hide", [](CanvasGroup& g) {
            // Alpha alone would leave the graphics reachable, since raycasts test blocksRaycasts
            // and not alpha, so both flags go off as well. The object stays active and therefore
            // keeps its place in the layout.
            g.alpha = 0;
            g.interactable = false;
            g.blocksRaycasts = false;
        });

    // The builder gets a name because GraphicFields takes it by non-const reference and hands the
    // same one back for the chain that follows.
    auto image = TypeRegistry::Register<Image>("Image");
    // Sprites are given by name both in the template and at run time, and both routes end in
    // SetSpriteByName. SetFillAmount stores the number exactly as it is passed.
    GraphicFields(image)
        .Setter("sprite", &Image::SetSpriteByName)
        .Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("alphaHitTestMinimumThreshold", &Image::alphaHitTestMinimumThreshold)
        .Operation("SetSprite", [](Image& i, const std::string& name) { i.SetSpriteByName(name); })
        .Operation("SetFillAmount", [](Image& i, float amount) { i.fillAmount = amount; })
        .Operation("SetNativeSize", [](Image& i) { i.SetNativeSize(); });
    auto rawImage = TypeRegistry::Register<RawImage>("RawImage");
    GraphicFields(rawImage).Field("uvRect", &RawImage::uvRect);
    auto text = TypeRegistry::Register<Text>("Text");
    // The template's text is written straight into the member, while the SetText operation goes
    // through setText.
    GraphicFields(text)
        .Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("justified", &Text::justified)
        .Field("wrap", &Text::wrap)
        .Field("overflow", &Text::overflow)
        .Field("autoSize", &Text::autoSize)
        .Field("minSize", &Text::minSize)
        .Field("maxSize", &Text::maxSize)
        .Field("rightToLeft", &Text::rightToLeft)
        .Field("lineSpacing", &Text::lineSpacing)
        .Operation("SetText", [](Text& t, const std::string& value) { t.setText(value); });
    // With showMaskGraphic off, the mask's graphic stays in the draw list and can still be hit by
    // raycasts, but painting skips it and it never counts as a full-screen cover. Children are
    // clipped either way.
    TypeRegistry::Register<Mask>("Mask").Field("showMaskGraphic", &Mask::showMaskGraphic);

    // These entries reach the other widgets through Inherit. Each navigation link is one-way:
    // giving A a selectOnDown of B does not give B a selectOnUp of A.
    TypeRegistry::Register<Selectable>("Selectable")
        .Setter("interactable", &Selectable::setInteractable)
        .Field("transition", &Selectable::transition)
        .Field("colors", &Selectable::colors)
        .Setter<Ref<Graphic>>("targetGraphic", PointerFrom(&Selectable::targetGraphic))
        .Setter<std::string>("pressedSprite",
                             [](Selectable& s, const std::string& name) {
                                 // The result is stored before it is checked, so an unknown name
                                 // replaces any earlier sprite with none. That is logged and the
                                 // setter returns normally.
                                 s.spriteState.pressedSprite = SpriteLibrary::Find(name);
                                 if (!s.spriteState.pressedSprite) {
                                     Log::Error("No sprite named \"" + name + "\" for a pressed button");
                                 }
                             })
        .Setter<Ref<Selectable>>("selectOnUp",
                                 [](Selectable& s, Ref<Selectable> n) { s.navigation.selectOnUp = n.Get(); })
        .Setter<Ref<Selectable>>(
            "selectOnDown", [](Selectable& s, Ref<Selectable> n) { s.navigation.selectOnDown = n.Get(); })
        .Setter<Ref<Selectable>>(
            "selectOnLeft", [](Selectable& s, Ref<Selectable> n) { s.navigation.selectOnLeft = n.Get(); })
        .Setter<Ref<Selectable>>(
            "selectOnRight", [](Selectable& s, Ref<Selectable> n) { s.navigation.selectOnRight = n.Get(); })
        .Operation("SetInteractable", [](Selectable& s, bool on) { s.setInteractable(on); })
        .Operation("Select", [](Selectable& s) { s.Select(); });
    // The template's click list is one more listener on onClick, so it runs after listeners added
    // before it and ahead of those added later.
    TypeRegistry::Register<Button>("Button")
        .Inherit<Selectable>()
        .Setter<EventList>("onClick", EventFrom(&Button::onClick))
        .Operation("Press", [](Button& b) { b.Press(); });
    // isOn is applied without notification, so building a toggle that starts on does not fire its
    // change list; the SetIsOn operation does notify. The group goes through setGroup because
    // group_ is private, out of reach of PointerFrom.
    TypeRegistry::Register<Toggle>("Toggle")
        .Inherit<Selectable>()
        .Setter("isOn", &Toggle::SetIsOnWithoutNotify)
        .Setter<Ref<Graphic>>("graphic", PointerFrom(&Toggle::graphic))
        .Setter<Ref<ToggleGroup>>("group", [](Toggle& t, Ref<ToggleGroup> g) { t.setGroup(g.Get()); })
        .Setter<EventList>("onValueChanged", EventFrom(&Toggle::onValueChanged))
        .Operation("SetIsOn", [](Toggle& t, bool on) { t.setIsOn(on); });
    // The operation does not consult allowSwitchOff.
    TypeRegistry::Register<ToggleGroup>("ToggleGroup")
        .Field("allowSwitchOff", &ToggleGroup::allowSwitchOff)
        .Operation("SetAllTogglesOff", [](ToggleGroup& g) { g.SetAllTogglesOff(); });
    // As with the toggle, the starting value is set quietly and SetValue goes through the ordinary
    // setter.
    TypeRegistry::Register<Slider>("Slider")
        .Inherit<Selectable>()
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Setter<Ref<RectTransform>>("fillRect", PointerFrom(&Slider::fillRect))
        .Setter<Ref<RectTransform>>("handleRect", PointerFrom(&Slider::handleRect))
        .Setter("value", &Slider::SetValueWithoutNotify)
        .Setter<EventList>("onValueChanged", EventFrom(&Slider::onValueChanged))
        .Operation("SetValue", [](Slider& s, float v) { s.setValue(v); });
    // Does not inherit Selectable, so keys such as interactable or colors are not registered for
    // it.
    TypeRegistry::Register<ScrollRect>("ScrollRect")
        .Setter<Ref<RectTransform>>("content", PointerFrom(&ScrollRect::content))
        .Setter<Ref<RectTransform>>("viewport", PointerFrom(&ScrollRect::viewport))
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Setter<EventList>("onValueChanged", EventFrom(&ScrollRect::onValueChanged))
        .Operation("StopMovement", [](ScrollRect& s) { s.StopMovement(); });
    // textComponent has to be a Text, whereas placeholder accepts any Graphic, an image included.
    // The initial text is set without notification.
    TypeRegistry::Register<InputField>("InputField")
        .Inherit<Selectable>()
        .Setter<Ref<Text>>("textComponent", PointerFrom(&InputField::textComponent))
        .Setter<Ref<Graphic>>("placeholder", PointerFrom(&InputField::placeholder))
        .Field("contentType", &InputField::contentType)
        .Field("characterLimit", &InputField::characterLimit)
        .Setter("text", &InputField::SetTextWithoutNotify)
        .Setter<EventList>("onValueChanged", EventFrom(&InputField::onValueChanged))
        .Setter<EventList>("onEndEdit", EventFrom(&InputField::onEndEdit))
        .Operation("SetText", [](InputField& f, const std::string& value) { f.setText(value); })
        .Operation("ActivateInputField", [](InputField& f) { f.ActivateInputField(); })
        .Operation("DeactivateInputField", [](InputField& f) { f.DeactivateInputField(); });
    // Show and Hide call the dropdown's own methods; they share only their names with the
    // CanvasGroup operations, as each type has its own set.
    TypeRegistry::Register<Dropdown>("Dropdown")
        .Inherit<Selectable>()
        .Field("options", &Dropdown::options)
        .Setter<Ref<Text>>("captionText", PointerFrom(&Dropdown::captionText))
        .Field("itemHeight", &Dropdown::itemHeight)
        .Field("itemFontSize", &Dropdown::itemFontSize)
        .Setter("value", &Dropdown::SetValueWithoutNotify)
        .Setter<EventList>("onValueChanged", EventFrom(&Dropdown::onValueChanged))
        .Operation("SetValue", [](Dropdown& d, int v) { d.setValue(v); })
        .Operation("Show", [](Dropdown& d) { d.Show(); })
        .Operation("Hide", [](Dropdown& d) { d.Hide(); });

    auto horizontal = TypeRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    LineLayoutFields(horizontal);
    auto vertical = TypeRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    LineLayoutFields(vertical);
    auto grid = TypeRegistry::Register<GridLayoutGroup>("GridLayoutGroup");
    // Takes the shared fields directly, bypassing LineLayoutFields, and adds its own spacing.
    LayoutGroupFields(grid)
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount)
        .Field("startCorner", &GridLayoutGroup::startCorner);
    // In the layout pass an enabled fitter runs before the object's own layout is applied and
    // before its layout groups arrange the children, so they work from the fitted size.
    TypeRegistry::Register<ContentSizeFitter>("ContentSizeFitter")
        .Field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .Field("verticalFit", &ContentSizeFitter::verticalFit);
});

} // namespace

} // namespace engine
