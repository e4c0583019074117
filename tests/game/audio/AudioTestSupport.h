#pragma once

// The audio service on a headless run (silent backend, fixed 1/60 s frames), with helpers that make
// short clips in code and read what each channel plays.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/resource/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/audio/AudioPlayer.h"
#include "src/audio/AudioTypes.h"
#include "tests/game/GameTestSupport.h"

namespace audiotest {

// A silent clip of the given length (seconds), named as if loaded from "Test/<name>".
inline std::shared_ptr<engine::AudioClip> Clip(const std::string& name, float seconds = 0.5f) {
    auto clip = engine::AudioClip::FromSamples(std::vector<int16_t>(size_t(seconds * 44100) * 2));
    clip->SetPath("Test/" + name);
    return clip;
}

class AudioTest : public gametest::GameRuntimeTest {
protected:
    void SetUp() override {
        RegisterAudioTypes();
        GameRuntimeTest::SetUp();
    }

    // An audio player of its own, routed through the real mixers, without the catalogue's clips to decode.
    AudioPlayer* BarePlayer() {
        auto* bare = World().CreateGameObject("Bare audio player")->AddComponent<AudioPlayer>();
        auto sound = engine::Resources::Load<engine::AudioMixer>("Audio/Sound mixer");
        auto music = engine::Resources::Load<engine::AudioMixer>("Audio/Music mixer");
        bare->audioMixer = {sound, music};
        bare->audioMixerGroups = {{sound, "Sound"}, {music, "Music"}};
        return bare;
    }

    static std::vector<std::string> Names(const std::vector<std::shared_ptr<Audio>>& list) {
        std::vector<std::string> names;
        for (const auto& audio : list) names.emplace_back(audio->NameClip());
        return names;
    }

    // The pool: every audio source the service ever made.
    std::vector<engine::AudioSource*> Sources() const {
        std::vector<engine::AudioSource*> sources;
        player->GetGameObject()->GetComponents(sources);
        return sources;
    }

    std::vector<engine::AudioSource*> SoundingSources() const {
        std::vector<engine::AudioSource*> sounding;
        for (engine::AudioSource* source : Sources())
            if (source->IsPlaying()) sounding.push_back(source);
        return sounding;
    }

    AudioPlayer* player = nullptr;
};

}  // namespace audiotest
