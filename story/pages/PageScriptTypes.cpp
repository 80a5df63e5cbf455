// Registers the story page scripts for template data.
#include "engine/core/StaticRegistrar.h"
#include "engine/templates/TypeRegistry.h"
#include "story/animation/SkeletonAnimatorController.h"
#include "story/pages/DreamAnimatinHandler.h"
#include "story/pages/ImageToggle.h"
#include "story/pages/PlanetAnimatinHandler.h"
#include "story/pages/Story3ArkToggle.h"

namespace marivel {

namespace {

// Runs the registrations through a namespace-scope object, so nothing else in the program has to
// call them. Each key is a string kept apart from its member pointer: renaming a C++ member leaves
// the key as it was, while changing a key means changing the template data that uses it.
engine::StaticRegistrar registerPageScripts([] {
    // The keys repeat the members' spelling letter for letter, "anamlesToStartle" included. A
    // tidier spelling would be a different key.
    engine::TypeRegistry::Register<DreamAnimatinHandler>("DreamAnimatinHandler")
        .Field("anamlesToStartle", &DreamAnimatinHandler::anamlesToStartle)
        .Field("dreamCloud", &DreamAnimatinHandler::dreamCloud)
        .Field("hills", &DreamAnimatinHandler::hills)
        .Field("sky", &DreamAnimatinHandler::sky)
        .Field("fencedAnimals", &DreamAnimatinHandler::fencedAnimals)
        .Operation("StartAnimation", &DreamAnimatinHandler::StartAnimation);
    // assetManager has no key here, since it is an owned runtime object and not something a
    // template fills in.
    engine::TypeRegistry::Register<ImageToggle>("ImageToggle")
        .Field("gameObjects", &ImageToggle::gameObjects)
        .Field("soundFile", &ImageToggle::soundFile)
        .Operation("ToggleImages", &ImageToggle::ToggleImages);
    // The array and index of the cycle are left out because Start builds the array from these
    // eight references.
    engine::TypeRegistry::Register<PlanetAnimatinHandler>("PlanetAnimatinHandler")
        .Field("earth", &PlanetAnimatinHandler::earth)
        .Field("mars", &PlanetAnimatinHandler::mars)
        .Field("jupiter", &PlanetAnimatinHandler::jupiter)
        .Field("saturn", &PlanetAnimatinHandler::saturn)
        .Field("uranus", &PlanetAnimatinHandler::uranus)
        .Field("neptune", &PlanetAnimatinHandler::neptune)
        .Field("mercury", &PlanetAnimatinHandler::mercury)
        .Field("venus", &PlanetAnimatinHandler::venus)
        .Operation("NextPlanet", &PlanetAnimatinHandler::NextPlanet);
    // The stage counter and its two flags are run state and stay unregistered.
    engine::TypeRegistry::Register<Story3ArkToggle>("Story3ArkToggle")
        .Field("stage1PFade", &Story3ArkToggle::stage1PFade)
        .Field("stage2Permanent", &Story3ArkToggle::stage2Permanent)
        .Field("stage2PFade", &Story3ArkToggle::stage2PFade)
        .Field("stage3Permanent", &Story3ArkToggle::stage3Permanent)
        .Operation("NextStage", &Story3ArkToggle::NextStage)
        .Operation("PlaySound", &Story3ArkToggle::PlaySound);
});

} // namespace
} // namespace marivel
