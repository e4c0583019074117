#pragma once

namespace engine {

// Registers the audio source component, the mixer asset and the clip loaders (.ogg, .wav).
// Safe to call more than once.
void RegisterAudioTypes();

}  // namespace engine
