/*
 * Checks AudioMixer's decibel conversions, its exposed parameters, the gain walk through parent
 * groups and loading from an asset. The two conversion tests call static functions directly. The
 * fixture builds a small tree, with Ambience under Music and both Music and Sound under Master;
 * its tests change levels by parameter name and read them back by parameter or as a product
 * through GroupGain. The last two tests build their own mixers, one with broken parent links and
 * one from JSON.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioTypes.h"
#include "engine/resource/Resources.h"
#include "tests/engine/resource/TempAssetTree.h"

namespace engine {
namespace {

// The clamping test further down reuses this pair with both numbers in decibels: linear then holds
// the value expected back.
struct DecibelCase {
    float decibels;
    float linear;
};

TEST(AudioMixerDecibelsTest, DecibelsConvertToLinearGainWithSilenceAtTheBottomAndClampedAtTheTop) {
    const DecibelCase cases[] = {
        {0, 1},   {-6.0206f, 0.5f}, {-20, 0.1f}, {-40, 0.01f}, {6.0206f, 2},
        {20, 10}, {35, 10},         {-80, 0},    {-120, 0},    {-79.9f, std::pow(10.f, -79.9f / 20)},
    };
    for (const DecibelCase& c : cases) {
        SCOPED_TRACE(c.decibels);
        // The tolerance scales with the expected value, so where silence is expected it is zero
        // and the result must be exactly 0. The -79.9 dB case, about 0.0001, shows that the cut to
        // silence comes only at -80.
        EXPECT_NEAR(AudioMixer::DecibelsToLinear(c.decibels), c.linear, c.linear * 1e-4f);
    }
}

TEST(AudioMixerDecibelsTest, LinearLevelsConvertToDecibelsWithZeroAtMinus80) {
    // Zero and negative levels have no logarithm, so they are expected at the -80 floor, the same
    // value that 0.0001 reaches by calculation.
    const DecibelCase cases[] = {{0, 1}, {-6.0206f, 0.5f}, {-60, 0.001f}, {-80, 0.0001f}, {-80, 0}, {-80, -1}};
    for (const DecibelCase& c : cases) {
        SCOPED_TRACE(c.linear);
        EXPECT_NEAR(AudioMixer::LinearToDecibels(c.linear), c.decibels, 1e-3f);
    }
}

class AudioMixerTest : public ::testing::Test {
protected:
    AudioMixerTest() {
        mixer.AddGroup({"Master", "", "MasterVol", 0});
        mixer.AddGroup({"Sound", "Master", "SoundVol", 0});
        mixer.AddGroup({"Music", "Master", "MusicVol", 0});
        // The empty parameter name leaves this group's level fixed at -6.0206 dB, a factor of 0.5.
        mixer.AddGroup({"Ambience", "Music", "", -6.0206f});
    }

    AudioMixer mixer;
};

TEST_F(AudioMixerTest, ExposedParametersSetAndGetClampedDecibels) {
    const DecibelCase cases[] = {{-12, -12}, {0, 0}, {25, 20}, {-200, -80}, {20, 20}};
    for (const DecibelCase& c : cases) {
        SCOPED_TRACE(c.decibels);
        ASSERT_TRUE(mixer.SetFloat("SoundVol", c.decibels));
        // Starts outside the -80 to 20 range, so a GetFloat that returned true without writing
        // would show up.
        float read = 1234;
        ASSERT_TRUE(mixer.GetFloat("SoundVol", read));
        EXPECT_FLOAT_EQ(read, c.linear) << "clamped value";
    }
    float untouched = 7;
    EXPECT_FALSE(mixer.SetFloat("NoSuchVol", -10));
    EXPECT_FALSE(mixer.SetFloat("", -10)) << "an unexposed group has no parameter";
    EXPECT_FALSE(mixer.GetFloat("NoSuchVol", untouched));
    EXPECT_FLOAT_EQ(untouched, 7);
    EXPECT_FALSE(mixer.GetFloat("Sound", untouched)) << "a group's name is not its parameter";
}

TEST_F(AudioMixerTest, GroupGainMultipliesTheGroupsOwnAndItsParentsGains) {
    mixer.SetFloat("MasterVol", -6.0206f);
    mixer.SetFloat("MusicVol", -20);
    EXPECT_NEAR(mixer.GroupGain("Master"), 0.5f, 1e-4f);
    EXPECT_NEAR(mixer.GroupGain("Sound"), 0.5f, 1e-4f);
    EXPECT_NEAR(mixer.GroupGain("Music"), 0.05f, 1e-5f);
    // Own level 0.5, times Music at -20 dB (0.1), times Master at 0.5, gives 0.025.
    EXPECT_NEAR(mixer.GroupGain("Ambience"), 0.025f, 1e-5f);
    EXPECT_FLOAT_EQ(mixer.GroupGain("Nowhere"), 1) << "unknown groups play unrouted";

    mixer.SetFloat("MasterVol", -80);
    EXPECT_EQ(mixer.GroupGain("Ambience"), 0) << "a silent parent silences its children";
}

TEST(AudioMixerBadDataTest, ParentCyclesAndMissingParentsEndTheWalk) {
    AudioMixer mixer;
    mixer.AddGroup({"A", "B", "AVol", -6.0206f});
    mixer.AddGroup({"B", "A", "BVol", -6.0206f});
    mixer.AddGroup({"C", "Missing", "CVol", -20});
    float cyclic = mixer.GroupGain("A");  // must return at all
    EXPECT_GT(cyclic, 0);
    // A's own gain of 0.5 is the upper bound; how often the walk goes round the cycle is left
    // open.
    EXPECT_LE(cyclic, 0.5f);
    EXPECT_NEAR(mixer.GroupGain("C"), 0.1f, 1e-5f);
}

TEST(AudioMixerAssetTest, MixersLoadFromConfigurationAssets) {
    RegisterAudioTypes();
    test::TempAssetTree tree;
    tree.Write("resources/Audio/Main.json", R"({
        "type": "AudioMixer",
        "groups": [
            {"name": "Master"},
            {"name": "Sound", "parent": "Master", "volumeParameter": "SoundVol", "volume": -10},
            {"name": "Music", "parent": "Master", "volumeParameter": "MusicVol"}
        ]
    })");
    auto mixer = Resources::Load<AudioMixer>("Audio/Main");
    ASSERT_TRUE(mixer);
    ASSERT_EQ(mixer->Groups().size(), 3u);
    float sound = 0;
    EXPECT_TRUE(mixer->GetFloat("SoundVol", sound));
    EXPECT_FLOAT_EQ(sound, -10);
    EXPECT_TRUE(mixer->SetFloat("MusicVol", -6.0206f));
    // Sees the level set through the first handle only if both loads return the same object.
    EXPECT_NEAR(Resources::Load<AudioMixer>("Audio/Main")->GroupGain("Music"), 0.5f, 1e-4f)
        << "every holder of the path shares one mixer";
}

}  // namespace
}  // namespace engine
