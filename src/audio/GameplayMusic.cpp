/*
 * Hands the play scene's music over to the shared music player, and stays silent without one.
 */
#include "src/audio/GameplayMusic.h"

#include "src/audio/AudioPlayer.h"
#include "src/audio/MusicPlayer.h"

void GameplayMusic::Start() {
    if (MusicPlayer* music = AudioPlayer::MusicGlobalI()) music->PlayBgMusic();
}
