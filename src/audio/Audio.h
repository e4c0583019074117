#pragma once

#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {
class AudioClip;
}

// One pooled player of the audio service: an audio source and the routine that reports the end of
// its one-shot clip.
class Audio {
public:
    engine::AudioSource* Source() const { return source_.Get(); }
    void SetSource(engine::AudioSource* source) { source_ = source; }
    // Empty while no one-shot end is awaited.
    engine::RoutineHandle Corou() const { return corou_; }
    void SetCorou(engine::RoutineHandle corou) { corou_ = corou; }

    // The name of the source's current clip; empty without one.
    std::string_view NameClip() const;
    // A clip's name: the file name of its resource path ("Audio/Sounds/ting" is "ting").
    static std::string_view ClipName(const engine::AudioClip* clip);

private:
    engine::Ref<engine::AudioSource> source_;
    engine::RoutineHandle corou_;
};
