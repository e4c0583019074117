/*
 * Prepares one island of the menu from its level template. Setup looks the template up, takes a
 * level manager on its root as the sign that the level can be played, and copies the manager's
 * home into the island if it has none. OnClick later passes on the order and the flag that Setup
 * stored, so Setup has to run first. The template overrides are static and shared between islands.
 */
#include "src/ui/menu/LevelViewMenu.h"

#include <algorithm>
#include <string>
#include <utility>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/resource/Resources.h"
#include "engine/scene/Instantiate.h"
#include "src/core/GameManager.h"
#include "src/core/LoadSource.h"
#include "src/gameplay/LevelGameplayBase.h"
#include "src/gameplay/ObjectHandmadeBase.h"
#include "src/gameplay/characters/CharacterAnimControl.h"
#include "src/ui/CustomButton.h"
#include "src/ui/Dialog.h"

std::map<int, std::shared_ptr<engine::Template>> LevelViewMenu::levelTemplateOverrides_;

namespace {

// The uniform scale that fits a home of size into area (canvas units); 1 when either is empty.
float FitScale(glm::vec2 size, glm::vec2 area) {
    // An empty size would divide by zero, and an empty area would scale the home away to nothing.
    if (size.x <= 0 || size.y <= 0 || area.x <= 0 || area.y <= 0) return 1;
    // The smaller ratio keeps the whole home inside: 400 x 200 into 200 x 200 gives min(0.5, 1) =
    // 0.5, so it shows as 200 x 100.
    return std::min(area.x / size.x, area.y / size.y);
}

// The home keeps its authored size, centred in the area and shrunk or grown to fit it.
void FitInto(engine::RectTransform& home, const engine::RectTransform& area) {
    // The size is read before the anchors change. Once both anchors meet in one point, the size
    // delta alone sets the size, so a home authored with stretched anchors would lose its own.
    glm::vec2 size = home.GetRect().Size();
    home.SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
    home.SetAnchoredPosition(glm::vec2(0));
    home.SetSizeDelta(size);
    float scale = FitScale(size, area.GetRect().Size());
    home.SetLocalScale(glm::vec3(scale, scale, 1));
}

}  // namespace

void LevelViewMenu::Reflect(engine::Reflector& r) {
    r.Field("_btn", _btn, engine::FieldFlags::Required);
    r.Field("_character", _character);
    r.Field("_objectHandmade", _objectHandmade);
    r.Field("homeArea", homeArea);
    r.Field("unbuiltObj", unbuiltObj);
}

void LevelViewMenu::SetLevelTemplateOverrideForTests(int order, std::shared_ptr<engine::Template> level) {
    if (level) {
        levelTemplateOverrides_[order] = std::move(level);
        return;
    }
    levelTemplateOverrides_.erase(order);
}

void LevelViewMenu::Setup(int order) {
    order_ = order;
    std::shared_ptr<engine::Template> level = LevelTemplate(order);
    const LevelGameplayBase* manager = level ? level->Root().GetComponent<LevelGameplayBase>() : nullptr;
    // Without a level manager the play scene would have nothing to play.
    isUpdate_ = !manager;
    // A home that is already there wins, whether authored or placed by an earlier Setup, so a
    // repeated call adds no second copy.
    if (!_objectHandmade && manager) _objectHandmade = PlaceHome(*manager, order, homeArea.Get());
    // Decided after PlaceHome, which can return null and leave the island without a home even
    // though its level exists.
    if (engine::GameObject* unbuilt = unbuiltObj.Get()) unbuilt->SetActive(!_objectHandmade);
    if (ObjectHandmadeBase* home = _objectHandmade.Get()) home->SetObject();
    if (CharacterAnimControl* character = _character.Get()) character->Stand();
    if (CustomButton* button = _btn.Get()) {
        // Clearing first keeps a repeated Setup from opening the preview twice per tap. It also
        // drops listeners added elsewhere.
        button->RemoveAllListeners();
        button->AddListener(this, &LevelViewMenu::OnClick);
    }
}

void LevelViewMenu::CharacterAnim() {
    CharacterAnimControl* character = _character.Get();
    if (!character) return;
    // The animation ends after this call has returned, so the callback holds a Ref and tests it
    // instead of trusting a raw pointer to a character that may be gone.
    character->RandomHappyAction([ref = engine::Ref<CharacterAnimControl>(character)] {
        if (ref) ref->Stand();
    });
}

void LevelViewMenu::OnClick() {
    // The two services are tested apart, so the preview can still open when there is no
    // GameManager.
    if (GameManager* game = GameManager::Instance()) game->SetCurrentLevel(order_);
    if (Dialog* dialogs = Dialog::Instance()) dialogs->OpenPreviewDialog(order_, isUpdate_);
}

std::shared_ptr<engine::Template> LevelViewMenu::LevelTemplate(int order) {
    // An override wins over the resource of the same order. Without one, order 3 looks for
    // "Prefabs/Level/3".
    if (auto found = levelTemplateOverrides_.find(order); found != levelTemplateOverrides_.end()) return found->second;
    std::string path = "Prefabs/Level/" + std::to_string(order);
    // Levels still being made have no template; that is expected, not a fault.
    if (!engine::Resources::Exists(path, engine::Template::kTypeName)) return nullptr;
    return LoadSource::LoadPrefab(path);
}

ObjectHandmadeBase* LevelViewMenu::PlaceHome(const LevelGameplayBase& manager, int order, engine::RectTransform* area) {
    ObjectHandmadeBase* source = manager.handmadeObj.Get();
    if (!source || !area) {
        engine::Log::Warning("Menu: island {} cannot show the home of its level template", order);
        return nullptr;
    }
    // The home in the template is the shared original, so the fitting below is done on a copy
    // parented to the area.
    engine::GameObject* placed = engine::Instantiate(source->GetGameObject(), area);
    if (!placed) return nullptr;
    if (engine::RectTransform* rect = placed->GetRectTransform()) FitInto(*rect, *area);
    return placed->GetComponent<ObjectHandmadeBase>();
}
