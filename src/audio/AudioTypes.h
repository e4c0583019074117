#pragma once

// Registers the audio service, the sound catalogue, the music player and the three music starters.
void RegisterAudioTypes();
