// The tree of number badges: values never below 0, and every change passed up to the parents.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "src/ui/widgets/NumberNotification.h"

namespace {

using NotePtr = NumberNotification::NotePtr;

// A menu badge "Menu" that counts "Shop", which counts "Hats" and "Shoes".
class NumberNotificationTest : public ::testing::Test {
protected:
    // The callbacks write each note's name into one shared list, so the tests can see who was
    // notified and in which order. The name is captured as a copy; capturing the note's own shared
    // pointer would make it keep itself alive.
    void SetUp() override {
        for (NotePtr note : {menu, shop, hats, shoes}) {
            note->OnValueChange = [this, name = note->nameNote] { changed.push_back(name); };
            ASSERT_TRUE(notes.AddNote(note));
        }
    }
    // A name that is not in the list also reads as 0, so a 0 alone does not tell a removed note
    // from an empty one.
    float Value(const char* name) const { return notes.GetChildValue(name); }

    NumberNotification notes;
    // The fixture holds its own pointers, so a note can still be inspected or added again after it
    // leaves the list.
    NotePtr menu = std::make_shared<NumberNotification::Note>("Menu");
    NotePtr shop = std::make_shared<NumberNotification::Note>("Shop", std::vector<std::string>{"Menu"});
    NotePtr hats = std::make_shared<NumberNotification::Note>("Hats", std::vector<std::string>{"Shop"});
    NotePtr shoes = std::make_shared<NumberNotification::Note>("Shoes", std::vector<std::string>{"Shop"});
    std::vector<std::string> changed;
};

TEST_F(NumberNotificationTest, AChangeReachesEveryAncestor) {
    EXPECT_TRUE(notes.ChangeNoteValue("Hats", 3));
    EXPECT_TRUE(notes.ChangeNoteValue("Shoes", 2));
    EXPECT_EQ(Value("Hats"), 3);
    EXPECT_EQ(Value("Shop"), 5);
    EXPECT_EQ(Value("Menu"), 5);
    // Each change notifies the note itself first and then climbs, parent by parent, to the top.
    EXPECT_EQ(changed, (std::vector<std::string>{"Hats", "Shop", "Menu", "Shoes", "Shop", "Menu"}));
}

TEST_F(NumberNotificationTest, AClampedChildStillLowersItsParentsByTheWholeDelta) {
    notes.ChangeNoteValue("Hats", 2);
    notes.ChangeNoteValue("Shoes", 5);
    // Menu gets 1 of its own on top of the 7 from below. Parents are moved by deltas and not
    // recomputed as a sum, so the extra 1 stays.
    notes.ChangeNoteValue("Menu", 1);
    ASSERT_EQ(Value("Shop"), 7);
    ASSERT_EQ(Value("Menu"), 8);
    // Hats stops at 0 after losing only 2, yet the full -5 goes up: Shop 7 - 5 = 2 and Menu 8 - 5
    // = 3.
    EXPECT_TRUE(notes.ChangeNoteValue("Hats", -5));
    EXPECT_EQ(Value("Hats"), 0);
    EXPECT_EQ(Value("Shop"), 2);
    EXPECT_EQ(Value("Menu"), 3);
    notes.ChangeNoteValue("Shoes", -9);
    EXPECT_EQ(Value("Shop"), 0) << "parents are clamped at 0 too";
}

TEST_F(NumberNotificationTest, SettingResettingAndRemovingMoveTheParentsByTheDifference) {
    notes.SetNoteValue("Hats", 4);
    notes.SetNoteValue(shoes, 6);
    EXPECT_EQ(Value("Menu"), 10);
    // Setting passes up new minus old, here 1 - 4 = -3, so Shop goes from 10 to 7. The reset below
    // passes up -6 in the same way.
    notes.SetNoteValue("Hats", 1);
    EXPECT_EQ(Value("Shop"), 7);
    notes.ResetNoteValue(shoes);
    EXPECT_EQ(Value("Shop"), 1);
    // This lifts Shop to 3, so the removal has a value of 2 to take back out.
    notes.SetNoteValue("Shoes", 2);
    changed.clear();
    EXPECT_TRUE(notes.RemoveNote("Shoes"));
    EXPECT_EQ(Value("Shop"), 1) << "the removed note takes its value out of its parents";
    EXPECT_EQ(Value("Shoes"), 0);
    EXPECT_EQ(changed, (std::vector<std::string>{"Shop", "Menu"})) << "its own callback is cleared first";
    // The parent links are gone too, so the note added back below no longer counts towards Shop.
    EXPECT_TRUE(shoes->parentNamesList.empty());
    EXPECT_TRUE(notes.AddNote(shoes)) << "its name is free again";
}

TEST_F(NumberNotificationTest, UnknownNotesChangeNothing) {
    notes.ChangeNoteValue("Hats", 2);
    changed.clear();
    // The twin has the same name as a listed note but is another object, which separates lookup by
    // name from lookup by identity.
    auto twin = std::make_shared<NumberNotification::Note>("Hats", std::vector<std::string>{"Shop"});
    EXPECT_FALSE(notes.ChangeNoteValue("Hat", 1));
    // Names are matched exactly, including case.
    EXPECT_FALSE(notes.SetNoteValue("hats", 1));
    EXPECT_FALSE(notes.SetNoteValue(twin, 9)) << "the object form tests that very note";
    EXPECT_FALSE(notes.ResetNoteValue(twin));
    EXPECT_FALSE(notes.ResetNoteValue("Socks"));
    EXPECT_FALSE(notes.RemoveNote("Socks"));
    EXPECT_FALSE(notes.AddNote(twin)) << "names are unique";
    EXPECT_EQ(notes.GetChildValue("Socks"), 0);
    EXPECT_EQ(Value("Hats"), 2);
    EXPECT_EQ(Value("Menu"), 2);
    EXPECT_TRUE(changed.empty());
}

TEST_F(NumberNotificationTest, RemovingChildrenKeepsEveryValue) {
    notes.ChangeNoteValue("Hats", 2);
    changed.clear();
    // Unlike RemoveNote, this takes nothing out of the parents and calls no callback: Shop keeps
    // the 2 that came from Hats.
    notes.RemoveAllChildrenOfNote(*shop);
    EXPECT_EQ(Value("Hats"), 0) << "gone from the list";
    EXPECT_EQ(Value("Shop"), 2);
    EXPECT_EQ(Value("Menu"), 2);
    EXPECT_TRUE(changed.empty());
    EXPECT_FALSE(notes.ChangeNoteValue("Shoes", 1));
    notes.ClearAllNote();
    EXPECT_EQ(Value("Menu"), 0);
    EXPECT_TRUE(changed.empty());
}

TEST(NumberNotificationNoteTest, TheValueNeverGoesBelowZero) {
    NumberNotification::Note note("Badge");
    int calls = 0;
    note.OnValueChange = [&] { ++calls; };
    note.SetCurrentValue(-3);
    EXPECT_EQ(note.CurrentValue(), 0);
    note.SetCurrentValue(2.5f);
    EXPECT_EQ(note.CurrentValue(), 2.5f);
    // The callback also runs for the call that was clamped to 0; it reports a set, not a
    // difference.
    EXPECT_EQ(calls, 2);
}

}  // namespace
