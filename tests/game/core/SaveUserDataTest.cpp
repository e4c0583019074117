// The save record's own rules for adding decorations and stickers.
#include <vector>

#include <gtest/gtest.h>

#include "src/core/save/UserData.h"

namespace {

using Pos = UserData::ObjectPos;
using AddToSlot = void (UserData::Level0::*)(int, int);

// The first argument is the kind and the second the slot. Kind 3 goes into slot 2, so kind 1
// disappears from there and the new entry lands behind {4, 7}. Kind 1 in slot 5 is then simply
// appended, as that slot was free.
TEST(SaveUserData, EachSlotHoldsTheLatestDecorationLastInTheList) {
    struct List {
        AddToSlot add;
        std::vector<Pos> UserData::Level0::*list;
    };
    // Member pointers run the same steps on the three lists, each with a fresh level.
    for (List kind : {List{&UserData::Level0::AddFlower, &UserData::Level0::flowers},
                      List{&UserData::Level0::AddMushroom, &UserData::Level0::mushrooms},
                      List{&UserData::Level0::AddDecorLight, &UserData::Level0::lights}}) {
        UserData::Level0 level;
        (level.*kind.add)(1, 2);
        (level.*kind.add)(4, 7);
        (level.*kind.add)(3, 2);
        EXPECT_EQ(level.*kind.list, (std::vector<Pos>{{4, 7}, {3, 2}}));
        (level.*kind.add)(1, 5);
        EXPECT_EQ(level.*kind.list, (std::vector<Pos>{{4, 7}, {3, 2}, {1, 5}}));
    }
    UserData::Level0 level;
    level.AddFlower(1, 2);
    EXPECT_TRUE(level.mushrooms.empty());
    EXPECT_TRUE(level.lights.empty());
}

// Stickers have no slots, so even a second one with the same kind and position is kept as its own
// entry.
TEST(SaveUserData, StickersOfOneKindAddUp) {
    UserData::Level4 level;
    level.AddSticker(2, {10.f, -4.5f});
    level.AddSticker(2, {10.f, -4.5f});
    EXPECT_EQ(level.listStickers, (std::vector<UserData::ObjectPos2>{{2, 10.f, -4.5f}, {2, 10.f, -4.5f}}));
}

}  // namespace
