#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Object.h"
#include "engine/resource/Asset.h"
#include "engine/resource/Template.h"
#include "src/common/ObjectPool.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// Every particle effect of the game, played by name: a catalogue of effect templates, each with a
// pool of reusable copies. Idle copies wait under "Particle trans" below the persistent root, so they
// survive scene changes; a played copy lives under the object it was played on until it is removed.
class ParticleSystemCallMaster : public engine::Asset {
public:
    static constexpr const char* kTypeName = "ParticleSystemCallMaster";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    // One played effect. Keep it to stop or remove the effect; it is returned to its pool at most once.
    struct Par {
        std::string parName;
        engine::Ref<engine::GameObject> obj;
        // True while the copy is out of the pool.
        bool isRemove = false;
    };

    // One catalogue entry: the effect's template (its root's name is the effect's name), how long a
    // played copy lasts, and the pool of its copies.
    class ParticlePrefab {
    public:
        void Reflect(engine::Reflector& r);

        // Plays a copy centred on parent. Null (with a log line) when no copy can be made.
        std::shared_ptr<Par> Play(engine::Transform* parent);
        // Plays a copy as a UI element of parent: both anchors at anchor (0..1 of the parent's rect),
        // anchored position pos (canvas units).
        std::shared_ptr<Par> Play(engine::Transform* parent, glm::vec2 anchor, glm::vec2 pos);
        // Hides a live copy and returns it to the pool; a removed or destroyed one is left alone.
        void Remove(const std::shared_ptr<Par>& par);
        // Ends emission of a live copy; particles already out finish, the copy stays until removed.
        void Stop(const std::shared_ptr<Par>& par);

        // The effect's name: the template root's name, empty without a template.
        const std::string& Name() const;
        // Makes the pool, its idle copies kept under holder.
        void CreatePool(engine::Transform* holder);

        std::shared_ptr<engine::Template> prefab;
        // Seconds after the play at which the copy is removed by itself; 0 keeps it until removed.
        float delayTime = 0;
        std::shared_ptr<ObjectPool> pool;

    private:
        std::shared_ptr<Par> PlayBase(engine::Transform* parent);
    };

    // The catalogue, set up (holder and pools) on first use and again whenever its holder is gone.
    // Null while the "ParticleSystem Call Master" asset cannot be loaded or no world is running.
    static ParticleSystemCallMaster* Instance();

    // Plays the named effect centred on parent. Null, with a log line, for a name not in the catalogue.
    static std::shared_ptr<Par> PlayParticle(engine::Transform* parent, const std::string& particleName);
    // Plays it as a UI element of parent, anchors and anchored position as ParticlePrefab::Play.
    static std::shared_ptr<Par> PlayParticle(engine::Transform* parent, const std::string& particleName,
                                             glm::vec2 anchor, glm::vec2 pos);
    // Ends emission; the copy stays in place until removed. Null or stale handles are ignored.
    static void StopParticle(const std::shared_ptr<Par>& par);
    // Hides the copy and returns it to its pool. Null, stale or removed handles are ignored.
    static void RemoveParticle(const std::shared_ptr<Par>& par);

    // Starts (or stops emitting) every particle system of obj and its descendants, inactive ones included.
    static void PlaySystems(engine::GameObject& obj);
    static void StopSystems(engine::GameObject& obj);

    // The first entry with this effect name, or null.
    ParticlePrefab* Find(const std::string& particleName);

    std::vector<ParticlePrefab> parsP;
    engine::Ref<engine::Transform> trans;

private:
    // Makes the holder under the persistent root and one pool per entry.
    void Setup();

    static std::shared_ptr<ParticleSystemCallMaster> instance;
};
