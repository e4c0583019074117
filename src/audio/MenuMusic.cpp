/*
 * Leaves track choice and chaining to the shared music player, if there is one.
 */
#include "src/audio/MenuMusic.h"

#include "src/audio/AudioPlayer.h"
#include "src/audio/MusicPlayer.h"

void MenuMusic::Start() {
    if (MusicPlayer* music = AudioPlayer::MusicGlobalI()) music->PlayBgMusic();
}
