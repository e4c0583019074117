#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixerDevice.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace engine {
namespace {

// Opens the mixer on a chosen SDL audio driver for one test, whatever the environment names.
class AudioDriverOverride {
public:
    explicit AudioDriverOverride(const char* driver) {
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    }
    ~AudioDriverOverride() { SDL_ResetHint(SDL_HINT_AUDIODRIVER); }
    AudioDriverOverride(const AudioDriverOverride&) = delete;
    AudioDriverOverride& operator=(const AudioDriverOverride&) = delete;
};

TEST(AudioDeviceTest, VoicesPlayOnMixerChannelsThatGrowAsNeededAndFollowStopPauseAndGain) {
    AudioDriverOverride driver("dummy");
    AudioSystem audio(false);
    ASSERT_FALSE(audio.IsSilent()) << "the dummy driver counts as a device";
    ASSERT_TRUE(MixerDevice::IsPlaybackOpen());
    auto clip = test::SilentClip(2);
    AudioVoices& voices = audio.Voices();

    std::vector<AudioVoiceId> ids;
    for (int i = 0; i < 40; ++i) ids.push_back(voices.Play(clip, true, 0.5f));
    EXPECT_EQ(Mix_Playing(-1), 40) << "more voices than the first channels";
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2);

    voices.SetGain(ids[0], 4);
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME) << "boosts above 1 play at full volume";
    // SDL_mixer marks a pause with the tick count, so a pause within the first millisecond after
    // the audio starts would read as no pause at all.
    SDL_Delay(2);
    voices.SetPaused(ids[0], true);
    EXPECT_EQ(Mix_Paused(0), 1);
    voices.SetPaused(ids[0], false);
    EXPECT_EQ(Mix_Paused(0), 0);

    for (size_t i = 0; i < ids.size(); i += 2) voices.Stop(ids[i]);
    EXPECT_EQ(Mix_Playing(-1), 20);
    voices.Play(clip, false, 1);
    EXPECT_EQ(Mix_Playing(-1), 21) << "a freed channel is reused";
    voices.StopAll();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST(AudioDeviceTest, WithoutAnAudioDeviceTheSystemPlaysSilentlyAndSaysSoOnce) {
    AudioDriverOverride driver("no-such-driver");
    std::vector<std::string> logged;
    Log::SetCapture(&logged);
    AudioSystem audio(false);
    Log::SetCapture(nullptr);
    EXPECT_TRUE(audio.IsSilent());
    EXPECT_THAT(logged, testing::ElementsAre(testing::HasSubstr("playing silently")));
    EXPECT_FALSE(MixerDevice::IsPlaybackOpen());
}

TEST(AudioDeviceTest, ClipsDecodeAlikeWithThePlaybackDeviceOpenAndAfterItCloses) {
    std::string wav = test::SilentWav(22050, 1, 2205);
    const std::vector<uint8_t> bytes(wav.begin(), wav.end());
    std::shared_ptr<AudioClip> onDevice;
    {
        AudioDriverOverride driver("dummy");
        AudioSystem audio(false);
        ASSERT_TRUE(MixerDevice::IsPlaybackOpen());
        onDevice = AudioClip::Decode(bytes, "Short.wav");
        ASSERT_TRUE(onDevice);
        onDevice->Samples();  // effects decode when first played
    }
    EXPECT_FALSE(MixerDevice::IsPlaybackOpen());
    auto withoutDevice = AudioClip::Decode(bytes, "Short.wav");
    ASSERT_TRUE(onDevice && withoutDevice);
    EXPECT_NEAR(onDevice->Length(), 0.1f, 1e-3f);
    EXPECT_EQ(onDevice->Samples().size(), withoutDevice->Samples().size()) << "one format for every device";
}

// Music plays streaming from its file on the mixer's one music stream: it is never decoded whole, it
// loops or ends as asked, and a newer streamed voice takes the stream over from an older one.
TEST(AudioDeviceTest, LongClipsStreamFromTheirFileAndLoopOrEnd) {
    AudioDriverOverride driver("dummy");
    AudioSystem audio(false);
    ASSERT_TRUE(MixerDevice::IsPlaybackOpen());
    constexpr int kSeconds = 9;
    std::string wav = test::SilentWav(MixerDevice::kSampleRate, 2, kSeconds * MixerDevice::kSampleRate);
    auto track = AudioClip::Decode(std::vector<uint8_t>(wav.begin(), wav.end()), "Track.wav");
    ASSERT_TRUE(track);
    EXPECT_TRUE(track->Streamed());
    EXPECT_NEAR(track->Length(), kSeconds, 1e-3);
    EXPECT_TRUE(track->Samples().empty()) << "never decoded whole";
    AudioVoices& voices = audio.Voices();

    // Both start just before the end. The dummy driver plays at its own pace: the once-only voice shows
    // how long the end takes to come, and the looping one must still play well after that.
    auto playNearTheEnd = [&](bool loop) {
        AudioVoiceId id = voices.Play(track, loop, 0.5f);
        EXPECT_EQ(Mix_PlayingMusic(), 1);
        EXPECT_EQ(Mix_Playing(-1), 0) << "no mixer channel";
        EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
        EXPECT_EQ(Mix_SetMusicPosition(kSeconds - 0.05), 0) << Mix_GetError();
        return id;
    };
    AudioVoiceId once = playNearTheEnd(false);
    uint32_t start = SDL_GetTicks();
    while (Mix_PlayingMusic() && SDL_GetTicks() - start < 5000) SDL_Delay(10);
    uint32_t tookMs = SDL_GetTicks() - start;
    EXPECT_EQ(Mix_PlayingMusic(), 0) << "a voice that does not loop ends with its track";
    voices.Stop(once);

    AudioVoiceId looping = playNearTheEnd(true);
    SDL_Delay(2 * tookMs + 100);
    EXPECT_EQ(Mix_PlayingMusic(), 1) << "a looping voice starts its track again";
    voices.Stop(looping);
    EXPECT_EQ(Mix_PlayingMusic(), 0);

    AudioVoiceId older = voices.Play(track, true, 1);
    AudioVoiceId newer = voices.Play(track, true, 1);
    voices.Stop(older);
    EXPECT_EQ(Mix_PlayingMusic(), 1) << "the older voice no longer reaches the stream";
    voices.Stop(newer);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

}  // namespace
}  // namespace engine
