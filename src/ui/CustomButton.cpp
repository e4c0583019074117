/*
 * Puts a listener list of its own between the engine button and the game code. Awake hooks OnClick
 * to the engine button's event once, and each click then plays the sound and walks listCalls
 * before the shared OnClickBtn. Listeners are known by ids from lastId_, which is what lets a
 * click follow them while the list changes.
 */
#include "src/ui/CustomButton.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/scene/GameObject.h"
#include "src/audio/AudioPlayer.h"
#include "src/audio/SoundPlayer.h"

std::function<void()> CustomButton::OnClickBtn;

void CustomButton::Reflect(engine::Reflector& r) { r.Field("btn", btn, engine::FieldFlags::Required); }

engine::ListenerToken CustomButton::AddListener(std::function<void()> call) {
    if (!call) return {};
    // Ids start at 1 and are not reused, so a removed listener's token cannot match a later one.
    // The member function overload draws from the same counter.
    engine::ListenerToken token{++lastId_};
    Listener listener;
    listener.id = token.id;
    listener.call = std::move(call);
    listCalls.push_back(std::move(listener));
    return token;
}

bool CustomButton::RemoveListener(engine::ListenerToken call) {
    return call && RemoveFirst([id = call.id](const Listener& l) { return l.id == id; });
}

bool CustomButton::RemoveFirst(const std::function<bool(const Listener&)>& equal) {
    // Just the first match goes: a method bound twice needs two removals.
    auto found = std::find_if(listCalls.begin(), listCalls.end(), equal);
    if (found == listCalls.end()) return false;
    listCalls.erase(found);
    return true;
}

void CustomButton::Awake() {
    engine::Button* button = btn.Get();
    if (!button) {
        engine::Log::Warning("CustomButton on {} has no button", GetGameObject()->Path());
        return;
    }
    button->OnClick().AddListener(this, &CustomButton::OnClick);
}

void CustomButton::OnDestroy() {
    if (engine::Button* button = btn.Get()) button->OnClick().RemoveListener(this, &CustomButton::OnClick);
}

void CustomButton::OnClick() {
    if (SoundPlayer* sound = AudioPlayer::SoundGlobalI()) sound->PlayBtnClickSound();
    // A listener may add or remove listeners: the click calls the ones listed when it began that are
    // still listed, each from its own copy, so the list may change under a running call.
    std::vector<uint64_t> ids;
    ids.reserve(listCalls.size());
    for (const Listener& listener : listCalls) ids.push_back(listener.id);
    for (uint64_t id : ids) {
        // Looking the id up again skips listeners removed during this click. With 1, 2 and 3
        // listed, if 1 removes 2 and adds 4, this click calls 1 and 3; 4 waits for the next click.
        auto listed = std::find_if(listCalls.begin(), listCalls.end(), [id](const Listener& l) { return l.id == id; });
        if (listed == listCalls.end()) continue;
        std::function<void()> call = listed->call;
        call();
    }
    // Calling a copy lets the handler replace or clear OnClickBtn while it runs.
    if (std::function<void()> onClickBtn = OnClickBtn) onClickBtn();
}
