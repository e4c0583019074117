#pragma once

#include <array>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/reflect/Reflector.h"

// Everything the child chose while building the six homes, one record per level. It lives in memory
// for the whole run and is stored as JSON text in the save file; each Reflect lists the fields in the
// order the JSON text holds them.
class UserData {
public:
    // One placed decoration: which kind, in which authored slot.
    struct ObjectPos {
        int id = 0;
        int posOrder = 0;
        void Reflect(engine::Reflector& r);
        bool operator==(const ObjectPos&) const = default;
    };

    // One sticker: which kind, and where it was dropped (canvas units).
    struct ObjectPos2 {
        int id = 0;
        float posX = 0;
        float posY = 0;
        void Reflect(engine::Reflector& r);
        bool operator==(const ObjectPos2&) const = default;
    };

    // What every level record starts with.
    struct LevelData {
        // Set by the level's last session; a home shows its saved choices only once this is true.
        bool isPlayed = false;
        void Reflect(engine::Reflector& r);
        bool operator==(const LevelData&) const = default;
    };

    struct Level0 : LevelData {
        int doorStyle = 0;
        int windowStyle = 0;
        std::vector<ObjectPos> flowers;
        std::vector<ObjectPos> mushrooms;
        std::vector<ObjectPos> lights;

        // Each puts decoration id in slot posOrder of its list, replacing what stood there; the list
        // stays in order of the latest placement per slot.
        void AddFlower(int id, int posOrder);
        void AddMushroom(int id, int posOrder);
        void AddDecorLight(int id, int posOrder);

        void Reflect(engine::Reflector& r);
        bool operator==(const Level0&) const = default;
    };

    struct Level1 : LevelData {
        int umbrellaType = 0;
        int chairType = 0;
        int slideType = 0;
        std::vector<int> unlockedSlide;
        void Reflect(engine::Reflector& r);
        bool operator==(const Level1&) const = default;
    };

    struct Level2 : LevelData {
        int bodyColor = 0;
        int propellerType = 0;
        int windowType = 0;
        int doorType = 0;
        std::array<int, 3> fence0{};
        std::array<int, 3> fence1{};
        std::vector<int> unlockedDoor;
        void Reflect(engine::Reflector& r);
        bool operator==(const Level2&) const = default;
    };

    struct Level3 : LevelData {
        std::array<int, 10> brickType{};
        int doorType = 0;
        int statueType = 0;
        int chairType = 0;
        std::vector<int> unlockedStatue;
        void Reflect(engine::Reflector& r);
        bool operator==(const Level3&) const = default;
    };

    struct Level4 : LevelData {
        int bodyColor = 0;
        std::array<int, 3> doorType{};
        int bottomType = 0;
        std::vector<ObjectPos2> listStickers;
        std::vector<int> unlockedBottom;

        // Appends a sticker of kind id at pos (canvas units); the same kind may be placed any number of times.
        void AddSticker(int id, glm::vec2 pos);

        void Reflect(engine::Reflector& r);
        bool operator==(const Level4&) const = default;
    };

    struct Level5 : LevelData {
        int bodyColor = 0;
        std::array<int, 3> doorWindowType{};
        int headType = 0;
        int finType = 0;
        int tailType = 0;
        void Reflect(engine::Reflector& r);
        bool operator==(const Level5&) const = default;
    };

    // The number of levels, each with its own record.
    static constexpr int kLevelCount = 6;

    Level0 level0;
    Level1 level1;
    Level2 level2;
    Level3 level3;
    Level4 level4;
    Level5 level5;

    // The record of level 0 to 5; null for any other number.
    LevelData* Level(int level);
    // Puts level's record back as saved holds it, but keeps the items unlocked meanwhile: a reward
    // the child watched an advertisement for stays theirs.
    void RestoreLevel(int level, const UserData& saved);

    void Reflect(engine::Reflector& r);
    bool operator==(const UserData&) const = default;
};
