// Tween manager costs: per running tween per frame, starting one from a warm pool, the size of the
// per-tween record and of the list entry a frame reads, and many tweens finishing in one frame.
#include <type_traits>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr float kFrame = 1.f / 60;

// Starts count float tweens, each on its own value, long enough to keep running.
void StartFloats(engine::Tweens& tweens, std::vector<float>& values, float duration) {
    for (float& v : values) {
        float* p = &v;
        tweens.To([p] { return *p; }, [p](float x) { *p = x; }, 1.f, duration);
    }
}

// The value running tweens of this type head for.
template <class T>
T EndValue() {
    if constexpr (std::is_same_v<T, engine::Color>)
        return engine::Color{1, 0.5f, 0.25f, 1};
    else
        return T(1);
}

// Steps count running tweens a frame per iteration; reports time per tween and allocations per frame.
void TimeRunningFrames(benchmark::State& state, engine::Tweens& tweens, int count) {
    tweens.Advance(engine::UpdateType::Normal, kFrame, kFrame);
    long long allocations = 0;
    for (auto _ : state) {
        long long before = bench::Allocations();
        tweens.Advance(engine::UpdateType::Normal, kFrame, kFrame);
        allocations += bench::Allocations() - before;
    }
    state.counters["ns_per_tween"] = benchmark::Counter(double(state.iterations()) * count,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = double(allocations) / double(state.iterations());
}

// Running number, vector and colour tweens (moves, scales, fades), each on its own value.
template <class T>
void BM_RunningTweens(benchmark::State& state) {
    const int count = int(state.range(0));
    engine::Tweens tweens;
    tweens.SetCapacity(count, 0);
    std::vector<T> values(size_t(count), T{});
    for (T& v : values) {
        T* p = &v;
        tweens.To([p] { return *p; }, [p](T x) { *p = x; }, EndValue<T>(), 1e6f);
    }
    TimeRunningFrames(state, tweens, count);
    benchmark::DoNotOptimize(values.data());
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["record_bytes"] = double(sizeof(engine::TweenRecord));
    // Everything the pool keeps per tween: records, accessors, lists and side blocks, over its capacity.
    state.counters["pool_bytes_per_tween"] = double(tweens.PoolBytes()) / double(tweens.Capacity());
    // A running tween's frame reads its record alone, whatever the type.
    state.counters["walk_bytes_per_tween"] = double(sizeof(engine::TweenRecord));
}
BENCHMARK(BM_RunningTweens<float>)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunningTweens<glm::vec2>)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunningTweens<glm::vec3>)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunningTweens<engine::Color>)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Running moves of scene objects, the game's usual tween: the same walk, then the transform's own setter.
void BM_RunningMoves(benchmark::State& state) {
    const int count = int(state.range(0));
    engine::World world;
    engine::Tweens tweens;
    tweens.SetCapacity(count, 0);
    for (int i = 0; i < count; ++i)
        engine::tween::MoveLocal(world.CreateGameObject("mover")->GetTransform(), {1, 2, 0}, 1e6f);
    TimeRunningFrames(state, tweens, count);
}
BENCHMARK(BM_RunningMoves)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_StartFromWarmPool(benchmark::State& state) {
    engine::Tweens tweens;
    tweens.SetCapacity(1000, 0);
    std::vector<float> values(1000, 0.f);
    // Warm the pool: every slot used once and freed.
    StartFloats(tweens, values, 0);
    tweens.Advance(engine::UpdateType::Normal, kFrame, kFrame);
    float value = 0;
    float* p = &value;
    long long allocations = 0;
    long long started = 0;
    for (auto _ : state) {
        long long before = bench::Allocations();
        engine::Tween t = tweens.To([p] { return *p; }, [p](float x) { *p = x; }, 1.f, 0);
        allocations += bench::Allocations() - before;
        benchmark::DoNotOptimize(t);
        if (++started % 1000 == 0) {
            state.PauseTiming();
            tweens.Advance(engine::UpdateType::Normal, kFrame, kFrame);
            state.ResumeTiming();
        }
    }
    state.counters["allocs_per_start"] = double(allocations) / double(state.iterations());
}
BENCHMARK(BM_StartFromWarmPool)->Unit(benchmark::kNanosecond);

void BM_HundredThousandFinishInOneFrame(benchmark::State& state) {
    constexpr int kCount = 100000;
    engine::Tweens tweens;
    tweens.SetCapacity(kCount, 0);
    std::vector<float> values(kCount, 0.f);
    long long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        StartFloats(tweens, values, 0.5f);
        tweens.Advance(engine::UpdateType::Normal, kFrame, kFrame);
        state.ResumeTiming();
        long long before = bench::Allocations();
        tweens.Advance(engine::UpdateType::Normal, 1, 1);
        allocations += bench::Allocations() - before;
    }
    benchmark::DoNotOptimize(values.data());
    state.counters["allocs_per_frame"] = double(allocations) / double(state.iterations());
}
BENCHMARK(BM_HundredThousandFinishInOneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
