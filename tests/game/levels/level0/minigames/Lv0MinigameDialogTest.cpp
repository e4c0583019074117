// The mini-game dialog: each start shows its own close-up (the picture of the chosen door) and hides
// the other; closing hides the dialog.
#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "src/levels/level0/Lv0_Gameplay.h"
#include "src/levels/level0/Lv0_SourcesSO.h"
#include "tests/game/levels/level0/minigames/MinigameTestSupport.h"

namespace {

using Lv0MinigameDialogTest = minigametest::MinigameTest;

// The dialog is not closed between the starts, so each start has to hide the close-up that the one
// before it left showing.
TEST_F(Lv0MinigameDialogTest, EachStartShowsItsOwnCloseUpOnly) {
    struct Case {
        bool door;
    };
    // The door comes twice so that the switch is checked both ways, door to window and window to
    // door.
    for (Case c : {Case{true}, Case{false}, Case{true}}) {
        SCOPED_TRACE(c.door ? "door" : "window");
        if (c.door) {
            // No callback is needed, since neither game is played to its end here.
            dialog->StartMiniGame0(nullptr);
        } else {
            dialog->StartMiniGame1(nullptr);
        }
        Frames(1);
        EXPECT_TRUE(dialog->obj->ActiveSelf());
        EXPECT_EQ(Active(Door()->objTrans.Get()), c.door);
        EXPECT_EQ(Active(Window()->objTrans.Get()), !c.door);
    }
    dialog->Deactive();
    EXPECT_FALSE(dialog->obj->ActiveSelf());
}

TEST_F(Lv0MinigameDialogTest, DoorCloseUpShowsTheChosenDoorStyle) {
    engine::GameObject* holder = World().CreateGameObject("Gameplay holder", canvas->GetTransform(), true);
    // Switched off before the script is added, so Lv0_Gameplay sits on an inactive object. The
    // test needs it only to carry the sources.
    holder->SetActive(false);
    auto* gameplay = holder->AddComponent<Level0::Lv0_Gameplay>();
    gameplay->sources = std::make_shared<Level0::Lv0_SourcesSO>();
    // The sprites are pushed in style order, so the index in doorMiniGame0 is the door style:
    // style 2 must show "Door2".
    for (int i = 0; i < 3; ++i) {
        auto sprite = LoadSource::LoadSprite("Sprites/Level0/Minigames/Door" + std::to_string(i));
        ASSERT_NE(sprite, nullptr);
        gameplay->sources->doorMiniGame0.push_back(sprite);
    }
    // The link to the sources and the chosen style must both be in place before the start. The
    // picture is checked right after that call, with no frame run in between.
    Door()->gameplay = engine::Ref<Level0::Lv0_Gameplay>(gameplay);
    Record().doorStyle = 2;
    dialog->StartMiniGame0(nullptr);
    EXPECT_EQ(Door()->door->GetSprite(), gameplay->sources->doorMiniGame0[2]);
}

// Compares the sprite objects themselves, so a close-up with a look-alike picture from another
// asset fails.
TEST_F(Lv0MinigameDialogTest, WindowCloseUpIsTheVeryWindowTheHouseShows) {
    auto sources = LoadSource::LoadObject<Level0::Lv0_SourcesSO>("Level0 sources");
    ASSERT_NE(sources, nullptr);
    ASSERT_EQ(sources->windowSprites.size(), 3u);
    for (int style = 0; style < 3; ++style) {
        SCOPED_TRACE(style);
        Record().windowStyle = style;
        dialog->StartMiniGame1(nullptr);
        engine::Transform* slide = Window()->bgMove.Get();
        ASSERT_EQ(slide->ChildCount(), 3);
        // One child of the slide for each style, in style order, and only the chosen one active.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(slide->GetChild(i)->GetGameObject()->ActiveSelf(), i == style);
        auto* closeUp = slide->GetChild(style)->GetGameObject()->GetComponent<engine::Image>();
        ASSERT_NE(closeUp, nullptr);
        EXPECT_EQ(closeUp->GetSprite(), sources->windowSprites[size_t(style)]);
        // Closes the dialog so that the next style begins from a fresh start.
        dialog->Deactive();
    }
}

}  // namespace
