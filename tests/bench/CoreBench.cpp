// Frame cost of the core runtime: idle components and heap traffic in a steady frame.
#include "bench/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

// Overrides no callback, so it costs only what the engine spends on a component with nothing to
// do.
class Idle : public hr::Component {};

// A component that keeps the scheduler and the sequence runner busy every frame.
class Busy : public hr::Component {
public:
    int ticks = 0;
    void onFirstFrame() override {
        callRepeating("Tick", 0, 0.1f, [this] { ++ticks; });
        startSequence(loop());
    }
    void onFrame() override { ++ticks; }

private:
    hr::Sequence loop() {
        // Never returns: the co_awaits hand control back to the engine, and without them the loop
        // would hang the frame.
        for (;;) {
            co_await hr::waitSeconds(0.05);
            ++ticks;
            co_await hr::waitFrame();
        }
    }
};

struct IdleWorld {
    explicit IdleWorld(int components) {
        engine.time().setFixedDeltaTime(1.0f / 60.0f);
        hr::Scene& scene = engine.scenes().createEmpty("Bench");
        for (int i = 0; i < components; ++i) scene.createRoot("Idle").addComponent<Idle>();
        scene.createRoot("Busy").addComponent<Busy>();
        // Gets first-frame callbacks and the start of the sequence out of the way before anything
        // is measured.
        engine.runFrames(10);
    }
    hr::Engine engine;
};

void BM_Frame1000Idle(benchmark::State& state) {
    IdleWorld world(1000);
    for (auto _ : state) world.engine.frame(1.0f / 60.0f);
}
BENCHMARK(BM_Frame1000Idle);

double measureFrameMicroseconds(IdleWorld& world, int frames) {
    const auto start = std::chrono::steady_clock::now();
    world.engine.runFrames(frames);
    const std::chrono::duration<double, std::micro> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / frames;
}

double measureAllocationsPerFrame(IdleWorld& world, int frames) {
    const auto before = hr::bench::allocationCount();
    world.engine.runFrames(frames);
    // The counter covers the whole process, so only the difference counts: 4000 new allocations
    // over 2000 frames give 2 per frame.
    return static_cast<double>(hr::bench::allocationCount() - before) / frames;
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    IdleWorld world(1000);
    // Timing goes first, so the allocation count that follows sees a world already 20000 frames
    // old, in which growth from starting up no longer shows.
    const double frameUs = measureFrameMicroseconds(world, 20000);
    const double allocations = measureAllocationsPerFrame(world, 2000);
    hr::bench::printFigure("frame_1000_idle_us", frameUs, "us");
    hr::bench::printFigure("frame_allocations", allocations, "allocations");
    return 0;
}
