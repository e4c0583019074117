/*
 * Keeps mixer groups in a flat list and turns their decibel volumes into the linear gain a source
 * is multiplied by. Groups refer to their parents by name, so a chain is looked up on each
 * GroupGain call rather than stored. SetFloat changes a group's stored volume, and the next
 * GroupGain call picks it up.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/Reflector.h"

namespace engine {
namespace {

// The group whose key field equals value (const or not, as groups is); null for none or an empty value.
template <class Groups>
auto FindBy(Groups& groups, std::string AudioMixerGroup::*key, std::string_view value) -> decltype(groups.data()) {
    // Groups that expose no parameter have an empty key, which an empty value would otherwise
    // match.
    if (value.empty()) return nullptr;
    auto it = std::find_if(groups.begin(), groups.end(), [&](const AudioMixerGroup& g) { return g.*key == value; });
    return it == groups.end() ? nullptr : &*it;
}

}  // namespace

void AudioMixerGroup::Reflect(Reflector& r) {
    r.Field("name", name, FieldFlags::Required);
    r.Field("parent", parent);
    r.Field("volumeParameter", volumeParameter);
    r.Field("volume", volume);
}

void AudioMixer::Reflect(Reflector& r) { r.Field("groups", groups_); }

float AudioMixer::DecibelsToLinear(float decibels) {
    float clamped = std::clamp(decibels, kMinDecibels, kMaxDecibels);
    // 10^(-80/20) is 0.0001, not 0, so silence needs its own case.
    if (clamped <= kMinDecibels) return 0;
    return std::pow(10.f, clamped / 20.f);
}

float AudioMixer::LinearToDecibels(float linear) {
    constexpr float kSilentLevel = 0.0001f;  // -80 dB
    return 20.f * std::log10(std::max(linear, kSilentLevel));
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    AudioMixerGroup* group = FindBy(groups_, &AudioMixerGroup::volumeParameter, parameter);
    if (!group) return false;
    // std::clamp would let NaN through, because its comparisons are all false.
    group->volume = std::isnan(decibels) ? kMinDecibels : std::clamp(decibels, kMinDecibels, kMaxDecibels);
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
    const AudioMixerGroup* group = FindBy(groups_, &AudioMixerGroup::volumeParameter, parameter);
    if (!group) return false;
    decibels = group->volume;
    return true;
}

const AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
    return FindBy(groups_, &AudioMixerGroup::name, name);
}

float AudioMixer::GroupGain(std::string_view name) const {
    float gain = 1;
    const AudioMixerGroup* group = FindGroup(name);
    // At most one step per group, so a parent cycle in bad data cannot loop forever.
    for (size_t step = 0; group && step < groups_.size(); ++step) {
        // A group at -20 dB under a parent at +20 dB gives 0.1 x 10 = 1. A parent name that
        // matches no group ends the walk with the gain so far.
        gain *= DecibelsToLinear(group->volume);
        if (group->parent.empty()) break;
        group = FindGroup(group->parent);
    }
    return gain;
}

}  // namespace engine
