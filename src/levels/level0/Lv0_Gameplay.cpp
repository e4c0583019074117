#include "src/levels/level0/Lv0_Gameplay.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/ui/Image.h"
#include "src/core/save/LocalDataManager.h"
#include "src/gameplay/GameplayManager.h"
#include "src/gameplay/LevelGameplayBase.h"
#include "src/levels/level0/Lv0_House.h"
#include "src/levels/level0/Lv0_MinigameDialog.h"
#include "src/services/AdsManager.h"

namespace Level0 {

namespace {

// Door options are drawn small in the list and grow to the door's size while dragged.
constexpr float kDoorDragScale = 1.42f;

UserData::Level0* Record() {
    LocalDataManager* data = LocalDataManager::Instance();
    if (!data) engine::Log::Warning("Lv0_Gameplay: no save record; the choice is not kept");
    return data ? &data->userData.level0 : nullptr;
}

std::vector<engine::EventTrigger*> Raw(const std::vector<engine::Ref<engine::EventTrigger>>& options) {
    std::vector<engine::EventTrigger*> raw;
    for (const auto& option : options) raw.push_back(option.Get());
    return raw;
}

void SetActive(engine::GameObject* obj, bool active) {
    if (obj) obj->SetActive(active);
}

void SetActive(engine::Component* component, bool active) {
    if (component) component->GetGameObject()->SetActive(active);
}

using SpriteList = std::vector<std::shared_ptr<engine::Sprite>>;

const SpriteList& Sprites(const std::shared_ptr<Lv0_SourcesSO>& sources, SpriteList Lv0_SourcesSO::*list) {
    static const SpriteList none;
    return sources ? (*sources).*list : none;
}

}  // namespace

void Lv0_Gameplay::Reflect(engine::Reflector& r) {
    GameplayBase::Reflect(r);
    r.Field("doorFrame", doorFrame);
    r.Field("window0Frame", window0Frame);
    r.Field("decorFrame", decorFrame);
    r.Field("treeFrame", treeFrame);
    r.Field("treeDashedLine", treeDashedLine);
    r.Field("styleDoorList", styleDoorList);
    r.Field("styleDoorObjs", styleDoorObjs);
    r.Field("styleWindowList", styleWindowList);
    r.Field("styleWindowObjs", styleWindowObjs);
    r.Field("flowerList", flowerList);
    r.Field("flowerObjs", flowerObjs);
    r.Field("mushroomList", mushroomList);
    r.Field("mushroomObjs", mushroomObjs);
    r.Field("decorList", decorList);
    r.Field("decorObjs", decorObjs);
    r.Field("dialogMiniGames", dialogMiniGames);
    r.Field("sources", sources);
    r.Field("house", house);
}

void Lv0_Gameplay::Awake() { SetActive(treeDashedLine.Get(), false); }

void Lv0_Gameplay::Session1() {
    if (Zav::AdMediation::AdsManager* ads = Zav::AdMediation::AdsManager::Instance()) ads->ShowBanner();
    if (house) house->SetNormal();
    StyleSession(doorFrame.Get(), styleDoorList.Get(), styleDoorObjs, Sprites(sources, &Lv0_SourcesSO::doorSprites),
                 Sprites(sources, &Lv0_SourcesSO::doorFrameSprites), doorSet_, kDoorDragScale, [this](int k) {
                     if (UserData::Level0* record = Record()) record->doorStyle = k;
                     if (house) house->SetupDoorStyle(k, true);
                 });
}

void Lv0_Gameplay::Session2() {
    checkNext = false;
    if (!dialogMiniGames) {
        engine::Log::Warning("Lv0_Gameplay: no mini-game dialog; the screwing is skipped");
        return InvokeNextSession();
    }
    dialogMiniGames->StartMiniGame0([this] { InvokeNextSession(); });
}

void Lv0_Gameplay::Session3() {
    StyleSession(window0Frame.Get(), styleWindowList.Get(), styleWindowObjs,
                 Sprites(sources, &Lv0_SourcesSO::windowSprites), Sprites(sources, &Lv0_SourcesSO::windowFrameSprites),
                 windowSet_, 1, [this](int k) {
                     if (UserData::Level0* record = Record()) record->windowStyle = k;
                     if (house) house->SetupWindowStyle(k, true);
                 });
}

void Lv0_Gameplay::Session4() {
    checkNext = false;
    if (!dialogMiniGames) {
        engine::Log::Warning("Lv0_Gameplay: no mini-game dialog; the nailing is skipped");
        return InvokeNextSession();
    }
    dialogMiniGames->StartMiniGame1([this] { InvokeNextSession(); });
}

void Lv0_Gameplay::Session5() {
    SetActive(flowerList.Get(), false);
    if (UserData::Level0* record = Record()) record->mushrooms.clear();
    GardenSession(mushroomList.Get(), mushroomObjs, Sprites(sources, &Lv0_SourcesSO::mushroomSprites),
                  [this](int k, int slot) {
                      if (UserData::Level0* record = Record()) record->AddMushroom(k, slot);
                      if (house) house->SetMushroom(k, slot, true);
                  });
}

void Lv0_Gameplay::Session6() {
    if (UserData::Level0* record = Record()) record->flowers.clear();
    GardenSession(flowerList.Get(), flowerObjs, Sprites(sources, &Lv0_SourcesSO::flowerSprites),
                  [this](int k, int slot) {
                      if (UserData::Level0* record = Record()) record->AddFlower(k, slot);
                      if (house) house->SetFlower(k, slot, true);
                  });
}

void Lv0_Gameplay::Session7() {
    SetActive(mushroomList.Get(), false);
    if (UserData::Level0* record = Record()) record->lights.clear();
    std::vector<glm::vec2> slots = house ? house->DecorLightPos() : std::vector<glm::vec2>{};
    dragTo_ = DragOptions(
        decorFrame.Get(), std::move(slots), decorList.Get(), Raw(decorObjs),
        Sprites(sources, &Lv0_SourcesSO::decorSprites), [this](int) { SetActive(decorFrame.Get(), true); },
        [this](int k, bool success, int slot) {
            if (success) {
                if (UserData::Level0* record = Record()) record->AddDecorLight(k, slot);
                if (house) house->SetDecorLight(k, slot, true);
                CheckAndSetNext();
            }
            SetActive(decorFrame.Get(), false);
        },
        false, 1);
}

void Lv0_Gameplay::Session8() {
    checkNext = false;
    SetActive(decorList.Get(), false);
    if (LocalDataManager* data = LocalDataManager::Instance()) {
        data->userData.level0.isPlayed = true;
        data->SaveLocalData();
    }
    CloseListThenNext(decorList.Get());
}

void Lv0_Gameplay::StyleSession(engine::RectTransform* frame, engine::GameObject* list,
                                const std::vector<engine::Ref<engine::EventTrigger>>& options,
                                const SpriteList& opSprites, const SpriteList& outlines, bool& styleSet,
                                float dragScale, std::function<void(int)> onStyle) {
    styleSet = false;
    SetActive(frame, false);
    engine::Ref<engine::RectTransform> target = frame;
    std::vector<glm::vec2> place;
    if (frame) place.push_back(frame->AnchoredPosition());
    auto showOutline = [target, outlines, &styleSet](int k) {
        if (styleSet || !target) return;
        SetActive(target.Get(), true);
        engine::Image* image = target->GetComponent<engine::Image>();
        if (image && k >= 0 && k < static_cast<int>(outlines.size())) image->SetSprite(outlines[static_cast<size_t>(k)]);
    };
    auto dropped = [this, target, &styleSet, onStyle = std::move(onStyle)](int k, bool success, int) {
        if (success) {
            styleSet = true;
            onStyle(k);
            CheckAndSetNext();
        }
        SetActive(target.Get(), false);
    };
    dragTo_ = DragOptions(frame, std::move(place), list, Raw(options), opSprites, showOutline, dropped, false,
                          dragScale);
    if (GameplayManager* manager = GameplayManager::Instance()) {
        engine::Ref<engine::GameObject> closing = list;
        manager->OnClickNext = [this, closing] { CloseListThenNext(closing.Get()); };
    }
}

void Lv0_Gameplay::GardenSession(engine::GameObject* list, const std::vector<engine::Ref<engine::EventTrigger>>& options,
                                 const SpriteList& opSprites, std::function<void(int, int)> onPlace) {
    std::vector<glm::vec2> slots = house ? house->TreePos() : std::vector<glm::vec2>{};
    auto picked = [this](int k) {
        SetActive(treeDashedLine.Get(), true);
        ShowOtherOptions(k, false);
    };
    auto dropped = [this, onPlace = std::move(onPlace)](int k, bool success, int slot) {
        if (success) {
            onPlace(k, slot);
            CheckAndSetNext();
        }
        SetActive(treeDashedLine.Get(), false);
        ShowOtherOptions(k, true);
    };
    gardenOptions_ = options;
    dragTo_ = DragOptions(treeFrame.Get(), std::move(slots), list, Raw(options), opSprites, picked, dropped, false, 1);
}

void Lv0_Gameplay::ShowOtherOptions(int dragged, bool show) {
    for (int i = 0; i < static_cast<int>(gardenOptions_.size()); ++i) {
        engine::EventTrigger* option = gardenOptions_[static_cast<size_t>(i)].Get();
        engine::Transform* slot = option ? option->GetTransform()->Parent() : nullptr;
        if (!slot) continue;
        if (i != dragged) {
            slot->GetGameObject()->SetActive(show);
        } else if (auto* background = slot->GetComponent<engine::Image>()) {
            background->SetEnabled(show);
        }
    }
}

void Lv0_Gameplay::CloseListThenNext(engine::GameObject* list) {
    if (!list) return InvokeNextSession();
    CloseList(list->GetTransform(), [this] { InvokeNextSession(); });
}

void Lv0_Gameplay::InvokeNextSession() {
    if (levelControl) levelControl->InvokeSession();
}

}  // namespace Level0
