/*
 * Checks that sound files load into clips of the right length and that broken ones give null and a
 * log line. The loading tests write files under resources/ in a temporary asset tree, then load
 * them through Resources by path without the extension. The last test builds clips straight from
 * samples and needs neither files nor the fixture.
 */
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/MixerDevice.h"
#include "engine/core/Log.h"
#include "engine/resource/Resources.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/engine/resource/TempAssetTree.h"

namespace engine {
namespace {

class AudioClipLoadTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterAudioTypes(); }

    test::TempAssetTree tree;
};

struct WavCase {
    int rate;
    int channels;
    int frames;
};

TEST_F(AudioClipLoadTest, WavClipsKnowTheirLengthWhateverTheirRateAndChannels) {
    // Length is frames over rate, so these last 1, about 0.25, 0.25 and 1.5 seconds; channels must
    // not enter into it.
    const WavCase cases[] = {{44100, 2, 44100}, {22050, 1, 5512}, {48000, 2, 12000}, {8000, 1, 12000}};
    for (const WavCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << c.channels << " channels, " << c.frames << " frames");
        // Rate and channels make each path different, so no case can be handed the clip of an
        // earlier one.
        std::string path = "Sounds/Wav" + std::to_string(c.rate) + "x" + std::to_string(c.channels);
        tree.Write("resources/" + path + ".wav", test::SilentWav(c.rate, c.channels, c.frames));
        auto clip = Resources::Load<AudioClip>(path);
        ASSERT_TRUE(clip);
        // Resampling may round the end by a frame or so of the file's rate.
        EXPECT_NEAR(clip->Length(), float(c.frames) / c.rate, 2.f / c.rate);
        EXPECT_EQ(clip->Samples().size() % MixerDevice::kChannels, 0u) << "decoded at the mixer's channel count";
    }
}

TEST_F(AudioClipLoadTest, OggClipsDecodeAndKnowTheirLength) {
    // tests/data/audio/Beep.ogg: 0.5 s of a 660 Hz tone, mono, 22050 Hz, made with
    // sox -n -r 22050 -c 1 -C 0 Beep.ogg synth 0.5 sine 660 fade 0.01 0.5 0.05 vol 0.5
    std::ifstream file(test::AudioTestData("Beep.ogg"), std::ios::binary);
    ASSERT_TRUE(file) << test::AudioTestData("Beep.ogg");
    tree.Write("resources/Sounds/Beep.ogg",
               std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));

    auto clip = Resources::Load<AudioClip>("Sounds/Beep");
    ASSERT_TRUE(clip);
    // The tolerance of 0.005 s is about 110 frames at 22050 Hz.
    EXPECT_NEAR(clip->Length(), 0.5f, 0.005f);
    // A tone at half volume peaks near 16000 in 16-bit samples, so 1000 is easily passed by the
    // tone but not by near silence.
    auto loud =
        std::find_if(clip->Samples().begin(), clip->Samples().end(), [](int16_t s) { return std::abs(s) > 1000; });
    EXPECT_NE(loud, clip->Samples().end()) << "the tone decoded, not silence";
    // Compares pointers, so a second decode with equal samples would fail here.
    EXPECT_EQ(Resources::Load<AudioClip>("Sounds/Beep"), clip) << "cached";
}

TEST_F(AudioClipLoadTest, BrokenSoundFilesGiveNullAndALogLineNamingTheFile) {
    // A plain PCM WAV header takes 44 bytes, so 30 bytes end inside it.
    std::string truncated = test::SilentWav(22050, 1, 100).substr(0, 30);
    // Covers no bytes at all, text in place of sound, a file cut short, and a correct Ogg
    // signature followed by junk.
    const std::pair<std::string, std::string> files[] = {
        {"Sounds/Empty.wav", ""},
        {"Sounds/Text.ogg", "this is not a sound"},
        {"Sounds/Truncated.wav", truncated},
        {"Sounds/FakeOgg.ogg", "OggS" + std::string(60, '\x01')},
    };
    for (const auto& [file, bytes] : files) {
        SCOPED_TRACE(file);
        tree.Write("resources/" + file, bytes);
        std::vector<std::string> logged;
        // Capture is on only around the load and ends before logged goes out of scope, as the log
        // is given a pointer to it.
        Log::SetCapture(&logged);
        // The path drops the extension, as in Sounds/Empty, yet the log line must contain
        // Sounds/Empty.wav.
        EXPECT_FALSE(Resources::Load<AudioClip>(file.substr(0, file.find('.'))));
        Log::SetCapture(nullptr);
        EXPECT_THAT(logged, testing::Contains(testing::HasSubstr(file)));
    }
}

TEST(AudioClipSamplesTest, ClipsMadeInCodeDropAnUnpairedSampleAndTimeByFrames) {
    // 44101 samples at two to a frame leave one over; dropping it gives 44100 samples, or 22050
    // frames.
    auto clip = AudioClip::FromSamples(std::vector<int16_t>(2 * 22050 + 1));
    EXPECT_EQ(clip->Samples().size(), 2u * 22050);
    EXPECT_FLOAT_EQ(clip->Length(), 22050.f / MixerDevice::kSampleRate);
    // An empty list still gives a clip, not null, with a length of 0.
    EXPECT_EQ(AudioClip::FromSamples({})->Length(), 0.f);
}

}  // namespace
}  // namespace engine
