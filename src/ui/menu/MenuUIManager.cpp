/*
 * Runs the island strip from creation to teardown. Awake counts the visit before Start reads the
 * count, which decides between the opening scroll and the remembered position; OnDestroy stores
 * that position for the next visit in a static. Scroll events refill nearIsland, and a repeating
 * routine draws from it to choose the character to animate.
 */
#include "src/ui/menu/MenuUIManager.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/reflect/Reflector.h"
#include "engine/scene/Transform.h"
#include "src/common/DelayCallMaster.h"
#include "src/common/TweenManager.h"
#include "src/core/LoadSceneManager.h"
#include "src/services/AdsManager.h"
#include "src/ui/CustomButton.h"
#include "src/ui/TutorialManager.h"
#include "src/ui/menu/LevelViewMenu.h"

int MenuUIManager::menuScreenTime = 0;
glm::vec2 MenuUIManager::lastPos{0};

void MenuUIManager::Reflect(engine::Reflector& r) {
    r.Field("homeBtn", homeBtn, engine::FieldFlags::Required);
    r.Field("scroll", scroll, engine::FieldFlags::Required);
    r.Field("content", content, engine::FieldFlags::Required);
    r.Field("levelViews", levelViews);
    r.Field("blockArea", blockArea);
}

void MenuUIManager::Awake() { ++menuScreenTime; }

void MenuUIManager::OnDestroy() {
    // The opening scroll may still be running when the menu is left, and its end callback captures
    // this.
    TweenManager::KillTween(scrollTween_);
    if (content) lastPos = content->AnchoredPosition();
}

void MenuUIManager::Start() {
    if (auto* ads = Zav::AdMediation::AdsManager::Instance()) ads->ShowBanner();
    if (Tutorial::TutorialManager* tutorial = Tutorial::TutorialManager::Instance()) tutorial->StopPointer();
    if (CustomButton* home = homeBtn.Get()) home->AddListener(this, &MenuUIManager::OnClickHome);
    SetupScene();
    if (blockArea) blockArea->SetActive(false);
    if (!content) return;
    // Awake has already counted this visit, so the first one reads 1 and goes on to the opening
    // scroll.
    if (menuScreenTime > 1) {
        content->SetAnchoredPosition(lastPos);
        return;
    }
    PlayFirstScroll();
}

void MenuUIManager::OnClickHome() {
    if (auto* ads = Zav::AdMediation::AdsManager::Instance()) ads->HideBanner();
    LoadSceneManager::LoadScene("HomeScreen");
}

void MenuUIManager::SetupScene() {
    for (size_t i = 0; i < levelViews.size(); ++i) {
        if (LevelViewMenu* view = levelViews[i].Get()) view->Setup(int(i));
    }
    if (engine::ScrollRect* strip = scroll.Get()) {
        // This clears listeners from elsewhere too, so other code has to subscribe to the strip
        // after Start.
        strip->OnValueChanged().RemoveAllListeners();
        strip->OnValueChanged().AddListener(this, &MenuUIManager::OnScroll);
    }
    StartRoutine(Zav::Common::DelayCallMaster::RepeatCall(kCharacterAnimRate, [this](int) { AnimNearCharacter(); }));
}

// The strip starts at one end and, after a short pause, runs across to the other while taps are blocked.
void MenuUIManager::PlayFirstScroll() {
    if (blockArea) blockArea->SetActive(true);
    auto* own = GetGameObject()->GetRectTransform();
    float ownWidth = own ? own->GetRect().width : 0;
    // Half of the overflow on each side: a strip 5000 wide on a screen 1800 wide gives d = 1600.
    // It then runs from -1600 to 1600, which is 3200 units or 3.2 seconds at 1000 per second.
    float d = (content->GetRect().width - ownWidth) * 0.5f;
    glm::vec2 position = content->AnchoredPosition();
    content->SetAnchoredPosition({-d, position.y});
    StartRoutine(Zav::Common::DelayCallMaster::WaitAndDoIE(kFirstScrollDelay, [this, d] {
        scrollTween_ = TweenManager::TweenMoveAnchorVelocityX(content.Get(), d, kFirstScrollVelocity);
        scrollTween_.OnComplete([this] {
            if (blockArea) blockArea->SetActive(false);
        });
    }));
}

void MenuUIManager::OnScroll(glm::vec2) {
    nearIsland.clear();
    for (size_t i = 0; i < levelViews.size(); ++i) {
        LevelViewMenu* view = levelViews[i].Get();
        // World x changes as the strip moves, so the scroll value itself is not needed. With a
        // limit of 12, an island at -11.5 counts and one at exactly 12 does not.
        if (view && std::abs(view->GetTransform()->Position().x) < kNearCentreX) nearIsland.push_back(int(i));
    }
}

int MenuUIManager::PickIsland() const {
    // The list stays empty until a scroll event finds an island near the centre; until then the
    // first island is the choice.
    if (nearIsland.empty()) return 0;
    // Relies on Range leaving out its upper bound: three near islands draw 0, 1 or 2.
    return nearIsland[size_t(engine::Random::Range(0, int(nearIsland.size())))];
}

void MenuUIManager::AnimNearCharacter() {
    size_t index = size_t(PickIsland());
    // PickIsland's fallback of 0 is out of range when there are no level views at all.
    if (index >= levelViews.size()) return;
    if (LevelViewMenu* view = levelViews[index].Get()) view->CharacterAnim();
}
