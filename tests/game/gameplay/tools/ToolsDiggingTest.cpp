// The shovel's scoop and tip, paced in game time, and the cart that reports when both spots are full.
#include <string>
#include <vector>

#include "src/gameplay/tools/ShovelControl.h"
#include "src/gameplay/tools/TrolleyCartControl.h"
#include "tests/game/gameplay/tools/ToolsTestSupport.h"

namespace {

class ShovelTest : public toolstest::ToolTest {
protected:
    void SetUp() override {
        ToolTest::SetUp();
        shovel = Spawn<ShovelControl>("Prefabs/Tools/Shovel");
        ASSERT_NE(shovel, nullptr);
        shovel->SetDefault();
        Frames(1);
    }
    // Records what happened and when, in seconds since the call.
    std::function<void()> Mark(const char* what) {
        // began is read when the callback fires, not when Mark is called, so a test that checks
        // times sets it just before starting the animation. The label is kept as a bare pointer,
        // which suits string literals.
        return [this, what] { marks.push_back({what, Now() - began}); };
    }
    float Tilt() const {
        // Euler angles are read here as 0 to 360, so 350 is folded to -10. Without this a hair's
        // tilt below zero would read almost 360 and fail the near-zero checks.
        float z = shovel->body->LocalEulerAngles().z;
        return z > 180 ? z - 360 : z;
    }

    struct Marked {
        std::string what;
        float at;
    };
    ShovelControl* shovel = nullptr;
    std::vector<Marked> marks;
    float began = 0;
};

TEST_F(ShovelTest, TheScoopShowsTheClumpAtFourTenthsOfASecondThenLiftsIt) {
    began = Now();
    shovel->PlayAnim0(Mark("show"), Mark("done"));
    Seconds(0.1f);
    EXPECT_GT(Tilt(), 1) << "tilting into the earth";
    EXPECT_FALSE(shovel->IsPieceActive());
    // Brings the total to 0.7 s, well past the end expected at 0.44 s.
    Seconds(0.6f);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0].what, "show");
    EXPECT_NEAR(marks[0].at, 0.4f, 3 * kFrame);
    EXPECT_EQ(marks[1].what, "done");
    EXPECT_NEAR(marks[1].at, 0.44f, 3 * kFrame);
    // The two windows of three frames, 0.05 s either way, overlap because the times are only 0.04
    // s apart, so this strict check is what shows that the callbacks came in different frames.
    EXPECT_LT(marks[0].at, marks[1].at);
    EXPECT_TRUE(shovel->IsPieceActive());
    EXPECT_EQ(shovel->body->AnchoredPosition(), shovel->pos2->AnchoredPosition());
    EXPECT_NEAR(Tilt(), 0, 1e-3);
}

TEST_F(ShovelTest, TheTipFliesTheClumpToThePointHidesItAndReturnsToRest) {
    shovel->PlayAnim0(nullptr, nullptr);
    // Lets the 0.44 s scoop finish, so the tip starts with the clump already up.
    Seconds(0.6f);
    glm::vec3 cart{2, -1, 0};
    glm::vec3 clumpAtHide{0};
    began = Now();
    shovel->PlayAnim1(
        cart,
        [&] {
            // Read inside the callback to catch where the clump is at the moment it is to hide; a
            // read after the wait could not tell that.
            clumpAtHide = shovel->pieceImage->Position();
            marks.push_back({"hide", Now() - began});
        },
        Mark("done"));
    Seconds(1);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_NEAR(marks[0].at, 0.64f, 3 * kFrame);
    EXPECT_NEAR(marks[1].at, 0.84f, 3 * kFrame);
    EXPECT_NEAR(clumpAtHide.x, cart.x, 1e-4);
    EXPECT_NEAR(clumpAtHide.y, cart.y, 1e-4);
    EXPECT_FALSE(shovel->IsPieceActive());
    EXPECT_EQ(shovel->body->AnchoredPosition(), shovel->pos0->AnchoredPosition());
    EXPECT_NEAR(Tilt(), 0, 1e-3);

    shovel->SetDefault();
    EXPECT_EQ(shovel->pieceImage->AnchoredPosition(), glm::vec2(-155, -116)) << "back on the blade";
}

TEST_F(ShovelTest, AShovelDrawnOtherwiseKeepsTheClumpWhereItsBladeIs) {
    // SetDefault places the clump at pieceOnBlade, so the override has to go in before that call.
    shovel->pieceOnBlade = {0, -110};
    shovel->SetDefault();
    EXPECT_EQ(shovel->pieceImage->AnchoredPosition(), glm::vec2(0, -110));
    shovel->PlayAnim0(nullptr, nullptr);
    Seconds(0.6f);
    shovel->PlayAnim1({2, -1, 0}, nullptr, nullptr);
    Seconds(1);
    shovel->SetDefault();
    EXPECT_EQ(shovel->pieceImage->AnchoredPosition(), glm::vec2(0, -110)) << "back on its own blade";
}

TEST_F(ShovelTest, DestroyingTheShovelMidScoopRunsNoCallback) {
    shovel->PlayAnim0(Mark("show"), Mark("done"));
    // Stops before the clump would show at 0.4 s; the later wait reaches 0.75 s, by when both
    // callbacks would have come.
    Seconds(0.25f);
    World().Destroy(shovel->GetGameObject());
    Seconds(0.5f);
    EXPECT_TRUE(marks.empty());
}

class CartTest : public toolstest::ToolTest {};

TEST_F(CartTest, TheSecondClumpFillsTheCartOnceAndTheStandStaysUntilReset) {
    auto* cart = Spawn<TrolleyCartControl>("Prefabs/Tools/TrolleyCart");
    ASSERT_NE(cart, nullptr);
    cart->ResetCart();
    auto shown = [](engine::RectTransform* piece) { return piece->GetGameObject()->ActiveSelf(); };
    int full = 0;
    bool secondShownWhenFull = false;
    cart->OnFull = [&] {
        ++full;
        // Reads the second clump's state during the report, which pins the order inside ShowPiece:
        // activate the clump first, then call OnFull.
        secondShownWhenFull = shown(cart->piece1.Get());
    };
    EXPECT_EQ(cart->GetCurrentPos(), cart->pos0.Get());
    EXPECT_EQ(cart->GetPiecePos(), cart->piece0.Get());

    cart->ShowPiece();
    EXPECT_TRUE(shown(cart->piece0.Get()));
    EXPECT_FALSE(shown(cart->piece1.Get()));
    EXPECT_EQ(full, 0);
    // The stand moves on as soon as the first clump shows, so the position and the next piece
    // change together.
    EXPECT_EQ(cart->GetCurrentPos(), cart->pos1.Get());
    EXPECT_EQ(cart->GetPiecePos(), cart->piece1.Get());

    cart->ShowPiece();
    cart->ShowPiece();
    EXPECT_EQ(full, 1) << "a third clump shows and reports nothing";
    EXPECT_TRUE(secondShownWhenFull);
    EXPECT_EQ(cart->GetCurrentPos(), cart->pos1.Get());

    cart->ResetCart();
    EXPECT_FALSE(shown(cart->piece0.Get()));
    EXPECT_FALSE(shown(cart->piece1.Get()));
    EXPECT_EQ(cart->GetCurrentPos(), cart->pos0.Get());

    cart->ShowCanvas(true);
    EXPECT_TRUE(cart->canvas->ActiveSelf());
    cart->ShowCanvas(false);
    EXPECT_FALSE(cart->canvas->ActiveSelf());
}

}  // namespace
