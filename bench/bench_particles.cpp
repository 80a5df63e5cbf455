#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/world/Camera.h"
#include "engine/world/WorldRenderer.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

namespace {

// A looping system that keeps about `count` particles alive: it emits count
// per second, each living one second.
engine::ParticleSystem* MakeSystem(int count) {
    engine::Engine::Reset();
    engine::Random::SetSeed(1);
    auto* ps = engine::GameObject::Create("Sparkle")->AddComponent<engine::ParticleSystem>();
    ps->looping = true;
    ps->maxParticles = count;
    ps->rateOverTime = static_cast<float>(count);
    ps->startLifetime = {1.0f, 1.0f};
    ps->startSpeed = {1, 4};
    ps->coneAngle = 120;
    ps->startSize = {0.1f, 0.3f};
    ps->angularVelocity = {-90, 90};
    ps->gravity = {0, -3};
    ps->colourOverLifetime = true;
    ps->startColourA = {1, 0.8f, 0.2f, 1};
    ps->startColourB = {1, 1, 1, 1};
    ps->sprite = engine::Sprite::FromPicture(engine::Picture(8, 8, engine::Rgba8::White()));
    ps->Play();
    for (int i = 0; i < 70; ++i) {
        ps->Simulate(1.0f / 60.0f); // fill up to the steady state
    }
    return ps;
}

// One frame's simulation of the live particles.
void BM_UpdateParticles(benchmark::State& state) {
    auto* ps = MakeSystem(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ps->Simulate(1.0f / 60.0f);
        benchmark::DoNotOptimize(ps->particles().data());
    }
    state.counters["particles"] = ps->particleCount();
    engine::Engine::Reset();
}
BENCHMARK(BM_UpdateParticles)->Arg(2000)->Unit(benchmark::kMillisecond);

// Simulation plus drawing into a 1280x720 software target through the camera.
void BM_UpdateAndDrawParticles(benchmark::State& state) {
    auto target = engine::Renderer::CreateSoftware(1280, 720);
    auto* ps = MakeSystem(static_cast<int>(state.range(0)));
    engine::GameObject::Create("Camera")->AddComponent<engine::Camera>()->orthographicSize = 5;
    for (auto _ : state) {
        ps->Simulate(1.0f / 60.0f);
        engine::WorldRenderer::Render(*target);
    }
    state.counters["particles"] = ps->particleCount();
    engine::Engine::Reset();
}
BENCHMARK(BM_UpdateAndDrawParticles)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
