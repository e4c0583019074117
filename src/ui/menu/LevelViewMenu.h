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
class ObjectHandmadeBase;

// One island of the level-select menu: the level's home built with the saved choices and its character
// beside it. A tap makes it the current level and opens the preview. An island without an authored home
// takes a copy of its home template ("Prefabs/Home/N", the one the level template "Prefabs/Level/N"
// places): loading that small template, not the whole level, and naming it in the scene, so that it
// loads and its pictures are parsed while the loading panel shows, keeps the menu quick to open.
// While the level template does not exist, the preview shows the "coming soon" notice instead of
// Play, and an island with no home shows its unbuilt place.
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

    // Lets tests stand a template in for the home template of level order; null removes it.
    static void SetHomeTemplateOverrideForTests(int order, std::shared_ptr<engine::Template> home);
    // The home template of level order ("Prefabs/Home/N"), or null while the level does not exist.
    static std::shared_ptr<engine::Template> HomeTemplate(int order);
    // A copy of the home template's root fitted into area; null when it is not a home.
    static ObjectHandmadeBase* PlaceHome(const engine::Template& home, int order, engine::RectTransform* area);

    // The island's tap area.
    engine::Ref<CustomButton> _btn;
    engine::Ref<CharacterAnimControl> _character;
    engine::Ref<ObjectHandmadeBase> _objectHandmade;
    // Where a home taken from its template is placed, scaled to fit.
    engine::Ref<engine::RectTransform> homeArea;
    // The unbuilt place, shown while the island has no home.
    engine::Ref<engine::GameObject> unbuiltObj;
    // The home copied when there is no authored one: HomeTemplate(order), named by the scene so it
    // loads with it.
    std::shared_ptr<engine::Template> homeTemplate;

private:
    static bool LevelExists(int order);
    // The template a test stands in for the home of level order; null when there is none.
    static std::shared_ptr<engine::Template> HomeOverride(int order);
    void OnClick();

    int order_ = 0;
    bool isUpdate_ = false;
    static std::map<int, std::shared_ptr<engine::Template>> homeTemplateOverrides_;
};
