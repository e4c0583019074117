/*
 * Keeps the configuration asset after its first successful load; a failed load is tried again at
 * the next call.
 */
#include "src/core/GameManager.h"

#include "engine/reflect/Reflector.h"
#include "src/core/LoadSource.h"

std::shared_ptr<GameManager> GameManager::instance;

void GameManager::Reflect(engine::Reflector& r) {
    r.Field("gameSources", gameSources);
    r.Field("fps", fps);
    r.Field("currentLevel", currentLevel);
    r.Field("titleLevel", titleLevel);
}

GameManager* GameManager::Instance() {
    if (instance) return instance.get();
    instance = LoadSource::LoadObject<GameManager>("GameManager");
    // Replaces the level read from the asset, so a fresh load starts at 0.
    if (instance) instance->currentLevel = 0;
    return instance.get();
}
