#pragma once

#include "engine/particles/Particle.h"
#include "engine/particles/ParticleCompositor.h"
#include "engine/particles/ParticleSpriteCache.h"
#include "engine/render/Sprite.h"
#include "engine/world/Renderer2D.h"

#include <memory>
#include <span>
#include <vector>

namespace engine {

enum class StopBehavior {
    StopEmitting,         // no new particles; live ones finish their lives
    StopEmittingAndClear, // no new particles and the live ones vanish at once
};

// A small particle effect drawn in the 2D world. While playing it emits at
// `rateOverTime` per second and at its bursts (seconds since Play) for
// `duration` seconds, again and again when looping. Each particle starts at
// the object's world position with a lifetime, speed, size, rotation,
// angular speed and colour drawn from their ranges by the engine's seeded
// random generator (so a fixed seed repeats the effect), moves in a cone of
// `coneAngle` degrees around the object's up direction, falls with `gravity`
// and fades from its start colour to start colour times `endColourTint`.
//
// Play, Stop and IsAlive take child systems (particle systems on descendant
// objects) along unless told otherwise. With no sprite it simulates but draws
// nothing.
class ParticleSystem : public Renderer2D {
public:
    struct Range {
        float min = 0, max = 0;
    };
    struct Burst {
        float time = 0;
        int count = 0;
    };

    float duration = 1;
    bool looping = false;
    bool playOnAwake = false;
    int maxParticles = 1000;
    bool useUnscaledTime = false;

    float rateOverTime = 0;
    std::vector<Burst> bursts;

    Range startLifetime{1, 1};
    Range startSpeed{1, 1};
    Range startSize{0.1f, 0.1f};
    Range startRotation{0, 0};
    Range angularVelocity{0, 0};
    Color startColourA = Color::White();
    Color startColourB = Color::White();
    float coneAngle = 0; // full opening angle in degrees
    Vec2 gravity{0, 0};  // world units per second squared
    bool colourOverLifetime = false;
    Color endColourTint{1, 1, 1, 0};

    std::shared_ptr<Sprite> sprite;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void Stop(StopBehavior behavior) { Stop(true, behavior); }
    void Clear(bool withChildren = true);
    // Emits `count` particles now, playing or not.
    void Emit(int count);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    // Playing or holding live particles (itself, and children when asked).
    bool IsAlive(bool withChildren = true) const;
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    // Advances the effect by dt seconds (the component's Update calls it).
    void Simulate(float dt);
    // Each particle's colour at its age.
    Color ColourOf(const Particle& p) const;

    void Draw(const WorldDrawContext& context) override;
    std::string TypeName() const override { return "ParticleSystem"; }

protected:
    void Awake() override;
    void Update() override;

private:
    std::vector<ParticleSystem*> Children() const;
    void Spawn();
    // Cached unscaled copies of the sprite blended in one block, for software renderers.
    void DrawBlits(const WorldDrawContext& context);
    // One batch of textured quads.
    void DrawTriangles(const WorldDrawContext& context, std::span<const Particle> drawn);

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0;                             // seconds into the current cycle
    float rateDebt_ = 0;                         // fractional particles owed by the rate
    std::shared_ptr<ParticleSpriteCache> cache_; // shared by the systems drawing the same sprite
    std::weak_ptr<Sprite> cacheSprite_;          // the sprite cache_ was asked for
    ParticleCompositor compositor_;
    std::vector<ParticleCompositor::Stamp> stamps_;
    std::vector<Particle> large_;
};

} // namespace engine
