/*
 * Defines how the record of the six levels is stored, edited and restored. UserData::Reflect hands
 * each level to the reflector, whose own Reflect then lists its fields, so the same code serves
 * both writing and reading. Picking a level by number goes through WithLevelRecord, which Level
 * uses to find a record and RestoreLevel uses to copy one from a snapshot while keeping its
 * unlocked items.
 */
#include "src/core/save/UserData.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "src/core/save/JsonRecordReader.h"

namespace {

// A fixed-length array as a JSON array. Stored text with another length is padded with zeros or cut
// to the record's length, so the levels can index it without checks.
template <size_t N>
void FixedField(engine::Reflector& r, const char* name, std::array<int, N>& values) {
    // The array passes through a vector, so one path serves both directions: a writer sees all N
    // values, and a reader may change the length. For N = 3, stored [4, 5] becomes 4, 5, 0 and
    // stored [1, 2, 3, 4] becomes 1, 2, 3.
    std::vector<int> list(values.begin(), values.end());
    r.Field(name, list);
    list.resize(N);
    std::copy(list.begin(), list.end(), values.begin());
}

void PlaceInSlot(std::vector<UserData::ObjectPos>& list, int id, int posOrder) {
    // Clearing the slot first leaves one entry per slot, the new one last. Placing id 5 in slot 0
    // of {1, 0}, {2, 1} gives {2, 1}, {5, 0}.
    std::erase_if(list, [posOrder](const UserData::ObjectPos& entry) { return entry.posOrder == posOrder; });
    list.push_back({id, posOrder});
}

// The unlocked items of a level record, which a restore carries over from the live record.
void KeepUnlocked(UserData::Level0&, const UserData::Level0&) {}
// Each level type needs an overload, even an empty one as for levels 0 and 5, because PutBack is
// instantiated for all six. An unlocked list not copied here would fall back to the snapshot's on
// a restore.
void KeepUnlocked(UserData::Level1& to, const UserData::Level1& from) { to.unlockedSlide = from.unlockedSlide; }
void KeepUnlocked(UserData::Level2& to, const UserData::Level2& from) { to.unlockedDoor = from.unlockedDoor; }
void KeepUnlocked(UserData::Level3& to, const UserData::Level3& from) { to.unlockedStatue = from.unlockedStatue; }
void KeepUnlocked(UserData::Level4& to, const UserData::Level4& from) { to.unlockedBottom = from.unlockedBottom; }
void KeepUnlocked(UserData::Level5&, const UserData::Level5&) {}

// Calls visit with the member that holds the record of level 0 to 5; nothing for any other number.
template <class Visit>
void WithLevelRecord(int level, Visit&& visit) {
    switch (level) {
        // Each case passes a member pointer of a different type, so visit must be generic. A
        // pointer to member, unlike a reference, can be applied to two UserData objects, which
        // RestoreLevel relies on.
        case 0: return visit(&UserData::level0);
        case 1: return visit(&UserData::level1);
        case 2: return visit(&UserData::level2);
        case 3: return visit(&UserData::level3);
        case 4: return visit(&UserData::level4);
        case 5: return visit(&UserData::level5);
        default: return;
    }
}

template <class Record>
void PutBack(Record& live, const Record& saved) {
    // The unlocked items are taken from live before it is overwritten. If saved has unlockedDoor
    // {1} and live has {1, 3}, the result is saved's choices with {1, 3}.
    Record restored = saved;
    KeepUnlocked(restored, live);
    live = std::move(restored);
}

}  // namespace

void UserData::ObjectPos::Reflect(engine::Reflector& r) {
    r.Field("id", id);
    r.Field("posOrder", posOrder);
}

void UserData::ObjectPos2::Reflect(engine::Reflector& r) {
    r.Field("id", id);
    r.Field("posX", posX);
    r.Field("posY", posY);
}

void UserData::LevelData::Reflect(engine::Reflector& r) { r.Field("isPlayed", isPlayed); }

void UserData::Level0::AddFlower(int id, int posOrder) { PlaceInSlot(flowers, id, posOrder); }
void UserData::Level0::AddMushroom(int id, int posOrder) { PlaceInSlot(mushrooms, id, posOrder); }
void UserData::Level0::AddDecorLight(int id, int posOrder) { PlaceInSlot(lights, id, posOrder); }

void UserData::Level0::Reflect(engine::Reflector& r) {
    // Each level's Reflect hides the base one, so the base is called by name; calling it first
    // puts isPlayed at the head of the record.
    LevelData::Reflect(r);
    r.Field("doorStyle", doorStyle);
    r.Field("windowStyle", windowStyle);
    r.Field("flowers", flowers);
    r.Field("mushrooms", mushrooms);
    r.Field("lights", lights);
}

void UserData::Level1::Reflect(engine::Reflector& r) {
    LevelData::Reflect(r);
    r.Field("umbrellaType", umbrellaType);
    r.Field("chairType", chairType);
    r.Field("slideType", slideType);
    r.Field("unlockedSlide", unlockedSlide);
}

void UserData::Level2::Reflect(engine::Reflector& r) {
    LevelData::Reflect(r);
    r.Field("bodyColor", bodyColor);
    r.Field("propellerType", propellerType);
    r.Field("windowType", windowType);
    r.Field("doorType", doorType);
    FixedField(r, "fence0", fence0);
    FixedField(r, "fence1", fence1);
    r.Field("unlockedDoor", unlockedDoor);
}

void UserData::Level3::Reflect(engine::Reflector& r) {
    LevelData::Reflect(r);
    FixedField(r, "brickType", brickType);
    r.Field("doorType", doorType);
    r.Field("statueType", statueType);
    r.Field("chairType", chairType);
    r.Field("unlockedStatue", unlockedStatue);
}

// The oldest sticker gives way once the list is as long as a save file keeps.
void UserData::Level4::AddSticker(int id, glm::vec2 pos) {
    // The length is tested before the append, so a list at the limit loses its first entry and
    // ends at the limit again.
    if (listStickers.size() >= JsonRecordReader::kMaxListLength) listStickers.erase(listStickers.begin());
    // The position is split into two floats because JsonRecordWriter leaves vector fields out.
    listStickers.push_back({id, pos.x, pos.y});
}

void UserData::Level4::Reflect(engine::Reflector& r) {
    LevelData::Reflect(r);
    r.Field("bodyColor", bodyColor);
    FixedField(r, "doorType", doorType);
    r.Field("bottomType", bottomType);
    r.Field("listStickers", listStickers);
    r.Field("unlockedBottom", unlockedBottom);
}

void UserData::Level5::Reflect(engine::Reflector& r) {
    LevelData::Reflect(r);
    r.Field("bodyColor", bodyColor);
    FixedField(r, "doorWindowType", doorWindowType);
    r.Field("headType", headType);
    r.Field("finType", finType);
    r.Field("tailType", tailType);
}

void UserData::Reflect(engine::Reflector& r) {
    // These names are the keys in stored text. After a rename, the old key would be ignored as
    // unknown and the level would load with its defaults.
    r.Field("level0", level0);
    r.Field("level1", level1);
    r.Field("level2", level2);
    r.Field("level3", level3);
    r.Field("level4", level4);
    r.Field("level5", level5);
}

UserData::LevelData* UserData::Level(int level) {
    LevelData* found = nullptr;
    // The address points into this object, so changes made through the result change this record
    // directly.
    WithLevelRecord(level, [&](auto member) { found = &(this->*member); });
    return found;
}

void UserData::RestoreLevel(int level, const UserData& saved) {
    // The same member is taken from both objects, so the other levels are untouched, and a number
    // outside 0 to 5 changes nothing.
    WithLevelRecord(level, [&](auto member) { PutBack(this->*member, saved.*member); });
}
