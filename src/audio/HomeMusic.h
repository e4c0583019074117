#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Behaviour.h"

// Starts the home screen's own track, looping in place of any music, before its first frame.
class HomeMusic : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "HomeMusic";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    std::shared_ptr<engine::AudioClip> audioclip;

protected:
    void Start() override;
};
