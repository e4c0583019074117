#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/resource/Asset.h"
#include "src/core/GameSources.h"

// The game's configuration: the level the player picked last, the level titles and pictures.
class GameManager : public engine::Asset {
public:
    static constexpr const char* kTypeName = "GameManager";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    // The "GameManager" asset, loaded whenever no instance is held; null while it cannot be loaded.
    static GameManager* Instance();

    std::shared_ptr<GameSources> gameSources;

    int Fps() const { return fps; }
    int CurrentLevel() const { return currentLevel; }
    void SetCurrentLevel(int level) { currentLevel = level; }
    const std::vector<std::string>& TitleLevel() const { return titleLevel; }

private:
    static std::shared_ptr<GameManager> instance;

    int fps = 60;
    int currentLevel = 0;
    std::vector<std::string> titleLevel;
};
