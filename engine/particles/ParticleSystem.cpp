/*
 * Simulates particles and draws them in one of two ways. Simulate ages, moves and compacts
 * particles_, then emits through Emit and Spawn, so a new particle first moves on the following
 * step. Draw picks DrawBlits, which stamps cached sprite copies, or DrawTriangles, which also
 * takes the particles the cache cannot serve; both colour through ColourOf. playing_ outlives
 * emitting_ until the last live particle is gone.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <span>

namespace engine {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// An empty or reversed range gives min without drawing a random number, so it does not advance the
// seeded sequence.
float Pick(const ParticleSystem::Range& r) {
    return r.max > r.min ? Random::Range(r.min, r.max) : r.min;
}
Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// Clamps first, then adds a half to round to nearest: 0.5 becomes 127.5 + 0.5 = 128.
Uint8 Channel(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
} // namespace

void ParticleSystem::Awake() {
    if (playOnAwake) {
        // Children are left out because each system obeys its own playOnAwake.
        Play(false);
    }
}

void ParticleSystem::Update() {
    Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

std::vector<ParticleSystem*> ParticleSystem::Children() const {
    std::vector<ParticleSystem*> out;
    if (!gameObject()) {
        return out;
    }
    for (auto* ps : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) {
        if (ps != this) {
            out.push_back(ps);
        }
    }
    return out;
}

void ParticleSystem::Play(bool withChildren) {
    if (!playing_ || !emitting_) {
        // Time and rate debt restart only from a full stop. After Stop with particles still alive,
        // playing_ is still true and emission resumes where it left off.
        if (!playing_) {
            time_ = 0;
            rateDebt_ = 0;
        }
        playing_ = emitting_ = true;
    }
    if (withChildren) {
        for (auto* child : Children()) {
            // Children() already lists all descendants, so passing false keeps nested systems from
            // being visited repeatedly.
            child->Play(false);
        }
    }
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    emitting_ = false;
    if (behavior == StopBehavior::StopEmittingAndClear) {
        particles_.clear();
        // With live particles left and no clearing, playing_ stays true here and Simulate drops it
        // once the last one dies.
        playing_ = false;
    } else if (particles_.empty()) {
        playing_ = false;
    }
    if (withChildren) {
        for (auto* child : Children()) {
            child->Stop(false, behavior);
        }
    }
}

void ParticleSystem::Clear(bool withChildren) {
    // Emission state is untouched, so a playing system goes on emitting.
    particles_.clear();
    if (withChildren) {
        for (auto* child : Children()) {
            child->Clear(false);
        }
    }
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (playing_ || !particles_.empty()) {
        return true;
    }
    if (withChildren) {
        for (auto* child : Children()) {
            if (child->IsAlive(false)) {
                return true;
            }
        }
    }
    return false;
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) {
        Spawn();
    }
}

void ParticleSystem::Spawn() {
    // Particles over the cap are dropped, not postponed: Simulate has already taken them off
    // rateDebt_.
    if (static_cast<int>(particles_.size()) >= maxParticles) {
        return;
    }
    Particle p;
    Vec3 origin = gameObject() ? transform().position() : Vec3{};
    // Angle 0 points along +x, so 90 is the object's up. An unrotated object with a coneAngle of
    // 30 emits between 75 and 105 degrees.
    float baseAngle = 90.0f + (gameObject() ? transform().eulerAngles().z : 0.0f);
    float angle =
        (baseAngle + (coneAngle > 0 ? Random::Range(-coneAngle / 2, coneAngle / 2) : 0.0f)) * kDegToRad;
    float speed = Pick(startSpeed);
    p.position = origin.xy();
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    // The positive minimum keeps the division by lifetime in ColourOf valid.
    p.lifetime = std::max(1e-4f, Pick(startLifetime));
    p.size = Pick(startSize);
    p.rotation = Pick(startRotation);
    p.angularVelocity = Pick(angularVelocity);
    p.startColour = Lerp(startColourA, startColourB, Random::Value());
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0) {
        dt = 0;
    }
    // Age and move the live particles; the dead are removed in place.
    std::size_t keep = 0;
    // keep never passes i, so survivors are written over slots already read and their order is
    // preserved.
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
        particles_[keep++] = p;
    }
    particles_.resize(keep);

    if (emitting_) {
        float end = time_ + dt;
        // Emit over [time_, end), wrapping into new cycles when looping.
        while (emitting_) {
            float cycleEnd = std::min(end, duration);
            bool finished = end >= duration;
            // The fraction carries over between steps: at 10 per second and dt 0.25, the debt of
            // 2.5 emits 2 and keeps 0.5, and the next step reaches 3.0 and emits 3.
            rateDebt_ += rateOverTime * (cycleEnd - time_);
            // A little slack so a whole number of particles is not lost to rounding.
            int owed = static_cast<int>(rateDebt_ + 1e-3f);
            rateDebt_ -= static_cast<float>(owed);
            Emit(owed);
            for (const Burst& b : bursts) {
                // The interval is half-open so a burst on a step boundary fires once, in the later
                // step. The finishing step has no later one in its cycle, so it also takes a burst
                // at exactly duration.
                if (b.time >= time_ && (b.time < cycleEnd || (finished && b.time <= duration))) {
                    Emit(b.count);
                }
            }
            if (!finished) {
                time_ = end;
                break;
            }
            // A duration of zero or less must end here even when looping, because subtracting it
            // would never bring end below duration.
            if (!looping || duration <= 0) {
                emitting_ = false;
                time_ = duration;
                break;
            }
            // Carries the overshoot into the next cycle: with duration 1, time_ 0.9 and dt 0.3,
            // end is 1.2, so 0.1 s is emitted now and 0.2 s on the next pass.
            end -= duration;
            time_ = 0;
        }
    }
    if (!emitting_ && particles_.empty()) {
        playing_ = false;
    }
}

Color ParticleSystem::ColourOf(const Particle& p) const {
    if (!colourOverLifetime) {
        return p.startColour;
    }
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    // White leaves the start colour unchanged at birth; with an end tint alpha of 0, alpha is
    // halved at mid-life.
    Color tint = Lerp(Color::White(), endColourTint, t);
    return {p.startColour.r * tint.r, p.startColour.g * tint.g, p.startColour.b * tint.b,
            p.startColour.a * tint.a};
}

void ParticleSystem::Draw(const WorldDrawContext& context) {
    if (!context.renderer || !sprite || !sprite->texture() || sprite->texture()->Width() <= 0 ||
        particles_.empty()) {
        return;
    }
    const Mat4& m = context.worldToPixels;
    // The cached copies fit a camera that scales x and y alike (y flipped) and does not turn.
    bool upright = m.at(0, 1) == 0 && m.at(1, 0) == 0 && m.at(0, 0) > 0 && m.at(1, 1) == -m.at(0, 0);
    SDL_RendererInfo info{};
    // If the query fails, software is false and the triangle path is used.
    bool software = SDL_GetRendererInfo(context.renderer->Native(), &info) == 0 &&
                    (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (software && upright) {
        DrawBlits(context);
    } else {
        DrawTriangles(context, particles_);
    }
}

void ParticleSystem::DrawBlits(const WorldDrawContext& context) {
    // SDL's software renderer rasterises textured triangles slowly: instead
    // each particle is stamped as the cached copy of the sprite at its whole
    // pixel height and nearest rotation step, placed on whole pixels, and all
    // of them are blended into the target in one block.
    Renderer& target = *context.renderer;
    const Mat4& m = context.worldToPixels;
    float pixelsPerUnit = m.at(0, 0);
    int width = target.Width(), height = target.Height();
    // The weak pointer reads as null once its sprite is destroyed, so a new sprite at the same
    // address is not mistaken for the old one.
    if (!cache_ || cacheSprite_.lock() != sprite) {
        cache_ = ParticleSpriteCache::Shared(*sprite);
        cacheSprite_ = sprite;
    }
    // Must precede the first Get: stamps hold pointers into the cache, and trimming frees the
    // pictures behind them.
    cache_->TrimWhenFull();
    stamps_.clear();
    large_.clear();
    for (const Particle& p : particles_) {
        Color c = ColourOf(p);
        Rgba8 tint{Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
        float pixels = p.size * pixelsPerUnit;
        // The negated test also rejects NaN. From 0.5 up, lround gives at least 1, the smallest
        // height Get accepts.
        if (tint.a == 0 || !(pixels >= 0.5f)) {
            continue;
        }
        Vec3 centre = m.TransformPoint({p.position.x, p.position.y, 0});
        ParticleSpriteCache::Image image =
            pixels <= ParticleSpriteCache::kMaxHeight
                ? cache_->Get(*sprite, static_cast<int>(std::lround(pixels)), p.rotation)
                : ParticleSpriteCache::Image{};
        if (!image.picture) {
            large_.push_back(p); // too large to cache (or the cache is full): drawn as a quad on top
            continue;
        }
        // Centres the copy, then snaps its corner to whole pixels: centre 100 and width 7 give
        // 96.5, rounded to 97.
        float x = std::round(centre.x - image.width / 2.0f), y = std::round(centre.y - image.height / 2.0f);
        // Drops copies wholly outside the target, and NaN positions too, before the casts to int,
        // which are undefined for values out of range.
        if (!(x < width && y < height && x + image.width > 0 && y + image.height > 0)) {
            continue;
        }
        stamps_.push_back({image, static_cast<int>(x), static_cast<int>(y), tint});
    }
    if (!stamps_.empty()) {
        compositor_.Draw(target, stamps_);
    }
    if (!large_.empty()) {
        DrawTriangles(context, large_);
    }
}

void ParticleSystem::DrawTriangles(const WorldDrawContext& context, std::span<const Particle> drawn) {
    const auto& texture = sprite->texture();
    SpriteRect r = sprite->rect();
    float tw = static_cast<float>(texture->Width()), th = static_cast<float>(texture->Height());
    float u0 = r.x / tw, v0 = r.y / th, u1 = (r.x + r.width) / tw, v1 = (r.y + r.height) / th;
    // The sprite's aspect is kept; `size` is the particle's height in world units.
    float aspect = r.height > 0 ? r.width / r.height : 1;
    const Mat4& m = context.worldToPixels;
    // Shared by all systems on the thread to reuse its capacity, so it is cleared on every call.
    static thread_local std::vector<SDL_Vertex> vertices;
    vertices.clear();
    vertices.reserve(drawn.size() * 4);
    for (const Particle& p : drawn) {
        Color c = ColourOf(p);
        SDL_Color sc{Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
        if (sc.a == 0) {
            continue;
        }
        float hh = p.size / 2, hw = hh * aspect;
        float rad = p.rotation * kDegToRad;
        float cs = std::cos(rad), sn = std::sin(rad);
        // Corners run bottom-left, top-left, top-right, bottom-right with world y up. Texture v
        // grows downwards, so the bottom corners take v1.
        const Vec2 local[4] = {{-hw, -hh}, {-hw, hh}, {hw, hh}, {hw, -hh}};
        const float us[4] = {u0, u0, u1, u1};
        const float vs[4] = {v1, v0, v0, v1};
        for (int i = 0; i < 4; ++i) {
            // Rotation happens in world units before the matrix, so this path also handles turned
            // or unevenly scaled views.
            Vec2 w{p.position.x + local[i].x * cs - local[i].y * sn,
                   p.position.y + local[i].x * sn + local[i].y * cs};
            Vec3 px = m.TransformPoint({w.x, w.y, 0});
            SDL_Vertex v;
            v.position = {px.x, px.y};
            v.color = sc;
            v.tex_coord = {us[i], vs[i]};
            vertices.push_back(v);
        }
    }
    context.DrawQuads(texture.get(), vertices);
}

} // namespace engine
