// Registers the gem and its pop-up for template data.
#include "core/localization/JSONLocalizer.h"
#include "engine/core/StaticRegistrar.h"
#include "engine/templates/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Renderer2D.h"
#include "map/progression/DazidGem.h"
#include "map/progression/GemCollectedWindow.h"

namespace marivel {

namespace {
// The registrar is a namespace-scope object, so its setup needs no call from elsewhere. The
// strings are the names template data uses: renaming a member here leaves templates working, while
// changing a string breaks those that use it.
engine::StaticRegistrar registrar([] {
    engine::TypeRegistry::Register<DazidGem>("DazidGem")
        .Field("rootObject", &DazidGem::rootObject)
        .Field("sparklePSR", &DazidGem::sparklePSR)
        .Field("sound", &DazidGem::sound)
        .Operation("SetState", &DazidGem::SetState)
        .Operation("Collect", &DazidGem::Collect);
    // Registered separately because it is a component of its own, set on the gem's parent.
    engine::TypeRegistry::Register<DazidGemSparkleSortingOrderOverride>("DazidGemSparkleSortingOrderOverride")
        .Field("sortingOrder", &DazidGemSparkleSortingOrderOverride::sortingOrder);
    // Only Close and CountdownToClosing are offered as operations; Initialize and Dispose stay
    // with the code that creates and ends the window.
    engine::TypeRegistry::Register<GemCollectedWindow>("GemCollectedWindow")
        .Field("setNameLocalizer", &GemCollectedWindow::setNameLocalizer)
        .Field("verseLocalizer", &GemCollectedWindow::verseLocalizer)
        .Field("itemIcon", &GemCollectedWindow::itemIcon)
        .Field("collectedText", &GemCollectedWindow::collectedText)
        .Field("_windowTransform", &GemCollectedWindow::_windowTransform)
        .Operation("Close", &GemCollectedWindow::Close)
        .Operation("CountdownToClosing", &GemCollectedWindow::CountdownToClosing);
});
} // namespace

} // namespace marivel
