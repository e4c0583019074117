/*
 * Loads a speaker template from JSON in a temporary asset tree, instantiates it and compares both
 * of its sources with the data. The audio types are registered before anything loads, and the
 * audio system joins the engine before Instantiate, because the root source is expected to play as
 * soon as it exists. The child gives only a clip and a false playOnAwake, so its other values show
 * the defaults.
 */
#include <memory>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Engine.h"
#include "engine/resource/FaultSink.h"
#include "engine/resource/Resources.h"
#include "engine/resource/Template.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/engine/resource/TempAssetTree.h"

namespace engine {
namespace {

TEST(AudioSourceDataTest, TemplatesSetEveryFieldAndRoutedSourcesPlayOnAwake) {
    RegisterAudioTypes();
    test::TempAssetTree tree;
    // 2205 frames at 22050 per second make a mono clip of 0.1 seconds.
    tree.Write("resources/Sounds/Tap.wav", test::SilentWav(22050, 1, 2205));
    tree.Write("resources/Audio/Main.json", R"({"type": "AudioMixer", "groups": [
        {"name": "Master"}, {"name": "Sound", "parent": "Master", "volumeParameter": "SoundVol"}]})");
    tree.Write("resources/Prefabs/Speakers.json", R"({"type": "Template", "name": "Speakers",
        "components": [{"type": "AudioSource", "clip": "Sounds/Tap", "loop": true, "volume": 0.5,
                        "mixer": "Audio/Main", "group": "Sound"}],
        "children": [{"name": "Quiet", "components": [{"type": "AudioSource", "clip": "Sounds/Tap",
                                                       "playOnAwake": false}]}]})");
    Engine engine;
    AudioSystem audio(true);
    engine.AddSystem(&audio);
    // Created ahead of the load, so the emptiness check covers loading as well as instantiating.
    FaultCollector faults;
    auto speakers = Resources::Load<Template>("Prefabs/Speakers");
    ASSERT_TRUE(speakers);
    GameObject* root = Instantiate(*speakers);
    EXPECT_THAT(faults.Faults(), testing::IsEmpty());

    auto* routed = root->GetComponent<AudioSource>();
    ASSERT_TRUE(routed);
    // This compares handles, not samples: loading the path again has to give the clip the template
    // already resolved.
    EXPECT_EQ(routed->Clip(), Resources::Load<AudioClip>("Sounds/Tap"));
    EXPECT_TRUE(routed->Loop());
    EXPECT_FLOAT_EQ(routed->Volume(), 0.5f);
    EXPECT_EQ(routed->Output().mixer, Resources::Load<AudioMixer>("Audio/Main"));
    EXPECT_EQ(routed->Output().group, "Sound");
    // No engine frame has run yet, so playback must have begun during Instantiate itself.
    EXPECT_TRUE(routed->IsPlaying()) << "plays on awake by default";

    auto* quiet = root->GetTransform()->Find("Quiet")->GetGameObject()->GetComponent<AudioSource>();
    ASSERT_TRUE(quiet);
    EXPECT_FALSE(quiet->IsPlaying());
    EXPECT_FALSE(quiet->Loop());
    EXPECT_FLOAT_EQ(quiet->Volume(), 1);
}

}  // namespace
}  // namespace engine
