#pragma once

#include <memory>
#include <string>

namespace engine {

class AudioMixer;
class Reflector;

// Where a source plays: a group of a mixer. Authored as {"mixer": "<resource path>", "group": "<name>"};
// without a mixer or a group the source plays unrouted, at its own volume.
struct AudioOutput {
    std::shared_ptr<AudioMixer> mixer;
    std::string group;

    void Reflect(Reflector& r);
    // Linear gain of the group and its parents; 1 when unrouted or when the mixer lacks the group.
    float Gain() const;
    // Routed to a group the mixer does not have.
    bool IsBroken() const;
};

}  // namespace engine
