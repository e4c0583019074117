#pragma once

// A sample level for the play-scene tests: a home with two looks, a character on a three-frame sheet,
// and two sessions. The first ends by itself after a short wait; the second offers the three-option
// list and lets the child go on with the Next button, whose one-shot action closes the list first.
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resource/Resources.h"
#include "engine/resource/Template.h"
#include "src/common/DelayCallMaster.h"
#include "src/gameplay/GameplayBase.h"
#include "src/gameplay/GameplayManager.h"
#include "src/gameplay/LevelGameplayBase.h"
#include "src/gameplay/ObjectHandmadeBase.h"
#include "src/gameplay/characters/CharacterAnimControl.h"

namespace gameplaytest {

// What the sample level did, in order: "default", "normal", "session 1", "drop 0 in" ...
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class TestHome : public ObjectHandmadeBase {
public:
    static constexpr const char* kTypeName = "TestHome";
    const char* TypeName() const override { return kTypeName; }
    void SetDefault() override { Journal().push_back("default"); }
    void SetNormal() override { Journal().push_back("normal"); }
    void StopAnim() override { Journal().push_back("stop anim"); }
};

class TestCharacter : public CharacterAnimControl {
public:
    static constexpr const char* kTypeName = "TestCharacter";
    const char* TypeName() const override { return kTypeName; }
    // The photo is taken on the middle frame of the three.
    int CaptureFrame() override { return 1; }
};

class TestGameplay : public GameplayBase {
public:
    static constexpr const char* kTypeName = "TestGameplay";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override {
        GameplayBase::Reflect(r);
        r.Field("frame", frame);
        r.Field("optionList", optionList);
        r.Field("options", options);
    }

    // Ends by itself, as a mini-game reporting completion would.
    void Session1() {
        Journal().push_back("session 1");
        checkNext = false;
        StartRoutine(Zav::Common::DelayCallMaster::WaitAndDoIE(0.5f, [this] { levelControl->InvokeSession(); }));
    }

    // A choice from the list; each successful drop lets the child go on.
    void Session2() {
        Journal().push_back("session 2");
        std::vector<engine::EventTrigger*> list;
        for (const auto& option : options) list.push_back(option.Get());
        dragTo = DragOptions(frame.Get(), {}, optionList.Get(), list, {}, nullptr,
                             [this](int i, bool success, int) {
                                 Journal().push_back("drop " + std::to_string(i) + (success ? " in" : " out"));
                                 if (success) CheckAndSetNext();
                             },
                             false);
        GameplayManager::Instance()->OnClickNext = [this] {
            Journal().push_back("next");
            CloseList(optionList->GetTransform(), [this] { levelControl->InvokeSession(); });
        };
    }

    // Let a test play the session protocol directly.
    void Next() { CheckAndSetNext(); }
    bool CheckNext() const { return checkNext; }

    engine::Ref<engine::RectTransform> frame;
    engine::Ref<engine::GameObject> optionList;
    std::vector<engine::Ref<engine::EventTrigger>> options;
    std::shared_ptr<DragTo> dragTo;
};

class TestLevelManager : public LevelGameplayBase {
public:
    static constexpr const char* kTypeName = "TestLevelManager";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override {
        LevelGameplayBase::Reflect(r);
        r.Field("withSessions", withSessions);
    }

    std::pair<std::shared_ptr<engine::Sprite>, std::shared_ptr<engine::Sprite>> GetCharacterThinkSprite() override {
        return {engine::Resources::Load<engine::Sprite>("Sprites/Gameplay/ThinkBubble"),
                engine::Resources::Load<engine::Sprite>("Sprites/Preview/Level0")};
    }
    void StopGameplayAnim() override {
        if (handmadeObj) handmadeObj->StopAnim();
    }

    TestGameplay* Script() const { return dynamic_cast<TestGameplay*>(gameplayObj.Get()); }

    bool withSessions = true;

protected:
    using LevelGameplayBase::AddSession;
    void AddSession() override {
        if (!withSessions) return;
        AddSession([this] { Script()->Session1(); });
        AddSession([this] { Script()->Session2(); });
    }
};

inline void RegisterTestLevelTypes() {
    engine::TypeRegistry::RegisterComponent<TestHome>();
    engine::TypeRegistry::RegisterComponent<TestCharacter>();
    engine::TypeRegistry::RegisterComponent<TestGameplay>();
    engine::TypeRegistry::RegisterComponent<TestLevelManager>();
}

// The sample level's template, built from TestLevel.json beside this header.
inline std::shared_ptr<engine::Template> LoadTestLevel() {
    std::filesystem::path file = std::filesystem::path(LB_TEST_SOURCES) / "game" / "gameplay" / "TestLevel.json";
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return engine::Template::Parse(text.str(), file.string());
}

}  // namespace gameplaytest
