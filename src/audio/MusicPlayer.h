#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Behaviour.h"

// The background music of the level-select menu and the play scene, on child 1 of the "Audio player"
// template: random tracks one after another for as long as nothing stops the music.
class MusicPlayer : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "MusicPlayer";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    // Plays a track picked uniformly at random (the same may come twice in a row) in place of any
    // music, and the next one when it ends.
    void PlayBgMusic();

    std::vector<std::shared_ptr<engine::AudioClip>> bgMusic;
};
