/*
 * Plays clips for the whole game through one service object that is built on first use. The static
 * accessors run Setup when their part is missing; the public play and stop methods pick a channel
 * and share one private path. Play takes an idle player from the pool, puts it on the channel's
 * current list and, for a one-shot, starts a routine that waits for the clip's length. Whether a
 * play ends by itself or is stopped, StopPlayer resets the player and returns it to the pool,
 * while the caller takes it off the current list.
 */
#include "src/audio/AudioPlayer.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/World.h"
#include "src/audio/MusicPlayer.h"
#include "src/audio/SoundPlayer.h"
#include "src/common/DelayCallMaster.h"
#include "src/core/DDOL.h"
#include "src/core/LoadSceneManager.h"
#include "src/core/LoadSource.h"
#include "src/core/settings/GameSettings.h"

engine::Ref<AudioPlayer> AudioPlayer::instance;
engine::Ref<SoundPlayer> AudioPlayer::soundGlobalI;
engine::Ref<MusicPlayer> AudioPlayer::musicGlobalI;
bool AudioPlayer::isMuteSound = false;
bool AudioPlayer::isMuteMusic = false;

namespace {

constexpr const char* kTemplatePath = "Audio player";
// Linear level of a muted channel: -60 dB.
constexpr float kMuteVolume = 0.001f;

engine::ListenerToken beforeExitSceneToken;

// Without the template a bare object stands in; it has no children, so ChildOrSelf and PartOn then
// put all the parts on that one object.
engine::GameObject* CreateServiceObject(engine::Transform* parent) {
    if (auto prefab = LoadSource::LoadPrefab(kTemplatePath)) return engine::Instantiate(*prefab, parent);
    engine::Log::Error("The audio template '{}' is missing; the game plays without sound", kTemplatePath);
    return parent->GetGameObject()->GetWorld()->CreateGameObject(kTemplatePath, parent);
}

// The given child of the service, or the service itself when the template lacks it.
engine::GameObject* ChildOrSelf(engine::GameObject* service, size_t index) {
    const auto& children = service->Children();
    return index < children.size() ? children[index].get() : service;
}

// A missing part is added without clips, so a broken template costs the sound, not the game.
template <class T>
T* PartOn(engine::GameObject* object) {
    if (T* part = object->GetComponent<T>()) return part;
    engine::Log::Warning("'{}' has no {}; one without clips plays nothing", object->Path(), T::kTypeName);
    return object->AddComponent<T>();
}

}  // namespace

void AudioPlayer::Reflect(engine::Reflector& r) {
    r.Field("audioMixer", audioMixer, engine::FieldFlags::Required);
    r.Field("audioMixerGroups", audioMixerGroups, engine::FieldFlags::Required);
}

AudioPlayer* AudioPlayer::Instance() {
    if (!instance) Setup();
    return instance.Get();
}

SoundPlayer* AudioPlayer::SoundGlobalI() {
    if (!soundGlobalI) Setup();
    return soundGlobalI.Get();
}

MusicPlayer* AudioPlayer::MusicGlobalI() {
    if (!musicGlobalI) Setup();
    return musicGlobalI.Get();
}

// Keeps a live service and only finds its parts again, so losing just the sound or music part does
// not build a second service. If there is no persistent root the references stay empty and the
// accessors return null. They are assigned before the settings are applied, so a call back into an
// accessor from there finds them filled.
void AudioPlayer::Setup() {
    if (!instance) {
        Zav::Common::DDOL* root = Zav::Common::DDOL::Instance();
        if (!root) return;
        engine::GameObject* service = CreateServiceObject(root->GetTransform());
        if (!service) return;
        instance = PartOn<AudioPlayer>(service);
    }
    engine::GameObject* service = instance->GetGameObject();
    soundGlobalI = PartOn<SoundPlayer>(ChildOrSelf(service, 0));
    musicGlobalI = PartOn<MusicPlayer>(ChildOrSelf(service, 1));
    // One subscription however often the service is made again: the handler finds the current one.
    LoadSceneManager::BeforeExitScene().RemoveListener(beforeExitSceneToken);
    beforeExitSceneToken = LoadSceneManager::BeforeExitScene().AddListener(&AudioPlayer::OnBeforeExitScene);
    // The grown-ups' music and sound switches hold from the first note of a run.
    GameSettings::ApplyAudio();
}

void AudioPlayer::OnBeforeExitScene() {
    // Reads the reference directly, so leaving a scene does not create the service. Only music is
    // stopped; sound effects play on.
    if (AudioPlayer* player = instance.Get()) player->StopMusicList();
}

void AudioPlayer::PlaySound(std::shared_ptr<engine::AudioClip> audioClip, bool loop, bool stopAllSound,
                            std::function<void()> onDone, bool ignoreIfPlaying) {
    Play(kSoundChannel, std::move(audioClip), loop, stopAllSound, std::move(onDone), ignoreIfPlaying);
}

void AudioPlayer::PlayMusic(std::shared_ptr<engine::AudioClip> audioClip, bool loop, bool stopAllMusic,
                            std::function<void()> onDone, bool ignoreIfPlaying) {
    Play(kMusicChannel, std::move(audioClip), loop, stopAllMusic, std::move(onDone), ignoreIfPlaying);
}

void AudioPlayer::StopSound(std::string_view name) { StopByName(kSoundChannel, name); }

void AudioPlayer::StopSound(const std::shared_ptr<engine::AudioClip>& aud) {
    // Matching is by name, not by pointer: another clip with the same file name in a different
    // folder is stopped as well.
    if (aud) StopByName(kSoundChannel, Audio::ClipName(aud.get()));
}

void AudioPlayer::StopMusic(std::string_view name) { StopByName(kMusicChannel, name); }

void AudioPlayer::StopSoundList() { StopList(kSoundChannel); }

void AudioPlayer::StopMusicList() { StopList(kMusicChannel); }

void AudioPlayer::ChangeSoundVol(float value) { SetVolume(kSoundChannel, "SoundVol", value); }

void AudioPlayer::ChangeMusicVol(float value) { SetVolume(kMusicChannel, "MusicVol", value); }

// Only the level drops. Play does not look at the flag, so clips started while muted still run and
// one-shots still call onDone.
void AudioPlayer::MuteSound() {
    isMuteSound = true;
    ChangeSoundVol(kMuteVolume);
}

void AudioPlayer::MuteMusic() {
    isMuteMusic = true;
    ChangeMusicVol(kMuteVolume);
}

void AudioPlayer::UnMuteSound() { isMuteSound = false; }

void AudioPlayer::UnMuteMusic() { isMuteMusic = false; }

std::vector<std::shared_ptr<Audio>>& AudioPlayer::CurrentList(Channel channel) {
    return channel == kSoundChannel ? listCurrentSound : listCurrentMusic;
}

std::shared_ptr<Audio> AudioPlayer::TakePlayer(Channel channel) {
    if (listAvailableAud.empty()) {
        auto source = std::make_unique<engine::AudioSource>();
        // Set before the source joins the object, so it does not start by itself on being added.
        source->SetPlayOnAwake(false);
        auto player = std::make_shared<Audio>();
        player->SetSource(static_cast<engine::AudioSource*>(GetGameObject()->AddComponent(std::move(source))));
        listAvailableAud.push_back(std::move(player));
    }
    std::shared_ptr<Audio> player = std::move(listAvailableAud.front());
    listAvailableAud.erase(listAvailableAud.begin());
    // The output is set on each take because StopPlayer clears it and the same player may serve
    // the other channel next. A channel without a group gets a default output.
    player->Source()->SetOutput(channel < audioMixerGroups.size() ? audioMixerGroups[channel] : engine::AudioOutput{});
    return player;
}

void AudioPlayer::Play(Channel channel, std::shared_ptr<engine::AudioClip> clip, bool loop, bool stopAll,
                       std::function<void()> onDone, bool ignoreIfPlaying) {
    if (!clip) {
        engine::Log::Warning("The audio player was given no clip to play");
        return;
    }
    // Taken before anything is stopped, so the new play never reuses a source that this call is
    // about to silence. If "ting" is sounding and the pool is empty, playing it again adds a
    // second source and then returns the first to the pool.
    std::shared_ptr<Audio> player = TakePlayer(channel);
    engine::AudioSource* source = player->Source();
    source->SetClip(clip);
    if (stopAll) StopList(channel);
    // With ignoreIfPlaying set, the earlier play goes on and the new one sounds over it; the new
    // one is not skipped.
    if (!ignoreIfPlaying) StopByName(channel, Audio::ClipName(clip.get()));
    // Joins the list only after the stops above, which would otherwise match this player's own
    // clip and stop it.
    CurrentList(channel).push_back(player);

    source->SetLoop(loop);
    if (source->IsPlaying()) source->Stop();
    source->Play();
    // A loop has no end to wait for, so no routine is started and onDone is dropped.
    if (loop) return;
    auto onEnd = [this, channel, player, onDone = std::move(onDone)] {
        // Forget the routine first: it is the one running, and returning the player must not stop it.
        player->SetCorou({});
        std::erase(CurrentList(channel), player);
        StopPlayer(player);
        // Called last, when the player is already back in the pool, so the callback can start
        // another clip at once.
        if (onDone) onDone();
    };
    player->SetCorou(StartRoutine(Zav::Common::DelayCallMaster::WaitAndDoIE(clip->Length(), std::move(onEnd))));
}

void AudioPlayer::StopByName(Channel channel, std::string_view name) {
    // A copy: the name may belong to a clip that stopping lets go of.
    const std::string target(name);
    // StopPlayer may run inside the filter because it adds to the idle list and leaves this one
    // alone. The name has to be compared first, since stopping clears the clip and with it the
    // name.
    std::erase_if(CurrentList(channel), [this, &target](const std::shared_ptr<Audio>& player) {
        if (player->NameClip() != target) return false;
        StopPlayer(player);
        return true;
    });
}

void AudioPlayer::StopList(Channel channel) {
    auto& list = CurrentList(channel);
    // Each player is stopped before the list is cleared; clearing alone would leave the sources
    // sounding with no way to stop them by name.
    for (const std::shared_ptr<Audio>& player : list) StopPlayer(player);
    list.clear();
}

// Does not touch the current lists: the caller must remove the player there, or it would count as
// playing and idle at once and could be handed out while still listed.
void AudioPlayer::StopPlayer(const std::shared_ptr<Audio>& player) {
    engine::AudioSource* source = player->Source();
    source->Stop();
    source->SetClip(nullptr);
    source->SetOutput({});
    if (player->Corou()) StopRoutine(player->Corou());
    player->SetCorou({});
    listAvailableAud.push_back(player);
}

void AudioPlayer::SetVolume(Channel channel, const char* parameter, float value) {
    engine::AudioMixer* mixer = channel < audioMixer.size() ? audioMixer[channel].get() : nullptr;
    // Mixers work in decibels, so a linear 0.5 becomes about -6 dB. A missing mixer and a
    // parameter the mixer refuses both end in the warning below.
    if (mixer && mixer->SetFloat(parameter, engine::AudioMixer::LinearToDecibels(value))) return;
    engine::Log::Warning("The audio player has no mixer with '{}'; that volume stays as it is", parameter);
}
