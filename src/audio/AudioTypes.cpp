/*
 * Enrols the game's audio components with the engine's type registry in one call; each class is
 * named separately, so a new audio component needs its own line here.
 */
#include "src/audio/AudioTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "src/audio/AudioPlayer.h"
#include "src/audio/GameplayMusic.h"
#include "src/audio/HomeMusic.h"
#include "src/audio/MenuMusic.h"
#include "src/audio/MusicPlayer.h"
#include "src/audio/SoundPlayer.h"

void RegisterAudioTypes() {
    using engine::TypeRegistry;
    TypeRegistry::RegisterComponent<AudioPlayer>();
    TypeRegistry::RegisterComponent<SoundPlayer>();
    TypeRegistry::RegisterComponent<MusicPlayer>();
    TypeRegistry::RegisterComponent<HomeMusic>();
    TypeRegistry::RegisterComponent<MenuMusic>();
    TypeRegistry::RegisterComponent<GameplayMusic>();
}
