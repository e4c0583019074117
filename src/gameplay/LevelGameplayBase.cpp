/*
 * Plays a level as a queue of callbacks. Init resets the scene and lets the level fill
 * listSession, so it has to come before InvokeSession, which raises OnEnd on an empty queue.
 * NextSession waits for the frame's end, runs the front entry, removes it and reports its number
 * to analytics.
 */
#include "src/gameplay/LevelGameplayBase.h"

#include <utility>

#include "engine/reflect/Reflector.h"
#include "src/core/GameManager.h"
#include "src/gameplay/GameplayBase.h"
#include "src/gameplay/ObjectHandmadeBase.h"
#include "src/gameplay/characters/CharacterAnimControl.h"
#include "src/services/AdsManager.h"
#include "src/services/GAManagerCustom.h"

void LevelGameplayBase::Reflect(engine::Reflector& r) {
    r.Field("gameplayObj", gameplayObj);
    r.Field("characterAnim", characterAnim);
    r.Field("handmadeObj", handmadeObj);
    r.Field("introPos", introPos);
    r.Field("endPos", endPos);
    r.Field("isStartAtLoadDone", isStartAtLoadDone);
}

void LevelGameplayBase::Init() {
    if (handmadeObj) handmadeObj->SetDefault();
    if (gameplayObj) gameplayObj->DeactiveAll();
    currentSession = 0;
    if (OnNextable) OnNextable(false);
    AddSession();
}

void LevelGameplayBase::AddSession(std::function<void()> session) { listSession.push_back(std::move(session)); }

void LevelGameplayBase::Setup() {
    if (handmadeObj) handmadeObj->SetNormal();
}

void LevelGameplayBase::InvokeSession() { StartRoutine(NextSession()); }

engine::Routine LevelGameplayBase::NextSession() {
    // After the frame's input and tweens, so a session never starts half-way through a frame.
    co_await engine::WaitForEndOfFrame{};
    if (listSession.empty()) {
        if (OnEnd) OnEnd();
        co_return;
    }
    // A copy runs: the session may queue further sessions and so move the list's storage.
    std::function<void()> session = listSession.front();
    if (session) session();
    // Removed after the run, so entries the session appended stay behind it; the check covers a
    // session that emptied the list itself.
    if (!listSession.empty()) listSession.erase(listSession.begin());
    GameManager* game = GameManager::Instance();
    if (GAManagerCustom* analytics = GAManagerCustom::Instance())
        analytics->TrackSession(game ? game->CurrentLevel() : 0, currentSession);
    // The first session reports 0 and ends without an interstitial; the second reports 1 and asks
    // for one.
    if (currentSession == 0) {
        currentSession = 1;
        co_return;
    }
    if (Zav::AdMediation::AdsManager* ads = Zav::AdMediation::AdsManager::Instance()) ads->ShowInterstitial();
    ++currentSession;
}
