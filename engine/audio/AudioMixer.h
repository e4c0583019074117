#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/resource/Asset.h"

namespace engine {

// One group of a mixer: sources routed to it play at their own volume times its gain, times the gains
// of its parents.
struct AudioMixerGroup {
    std::string name;
    // Name of the parent group; empty for a top-level group.
    std::string parent;
    // Name under which SetFloat and GetFloat reach this group's volume; empty when not exposed.
    std::string volumeParameter;
    // Decibels, -80 (silence) to +20.
    float volume = 0;

    void Reflect(Reflector& r);
};

// A configuration asset listing mixer groups ("Master", "Sound", "Music", ...). Volumes are in
// decibels: 0 dB leaves a level unchanged, -80 dB is silence, +20 dB is the loudest.
class AudioMixer : public Asset {
public:
    static constexpr const char* kTypeName = "AudioMixer";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(Reflector& r) override;

    static constexpr float kMinDecibels = -80;
    static constexpr float kMaxDecibels = 20;
    // 10^(dB/20) after clamping; 0 at -80 dB.
    static float DecibelsToLinear(float decibels);
    // 20 log10(v), with v below 0.0001 giving -80 dB.
    static float LinearToDecibels(float linear);

    // Sets an exposed volume parameter in decibels (clamped); false for an unknown name.
    bool SetFloat(std::string_view parameter, float decibels);
    // Reads an exposed volume parameter in decibels; false (out untouched) for an unknown name.
    bool GetFloat(std::string_view parameter, float& decibels) const;

    // Null for an unknown group.
    const AudioMixerGroup* FindGroup(std::string_view name) const;
    // Linear gain of a group and its parents; 1 for an unknown group.
    float GroupGain(std::string_view name) const;

    void AddGroup(AudioMixerGroup group) { groups_.push_back(std::move(group)); }
    const std::vector<AudioMixerGroup>& Groups() const { return groups_; }

private:
    std::vector<AudioMixerGroup> groups_;
};

}  // namespace engine
