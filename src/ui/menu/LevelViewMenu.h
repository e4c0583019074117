#pragma once

#include <map>
#include <memory>

#include "engine/core/Object.h"
#include "engine/resource/Template.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

class CharacterAnimControl;
class CustomButton;
class LevelGameplayBase;
class ObjectHandmadeBase;

// One island of the level-select menu: the level's home built with the saved choices and its character
// beside it. A tap makes it the current level and opens the preview. An island without an authored home
// takes a copy of the home of the level template "Prefabs/Level/N". While that template (or its level
// manager) does not exist, the preview shows the "coming soon" notice instead of Play, and an island
// with no home shows its unbuilt place.
class LevelViewMenu : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "LevelViewMenu";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    // Prepares island order: the home, the standing character and the tap.
    void Setup(int order);
    // One happy animation of the character, then it stands again.
    void CharacterAnim();

    // Whether the island's level is still being made (its preview shows the notice).
    bool IsUpdate() const { return isUpdate_; }

    // Lets tests stand a template in for "Prefabs/Level/N"; null removes it.
    static void SetLevelTemplateOverrideForTests(int order, std::shared_ptr<engine::Template> level);
    // The level template of order, or null when the level does not exist yet.
    static std::shared_ptr<engine::Template> LevelTemplate(int order);
    // A copy of the home the level template's manager names, fitted into area; null when there is none.
    static ObjectHandmadeBase* PlaceHome(const LevelGameplayBase& manager, int order, engine::RectTransform* area);

    // The island's tap area.
    engine::Ref<CustomButton> _btn;
    engine::Ref<CharacterAnimControl> _character;
    engine::Ref<ObjectHandmadeBase> _objectHandmade;
    // Where a home taken from the level template is placed, scaled to fit.
    engine::Ref<engine::RectTransform> homeArea;
    // The unbuilt place, shown while the island has no home.
    engine::Ref<engine::GameObject> unbuiltObj;

private:
    void OnClick();

    int order_ = 0;
    bool isUpdate_ = false;
    static std::map<int, std::shared_ptr<engine::Template>> levelTemplateOverrides_;
};
