#pragma once

namespace engine {

// The one SDL_mixer output everything audio shares. Clips are decoded into PCM at the mixer format
// below whatever device is open, so decoded clips stay playable when the device changes.
// Decoding needs an open mixer: without a playback device it opens one on SDL's "dummy" driver,
// which plays nothing, so tests and headless runs can still decode clips and know their length.
class MixerDevice {
public:
    // 16-bit signed samples in native byte order, interleaved stereo.
    static constexpr int kSampleRate = 44100;  // frames per second
    static constexpr int kChannels = 2;
    static constexpr int kBytesPerFrame = kChannels * 2;

    // Opens a real playback device (replacing a decoding-only one); false when none opens, with
    // SDL_GetError() saying why.
    static bool OpenPlayback();
    // Closes the playback device opened by OpenPlayback; later decoding falls back to the dummy driver.
    static void ClosePlayback();
    // True when a mixer is open for decoding (opening the dummy one if needed); false with a log line.
    static bool EnsureDecoding();
    static bool IsPlaybackOpen();
};

}  // namespace engine
