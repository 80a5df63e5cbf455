// Registers the 2D world, particle and gesture components for template data.
#include "engine/core/Log.h"
#include "engine/core/StaticRegistrar.h"
#include "engine/input/FingerSelector.h"
#include "engine/input/SwipeDetector.h"
#include "engine/input/TouchDrag.h"
#include "engine/input/TouchPinchScale.h"
#include "engine/input/TouchSelectable.h"
#include "engine/particles/ParticleGraphic.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/templates/TypeRegistry.h"
#include "engine/world/BoxCollider2D.h"
#include "engine/world/Camera.h"
#include "engine/world/CircleCollider2D.h"
#include "engine/world/PolygonCollider2D.h"
#include "engine/world/SpriteRenderer.h"

// Programs pull this file in through this symbol (see engine/CMakeLists.txt).
extern "C" void marivel_link_world_types() {}

namespace engine {

namespace {

// One lambda holds all of these registrations. Each chained call pairs a name used by template
// data with a C++ member, and the two are independent: renaming a member leaves its key unchanged,
// while changing a string cuts off data written with the old one. A new member needs its own entry
// here before data can reach it by name through this registration.
StaticRegistrar registerWorldTypes([] {
    TypeRegistry::Register<Camera>("Camera")
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("depth", &Camera::depth)
        .Field("backgroundColour", &Camera::backgroundColour);
    // The keys do not share one spelling: this component uses "color" while the camera above uses
    // "backgroundColour", so data has to follow each string exactly.
    TypeRegistry::Register<SpriteRenderer>("SpriteRenderer")
        .Field("sortingLayerName", &SpriteRenderer::sortingLayerName)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY);
    // The three colliders share the "offset" key and differ in the members that give their shape:
    // a size, a radius or a list of points.
    TypeRegistry::Register<BoxCollider2D>("BoxCollider2D")
        .Field("offset", &BoxCollider2D::offset)
        .Field("size", &BoxCollider2D::size);
    TypeRegistry::Register<CircleCollider2D>("CircleCollider2D")
        .Field("offset", &CircleCollider2D::offset)
        .Field("radius", &CircleCollider2D::radius);
    TypeRegistry::Register<PolygonCollider2D>("PolygonCollider2D")
        .Field("offset", &PolygonCollider2D::offset)
        .Field("points", &PolygonCollider2D::points);

    // Range and Burst are value types nested in ParticleSystem, so they go through RegisterRecord
    // rather than the Register call used for components. They are registered ahead of the system
    // they belong to.
    TypeRegistry::RegisterRecord<ParticleSystem::Range>("ParticleRange")
        .Field("min", &ParticleSystem::Range::min)
        .Field("max", &ParticleSystem::Range::max);
    TypeRegistry::RegisterRecord<ParticleSystem::Burst>("ParticleBurst")
        .Field("time", &ParticleSystem::Burst::time)
        .Field("count", &ParticleSystem::Burst::count);
    // Plain members are bound directly. The sprite needs a setter because data gives a name, and
    // the operations wrap Play and Stop so that data can call them without arguments; "Stop" only
    // ends emission, while "StopAndClear" passes the behaviour that also clears.
    TypeRegistry::Register<ParticleSystem>("ParticleSystem")
        .Field("sortingLayerName", &ParticleSystem::sortingLayerName)
        .Field("sortingOrder", &ParticleSystem::sortingOrder)
        .Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("useUnscaledTime", &ParticleSystem::useUnscaledTime)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startRotation", &ParticleSystem::startRotation)
        .Field("angularVelocity", &ParticleSystem::angularVelocity)
        .Field("startColourA", &ParticleSystem::startColourA)
        .Field("startColourB", &ParticleSystem::startColourB)
        .Field("coneAngle", &ParticleSystem::coneAngle)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("colourOverLifetime", &ParticleSystem::colourOverLifetime)
        .Field("endColourTint", &ParticleSystem::endColourTint)
        .Setter<std::string>("sprite",
                             [](ParticleSystem& p, const std::string& name) {
                                 // The name is resolved when the setter runs, so the sprite must
                                 // be in the library by then. An empty name clears the sprite
                                 // without a lookup.
                                 p.sprite = name.empty() ? nullptr : SpriteLibrary::Find(name);
                                 // An unknown name also leaves the sprite null, replacing any
                                 // earlier one; the warning separates that case from a deliberate
                                 // empty name.
                                 if (!name.empty() && !p.sprite) {
                                     Log::Warning("ParticleSystem: no sprite called \"" + name + "\"");
                                 }
                             })
        .Operation("Play", [](ParticleSystem& p) { p.Play(); })
        .Operation("Stop", [](ParticleSystem& p) { p.Stop(StopBehavior::StopEmitting); })
        .Operation("StopAndClear", [](ParticleSystem& p) { p.Stop(StopBehavior::StopEmittingAndClear); });

    // No fields are exposed, so data can name this component but sets nothing on it through this
    // registration.
    TypeRegistry::Register<ParticleGraphic>("ParticleGraphic");

    TypeRegistry::Register<TouchSelectable>("TouchSelectable")
        .Field("selfSelected", &TouchSelectable::selfSelected);
    // DeselectAll is exposed as an operation, so data can clear the selection without code that
    // knows the selector.
    TypeRegistry::Register<FingerSelector>("FingerSelector")
        .Field("additive", &FingerSelector::additive)
        .Field("deselectOnEmpty", &FingerSelector::deselectOnEmpty)
        .Operation("DeselectAll", [](FingerSelector& s) { s.DeselectAll(); });
    // The direction is optional in the component, so it is set from text by a setter instead of
    // being bound as a field.
    TypeRegistry::Register<SwipeDetector>("SwipeDetector")
        .Field("requireStartOverThis", &SwipeDetector::requireStartOverThis)
        .Setter<std::string>("direction", [](SwipeDetector& d, const std::string& name) {
            // Static, so the table is built once and shared by later calls; "Any" is left out
            // because it stands for having no direction at all.
            static const std::pair<const char*, SwipeDirection> names[] = {{"Left", SwipeDirection::Left},
                                                                           {"Right", SwipeDirection::Right},
                                                                           {"Up", SwipeDirection::Up},
                                                                           {"Down", SwipeDirection::Down}};
            // The comparison is exact and case-sensitive: "Left" matches the first row, while
            // "left" matches none and falls through to the reset below.
            for (const auto& [text, direction] : names) {
                if (name == text) {
                    d.direction = direction;
                    // Returning here keeps the direction just stored from being reset below.
                    return;
                }
            }
            // Reached only without a match. Resetting first means a bad name cannot leave an
            // earlier direction in force.
            d.direction.reset();
            // An empty name and "Any" are valid ways to ask for every direction, so only other
            // text is logged.
            if (!name.empty() && name != "Any") {
                Log::Error("Unknown swipe direction \"" + name + "\"; the detector takes any direction");
            }
        });
    TypeRegistry::Register<TouchDrag>("TouchDrag")
        .Field("requiredFingerCount", &TouchDrag::requiredFingerCount);
    TypeRegistry::Register<TouchPinchScale>("TouchPinchScale")
        .Field("requiredFingerCount", &TouchPinchScale::requiredFingerCount)
        .Field("minScale", &TouchPinchScale::minScale)
        .Field("maxScale", &TouchPinchScale::maxScale);
});

} // namespace

} // namespace engine
