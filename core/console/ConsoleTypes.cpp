// Component types of the developer console that templates can name.
#include "core/console/DebugOptionsPanel.h"
#include "core/console/DebugPanelGesture.h"
#include "core/console/DeveloperConsole.h"
#include "core/console/DeveloperLog.h"
#include "core/console/FacebookAPITest.h"
#include "core/console/TestRemote.h"
#include "core/console/TestSceneExit.h"
#include "engine/core/StaticRegistrar.h"
#include "engine/templates/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace marivel {

namespace {
// Each registration ties the names used in templates to members of a component. These strings are
// the contract with the templates: renaming a C++ member leaves them unchanged, while changing a
// string breaks the templates that use it.
engine::StaticRegistrar registrar([] {
    // The console's parts go through setter functions, not plain fields, so the class takes part
    // in each assignment. A template supplies a Ref, and Get() unwraps it to what the setter
    // accepts. The operations are listed by name so that they can be invoked without a
    // compile-time reference to the class.
    engine::TypeRegistry::Register<DeveloperConsole>("DeveloperConsole")
        .Setter<engine::Ref<engine::Canvas>>(
            "_displayCanvas",
            [](DeveloperConsole& c, engine::Ref<engine::Canvas> v) { c.SetDisplayCanvas(v.Get()); })
        .Setter<engine::Ref<engine::InputField>>(
            "_inputField",
            [](DeveloperConsole& c, engine::Ref<engine::InputField> v) { c.SetInputField(v.Get()); })
        .Setter<engine::Ref<engine::Button>>(
            "_confirmButton",
            [](DeveloperConsole& c, engine::Ref<engine::Button> v) { c.SetConfirmButton(v.Get()); })
        .Setter<engine::Ref<engine::Text>>(
            "_responseText",
            [](DeveloperConsole& c, engine::Ref<engine::Text> v) { c.SetResponseText(v.Get()); })
        .Operation("Toggle", &DeveloperConsole::Toggle)
        .Operation("Open", &DeveloperConsole::Open)
        .Operation("Close", &DeveloperConsole::Close)
        .Operation("SubmitCommandRequest", &DeveloperConsole::SubmitCommandRequest);
    // The text area is assigned directly, with no setter method of DeveloperLog involved, but
    // still has to be unwrapped from its Ref.
    engine::TypeRegistry::Register<DeveloperLog>("DeveloperLog")
        .Setter<engine::Ref<engine::Text>>(
            "_textArea", [](DeveloperLog& l, engine::Ref<engine::Text> v) { l._textArea = v.Get(); });
    // These members are bound as fields, so the registry works on them through member pointers and
    // their declared types must be ones it can fill.
    engine::TypeRegistry::Register<DebugOptionsPanel>("DebugOptionsPanel")
        .Field("content", &DebugOptionsPanel::content)
        .Field("panel", &DebugOptionsPanel::panel)
        .Field("message", &DebugOptionsPanel::message)
        .Field("closeButton", &DebugOptionsPanel::closeButton)
        .Operation("Close", &DebugOptionsPanel::Close);
    // Registered by name alone: a template can create it but has no fields to set through this
    // entry.
    engine::TypeRegistry::Register<DebugPanelGesture>("DebugPanelGesture");
    engine::TypeRegistry::Register<TestRemote>("TestRemote")
        .Field("URL", &TestRemote::URL)
        .Field("Assetref", &TestRemote::Assetref)
        .Operation("SaveToPreferences", &TestRemote::SaveToPreferences)
        .Operation("TestAssetRef", &TestRemote::TestAssetRef);
    // The last two types expose just an operation, so a template can wire a control to it without
    // configuring the component.
    engine::TypeRegistry::Register<FacebookAPITest>("FacebookAPITest")
        .Operation("Login", &FacebookAPITest::Login);
    engine::TypeRegistry::Register<TestSceneExit>("TestSceneExit")
        .Operation("BackToMap", &TestSceneExit::BackToMap);
});
} // namespace

} // namespace marivel
