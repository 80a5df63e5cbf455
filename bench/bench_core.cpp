// Frame cost of the engine core: many updating components, many waiting routines.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

// Its Update is a single float addition, so with 10000 of them the measured frame is mostly the
// engine's cost of reaching each component.
class Spinner : public Component {
public:
    float angle = 0;

protected:
    void Update() override { angle += 1.0f; }
};

class Host : public Component {};

Routine<> Waiter() {
    for (;;) {
        // At the benchmark's step of 1/60 s, 1000 s is about 60000 frames, so nearly every
        // measured frame finds the routines still waiting; the endless loop keeps their number
        // constant.
        co_await WaitForSeconds{1000};
    }
}

void BM_FrameWithUpdatingComponents(benchmark::State& state) {
    // The library may call this function several times while it settles the iteration count, so
    // each call starts from a reset engine.
    Engine::Reset();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        GameObject::Create("Spinner")->AddComponent<Spinner>();
    }
    Engine::Frame(1.0 / 60); // Start runs once
    for (auto _ : state) {
        Engine::Frame(1.0 / 60);
    }
    state.SetLabel(std::to_string(count) + " components");
    Engine::Reset();
}
BENCHMARK(BM_FrameWithUpdatingComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithWaitingRoutines(benchmark::State& state) {
    Engine::Reset();
    const int count = static_cast<int>(state.range(0));
    auto* host = GameObject::Create("Host")->AddComponent<Host>();
    // One host owns all the routines, so the argument scales routines and not components.
    for (int i = 0; i < count; ++i) {
        host->StartRoutine(Waiter());
    }
    for (auto _ : state) {
        Engine::Frame(1.0 / 60);
    }
    state.SetLabel(std::to_string(count) + " routines");
    Engine::Reset();
}
BENCHMARK(BM_FrameWithWaitingRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
