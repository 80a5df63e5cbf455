// Registers the localisation, template-registry and layout components with the type registry,
// so template data can use them.
#include "core/layout/CanvasCameraSetter.h"
#include "core/layout/DestroyOutsideOfEditor.h"
#include "core/layout/SelfSpawner.h"
#include "core/layout/SetSceneObjectsActive.h"
#include "core/layout/ViewportSizeChanger.h"
#include "core/localization/FontManager.h"
#include "core/localization/JSONLocalizer.h"
#include "core/prefabs/PrefabCacher.h"
#include "engine/core/StaticRegistrar.h"
#include "engine/templates/TypeRegistry.h"

namespace marivel {

namespace {

// Registration hangs on this namespace-scope object, not on a call by name. In a static library
// the linker may drop an object file that nothing refers to, and these registrations with it.
engine::StaticRegistrar registrar([] {
    using engine::TypeRegistry;
    // The strings are the names template data uses, so they must stay when a member is renamed.
    // "template" maps to `templateName` because `template` is a C++ keyword.
    TypeRegistry::RegisterRecord<PrefabVariantEntry>("PrefabVariantEntry")
        .Field("layout", &PrefabVariantEntry::layout)
        .Field("template", &PrefabVariantEntry::templateName);
    TypeRegistry::RegisterRecord<PrefabEntry>("PrefabEntry")
        .Field("name", &PrefabEntry::name)
        .Field("variants", &PrefabEntry::variants);
    // A setter instead of a field: the list passes through SetPrefabs and is not written straight
    // to a member. "fonts" of FontManager works the same way.
    TypeRegistry::Register<PrefabCacher>("PrefabCacher").Setter("prefabs", &PrefabCacher::SetPrefabs);

    TypeRegistry::RegisterRecord<Localization::FontEntry>("FontEntry")
        .Field("name", &Localization::FontEntry::name)
        .Field("font", &Localization::FontEntry::font);
    TypeRegistry::Register<Localization::FontManager>("FontManager")
        .Setter("fonts", &Localization::FontManager::SetFonts);

    // The fields are bound to the members directly, so writing them starts no render; the two
    // operations go through the setters, which do. The "SetVariable" operation takes a plain
    // string, so it can set the variable but not clear it. `textField` is not registered, so a
    // localizer set up from template data alone uses the text on its own object.
    TypeRegistry::Register<JSONLocalizer>("JSONLocalizer")
        .Field("localizationSource", &JSONLocalizer::localizationSource)
        .Field("entryPath", &JSONLocalizer::entryPath)
        .Field("variable", &JSONLocalizer::variable)
        .Operation("SetEntryPath",
                   [](JSONLocalizer& l, std::string path) { l.SetEntryPath(std::move(path)); })
        .Operation("SetVariable",
                   [](JSONLocalizer& l, std::string value) { l.SetVariable(std::move(value)); });

    // Registered by name alone, with no fields or operations for data to use.
    TypeRegistry::Register<ViewportSizeChanger>("ViewportSizeChanger");
    TypeRegistry::Register<SelfSpawner>("SelfSpawner")
        .Field("rightToLeft", &SelfSpawner::rightToLeft)
        .Field("spawnKey", &SelfSpawner::spawnKey);
    TypeRegistry::Register<CanvasCameraSetter>("CanvasCameraSetter");
    TypeRegistry::Register<DestroyOutsideOfEditor>("DestroyOutsideOfEditor");
    TypeRegistry::Register<SetSceneObjectsActive>("SetSceneObjectsActive")
        .Field("objects", &SetSceneObjectsActive::objects)
        .Field("active", &SetSceneObjectsActive::active)
        .Operation("SetActive", &SetSceneObjectsActive::SetActive);
});

} // namespace

} // namespace marivel
