/*
 * Registers the audio types with the engine; both clip extensions share one loader, since
 * AudioClip::Decode takes WAV and OGG bytes alike.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resource/AssetLoaders.h"

namespace engine {
namespace {

// Adapts Decode to a loader that returns the base Asset type; null from a failed decode passes
// through.
std::shared_ptr<Asset> LoadClip(const std::vector<uint8_t>& bytes, const std::string& origin) {
    return AudioClip::Decode(bytes, origin);
}

}  // namespace

void RegisterAudioTypes() {
    TypeRegistry::RegisterComponent<AudioSource>();
    TypeRegistry::RegisterAsset<AudioMixer>();
    // Extensions without the dot, as the resource store names files: <path>.<extension>.
    RegisterAssetLoader(AudioClip::kTypeName, "ogg", &LoadClip);
    RegisterAssetLoader(AudioClip::kTypeName, "wav", &LoadClip);
}

}  // namespace engine
