// A frame of busy audio: 64 sources, a looping clip on a quarter of them and short one-shots started
// and restarted every few frames on the rest, all routed through a nested mixer. Reports the time of
// a frame on the silent backend (timing, ends of clips, volumes) and the heap allocations a steady
// frame makes.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixerDevice.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"

namespace {

using namespace engine;

constexpr int kSources = 64;

std::shared_ptr<AudioClip> Clip(float seconds) {
    auto frames = static_cast<size_t>(seconds * MixerDevice::kSampleRate);
    return AudioClip::FromSamples(std::vector<int16_t>(frames * MixerDevice::kChannels));
}

// Plays its clip again every few frames, as taps and hits do, alternating with one-shots.
class Chatter : public Behaviour {
public:
    static constexpr const char* kTypeName = "Chatter";
    const char* TypeName() const override { return kTypeName; }
    std::shared_ptr<AudioClip> shot;
    int period = 7;

protected:
    void Update() override {
        if (++frame_ % period != 0) return;
        auto* source = GetComponent<AudioSource>();
        if ((frame_ / period) % 2 == 0) {
            source->Play();
        } else {
            source->PlayOneShot(shot, 0.5f);
        }
    }

private:
    int frame_ = 0;
};

void BM_AudioFrame(benchmark::State& state) {
    Engine engine;
    AudioSystem audio(true);
    engine.AddSystem(&audio);
    auto mixer = std::make_shared<AudioMixer>();
    mixer->AddGroup({"Master", "", "MasterVol", 0});
    mixer->AddGroup({"Sound", "Master", "SoundVol", -6});
    mixer->AddGroup({"Music", "Master", "MusicVol", -3});
    auto loop = Clip(2);
    auto tap = Clip(0.2f);
    for (int i = 0; i < kSources; ++i) {
        GameObject* go = engine.GetWorld().CreateGameObject("Speaker" + std::to_string(i));
        auto* source = go->AddComponent<AudioSource>();
        bool music = i % 4 == 0;
        source->SetOutput({mixer, music ? "Music" : "Sound"});
        source->SetLoop(music);
        source->SetClip(music ? loop : tap);
        if (music) {
            source->Play();
            continue;
        }
        auto* chatter = go->AddComponent<Chatter>();
        chatter->shot = tap;
        chatter->period = 5 + i % 7;
    }
    // Warm up: the voice table and the one-shot lists grow to their working size.
    for (int i = 0; i < 600; ++i) engine.Frame(1.f / 60.f);

    long long allocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        long long before = bench::Allocations();
        engine.Frame(1.f / 60.f);
        allocations += bench::Allocations() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(double(allocations) / double(frames));
    state.counters["voices"] = static_cast<double>(audio.Voices().PlayingCount());
}
BENCHMARK(BM_AudioFrame)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
