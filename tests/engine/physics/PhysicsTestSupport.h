#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine::test {

using ContactLog = std::vector<std::string>;

// Writes "Kind:other" for every collision and trigger callback its object gets, e.g.
// "CollisionEnter:ground" or "TriggerExit:zone". An optional hook runs after each note.
class ContactRecorder : public Behaviour {
public:
    static constexpr const char* kTypeName = "ContactRecorder";
    const char* TypeName() const override { return kTypeName; }

    ContactLog log;
    std::function<void(const std::string& kind, Collider2D* other)> hook;

protected:
    void OnCollisionEnter2D(const Collision2D& c) override { Note("CollisionEnter", c); }
    void OnCollisionStay2D(const Collision2D& c) override { Note("CollisionStay", c); }
    void OnCollisionExit2D(const Collision2D& c) override { Note("CollisionExit", c); }
    void OnTriggerEnter2D(Collider2D* other) override { Note("TriggerEnter", other); }
    void OnTriggerStay2D(Collider2D* other) override { Note("TriggerStay", other); }
    void OnTriggerExit2D(Collider2D* other) override { Note("TriggerExit", other); }

private:
    void Note(const std::string& kind, const Collision2D& c) {
        Rigidbody2D* ownBody = c.otherCollider->AttachedRigidbody();
        EXPECT_TRUE(c.otherCollider->GetGameObject() == GetGameObject() ||
                    (ownBody && ownBody->GetGameObject() == GetGameObject()))
            << "the own collider is on this object or on a child carried by this object's body";
        Note(kind, c.collider);
    }
    void Note(const std::string& kind, Collider2D* other) {
        log.push_back(kind + ":" + other->GetGameObject()->Name());
        if (hook) hook(kind, other);
    }
};

// An engine with a physics world and fixed 0.02 s frames, each running exactly one physics step.
class PhysicsFixture : public ::testing::Test {
protected:
    PhysicsFixture() {
        engine.AddSystem(&physics);
        engine.Frame(0);  // the first frame has no delta, so no step
    }

    // A box of size (world units) at position, with a recorder, a body when type is given, and
    // a trigger flag.
    GameObject* MakeBox(const std::string& name, glm::vec2 position, glm::vec2 size = {1, 1},
                        std::optional<RigidbodyType2D> type = std::nullopt, bool trigger = false) {
        GameObject* go = engine.GetWorld().CreateGameObject(name);
        go->GetTransform()->SetPosition({position, 0});
        go->AddComponent<ContactRecorder>();
        if (type) go->AddComponent<Rigidbody2D>()->SetBodyType(*type);
        auto* box = go->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return go;
    }

    static ContactLog& Log(GameObject* go) { return go->GetComponent<ContactRecorder>()->log; }
    static Rigidbody2D* Body(GameObject* go) { return go->GetComponent<Rigidbody2D>(); }
    static glm::vec2 Position(GameObject* go) { return glm::vec2(go->GetTransform()->Position()); }

    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) engine.Frame(Time::FixedDeltaTime());
    }

    // Declared first so the objects go before it.
    PhysicsWorld2D physics;
    Engine engine;
};

}  // namespace engine::test
