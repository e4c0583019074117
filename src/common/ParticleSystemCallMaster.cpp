/*
 * Plays particle effects by name and recycles their copies. The static calls reach a catalogue
 * entry through Instance and Find; the entry takes a copy from its pool, shows it under the given
 * parent and returns a Par handle. The caller, the end-of-frame start and the timed removal share
 * that handle, and its isRemove flag tells them whether the copy is still out. The persistent root
 * from DDOL carries the holder of idle copies and runs the delayed routines, so nothing plays
 * without it.
 */
#include "src/common/ParticleSystemCallMaster.h"

#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/reflect/Reflector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "src/common/DelayCallMaster.h"
#include "src/core/DDOL.h"
#include "src/core/LoadSource.h"

using Zav::Common::DDOL;
using Zav::Common::DelayCallMaster;

std::shared_ptr<ParticleSystemCallMaster> ParticleSystemCallMaster::instance;

namespace {

// Name returns a reference, so the case without a template needs a string that outlives the call.
const std::string kNoName;

// A handle goes stale in two ways: isRemove is cleared when the copy returns to the pool, and obj
// turns null when the copy is destroyed, for example with the object it was played on.
bool IsLive(const ParticleSystemCallMaster::Par& par) { return par.isRemove && par.obj; }

// Calls f on every particle system of obj and its descendants, inactive ones included.
template <class F>
void ForEachSystem(engine::GameObject& obj, F&& f) {
    for (const auto& c : obj.Components())
        if (auto* system = dynamic_cast<engine::ParticleSystem*>(c.get())) f(*system);
    for (const auto& child : obj.Children()) ForEachSystem(*child, f);
}

// Shared by the entry's Remove and its timed removal, which may outlive the entry's own storage.
void ReturnToPool(ObjectPool& pool, ParticleSystemCallMaster::Par& par) {
    // Whichever removal comes first clears isRemove, and the later one stops here. Without this a
    // late timer could hide a copy that the pool has already lent to another play.
    if (!IsLive(par)) return;
    par.isRemove = false;
    engine::GameObject* obj = par.obj.Get();
    obj->SetActive(false);
    pool.TakeObjBackInPool(obj);
}

}  // namespace

void ParticleSystemCallMaster::Reflect(engine::Reflector& r) { r.Field("parsP", parsP); }

void ParticleSystemCallMaster::ParticlePrefab::Reflect(engine::Reflector& r) {
    r.Field("prefab", prefab, engine::FieldFlags::Required);
    r.Field("delayTime", delayTime);
}

const std::string& ParticleSystemCallMaster::ParticlePrefab::Name() const {
    return prefab ? prefab->Root().Name() : kNoName;
}

void ParticleSystemCallMaster::ParticlePrefab::CreatePool(engine::Transform* holder) {
    pool = std::make_shared<ObjectPool>(prefab, holder);
}

std::shared_ptr<ParticleSystemCallMaster::Par> ParticleSystemCallMaster::ParticlePrefab::PlayBase(
    engine::Transform* parent) {
    DDOL* root = DDOL::Instance();
    // The pool is asked last, so a missing parent or root does not leave a copy counted as handed
    // out.
    engine::GameObject* obj = pool && parent && root ? pool->GetObjInPool() : nullptr;
    if (!obj) {
        engine::Log::Warning("Particle '{}' cannot be played here", Name());
        return nullptr;
    }
    auto par = std::make_shared<Par>(Par{Name(), engine::Ref<engine::GameObject>(obj), true});
    obj->SetActive(true);
    // Local values stay, so the effect keeps its authored size under a scaled parent.
    obj->GetTransform()->SetParent(parent, false);
    // Started once this frame is drawn, so the first particles appear where the caller has placed
    // the copy by then; a copy removed in the meantime stays quiet.
    root->StartRoutine(DelayCallMaster::WaitForEndOfFrame([par] {
        if (IsLive(*par)) PlaySystems(*par->obj);
    }));
    // The routine holds the pool and the handle itself, so the copy goes back to the pool it came
    // from even if CreatePool has since given the entry a new one.
    if (delayTime != 0)
        root->StartRoutine(DelayCallMaster::WaitAndDoIE(delayTime, [pool = pool, par] { ReturnToPool(*pool, *par); }));
    return par;
}

std::shared_ptr<ParticleSystemCallMaster::Par> ParticleSystemCallMaster::ParticlePrefab::Play(
    engine::Transform* parent) {
    std::shared_ptr<Par> par = PlayBase(parent);
    // A reused copy still has the local position of its last play, so it is set back to the
    // parent's origin.
    if (par) par->obj->GetTransform()->SetLocalPosition(glm::vec3(0));
    return par;
}

std::shared_ptr<ParticleSystemCallMaster::Par> ParticleSystemCallMaster::ParticlePrefab::Play(
    engine::Transform* parent, glm::vec2 anchor, glm::vec2 pos) {
    std::shared_ptr<Par> par = Play(parent);
    if (!par) return par;
    // Without a RectTransform the copy stays at the parent's origin, where Play(parent) put it.
    if (engine::RectTransform* rect = par->obj->GetRectTransform()) {
        rect->SetAnchors(anchor, anchor);
        rect->SetAnchoredPosition(pos);
    }
    return par;
}

void ParticleSystemCallMaster::ParticlePrefab::Remove(const std::shared_ptr<Par>& par) {
    if (par && pool) ReturnToPool(*pool, *par);
}

void ParticleSystemCallMaster::ParticlePrefab::Stop(const std::shared_ptr<Par>& par) {
    if (par && IsLive(*par)) StopSystems(*par->obj);
}

void ParticleSystemCallMaster::PlaySystems(engine::GameObject& obj) {
    ForEachSystem(obj, [](engine::ParticleSystem& s) { s.Play(false); });
}

void ParticleSystemCallMaster::StopSystems(engine::GameObject& obj) {
    ForEachSystem(obj, [](engine::ParticleSystem& s) { s.Stop(false); });
}

// Catalogue ---------------------------------------------------------------------------------------

ParticleSystemCallMaster* ParticleSystemCallMaster::Instance() {
    // trans turns null when the holder is destroyed; Setup then runs again on the asset already
    // loaded.
    if (instance && instance->trans) return instance.get();
    if (!instance) instance = LoadSource::LoadObject<ParticleSystemCallMaster>("ParticleSystem Call Master");
    if (!instance) return nullptr;
    instance->Setup();
    // Setup leaves trans null when there is no persistent root; the next call then tries again.
    return instance->trans ? instance.get() : nullptr;
}

void ParticleSystemCallMaster::Setup() {
    DDOL* root = DDOL::Instance();
    if (!root) return;
    engine::World* world = root->GetGameObject()->GetWorld();
    engine::GameObject* holder = world->CreateGameObject("Particle trans", root->GetTransform());
    trans = holder->GetTransform();
    // On a repeated setup the entries need fresh pools, because the old ones still point at the
    // destroyed holder.
    for (ParticlePrefab& entry : parsP) entry.CreatePool(trans.Get());
}

ParticleSystemCallMaster::ParticlePrefab* ParticleSystemCallMaster::Find(const std::string& particleName) {
    for (ParticlePrefab& entry : parsP)
        if (entry.Name() == particleName) return &entry;
    return nullptr;
}

namespace {

// The catalogue entry for a name, with a log line when there is none.
ParticleSystemCallMaster::ParticlePrefab* EntryFor(const std::string& particleName) {
    ParticleSystemCallMaster* master = ParticleSystemCallMaster::Instance();
    ParticleSystemCallMaster::ParticlePrefab* entry = master ? master->Find(particleName) : nullptr;
    if (!entry) engine::Log::Warning("Particle '{}' is not in the catalogue", particleName);
    return entry;
}

}  // namespace

std::shared_ptr<ParticleSystemCallMaster::Par> ParticleSystemCallMaster::PlayParticle(
    engine::Transform* parent, const std::string& particleName) {
    ParticlePrefab* entry = EntryFor(particleName);
    return entry ? entry->Play(parent) : nullptr;
}

std::shared_ptr<ParticleSystemCallMaster::Par> ParticleSystemCallMaster::PlayParticle(
    engine::Transform* parent, const std::string& particleName, glm::vec2 anchor, glm::vec2 pos) {
    ParticlePrefab* entry = EntryFor(particleName);
    return entry ? entry->Play(parent, anchor, pos) : nullptr;
}

void ParticleSystemCallMaster::StopParticle(const std::shared_ptr<Par>& par) {
    if (!par) return;
    // This is the same first-match lookup as in PlayParticle, so its handle reaches the entry it
    // was played from even when names repeat.
    if (ParticlePrefab* entry = EntryFor(par->parName)) entry->Stop(par);
}

void ParticleSystemCallMaster::RemoveParticle(const std::shared_ptr<Par>& par) {
    if (!par) return;
    if (ParticlePrefab* entry = EntryFor(par->parName)) entry->Remove(par);
}
