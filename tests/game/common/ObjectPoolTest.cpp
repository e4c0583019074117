// Both object pools on a real headless world: when copies are made, where they wait, and what a
// return of an object the pool never handed out does.
#include <memory>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/common/ObjectPool.h"
#include "src/common/zav/ObjectPool.h"
#include "tests/game/GameTestSupport.h"

namespace {

using engine::GameObject;
using engine::Ref;

// Each test gets a new pool that makes its copies under holder, while elsewhere stands for
// whatever a user attaches them to. Every return the pool reports through OnObjRemoved lands in
// removed, so a test can check how many returns there were and in which order.
class ObjectPoolTest : public gametest::GameRuntimeTest {
protected:
    void SetUp() override {
        GameRuntimeTest::SetUp();
        holder = World().CreateGameObject("Holder");
        elsewhere = World().CreateGameObject("Elsewhere");
        pool = std::make_unique<ObjectPool>(prefab, holder->GetTransform());
        // The callback holds this, so the pool must not report returns after the fixture is gone.
        // As a member, the pool goes with it.
        pool->OnObjRemoved = [this](GameObject* obj) { removed.push_back(obj); };
    }
    // Hands out an object and moves it away from the holder, as a user of the pool would.
    GameObject* TakeOut() {
        GameObject* obj = pool->GetObjInPool();
        // With the copy moved away, the child count of holder tells only of waiting copies.
        obj->GetTransform()->SetParent(elsewhere->GetTransform());
        return obj;
    }

    // Built while the fixture is constructed, before SetUp starts the world, which is why the copy
    // is made detached.
    std::shared_ptr<engine::Template> prefab =
        std::make_shared<engine::Template>(GameObject::CreateDetached("Copy"));
    GameObject* holder = nullptr;
    GameObject* elsewhere = nullptr;
    std::unique_ptr<ObjectPool> pool;
    std::vector<GameObject*> removed;
};

TEST_F(ObjectPoolTest, AnEmptyPoolMakesExactlyOneCopyUnderItsParent) {
    GameObject* obj = pool->GetObjInPool();
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->Name(), "Copy");
    EXPECT_EQ(obj->Parent(), holder);
    EXPECT_EQ(holder->GetTransform()->ChildCount(), 1);
    EXPECT_TRUE(pool->listAvailable.empty());
    ASSERT_EQ(pool->listCurrent.size(), 1u);
    EXPECT_EQ(pool->listCurrent[0], obj);
}

TEST_F(ObjectPoolTest, AReturnedObjectWaitsUnderTheParentAndIsHandedOutAgain) {
    GameObject* obj = TakeOut();
    // A scale other than the default, so that a reset on return would show.
    obj->GetTransform()->SetLocalScale(glm::vec3(3));
    pool->TakeObjBackInPool(obj);
    EXPECT_EQ(obj->Parent(), holder);
    EXPECT_EQ(obj->GetTransform()->LocalScale(), glm::vec3(3)) << "local values stay when it comes back";
    EXPECT_EQ(removed, std::vector<GameObject*>{obj});
    EXPECT_TRUE(pool->listCurrent.empty());
    // The same pointer and a single child under holder together prove reuse: a second copy would
    // raise the count to 2.
    EXPECT_EQ(pool->GetObjInPool(), obj);
    EXPECT_EQ(holder->GetTransform()->ChildCount(), 1);
}

TEST_F(ObjectPoolTest, ReturningAnObjectItDidNotHandOutChangesNothing) {
    GameObject* out = TakeOut();
    GameObject* stranger = World().CreateGameObject("Stranger", elsewhere->GetTransform());
    pool->TakeObjBackInPool(stranger);
    pool->TakeObjBackInPool(nullptr);
    // Only this first return of out counts. If the repeat were accepted too, listAvailable would
    // hold the object twice and could hand it to two users at once.
    pool->TakeObjBackInPool(out);
    pool->TakeObjBackInPool(out);  // already back
    EXPECT_EQ(stranger->Parent(), elsewhere);
    EXPECT_EQ(removed, std::vector<GameObject*>{out});
    EXPECT_EQ(pool->listAvailable.size(), 1u);
}

TEST_F(ObjectPoolTest, RemoveAllReturnsEveryHandedOutObjectOldestFirst) {
    GameObject* first = TakeOut();
    GameObject* second = TakeOut();
    GameObject* third = TakeOut();
    EXPECT_EQ(holder->GetTransform()->ChildCount(), 0);
    pool->RemoveAllCurrentObj();
    EXPECT_EQ(removed, (std::vector<GameObject*>{first, second, third}));
    EXPECT_TRUE(pool->listCurrent.empty());
    EXPECT_EQ(holder->GetTransform()->ChildCount(), 3);
}

TEST_F(ObjectPoolTest, ACopyDestroyedWithItsHostDropsOutQuietly) {
    GameObject* lost = TakeOut();
    // This copy stays under holder, so the destruction of elsewhere takes only lost with it.
    GameObject* kept = pool->GetObjInPool();
    World().Destroy(elsewhere);
    // A frame passes so that the destruction is complete before the pool walks its handed-out
    // objects.
    Frames(1);
    pool->RemoveAllCurrentObj();
    EXPECT_EQ(removed, std::vector<GameObject*>{kept}) << "only the live one is returned";
    EXPECT_EQ(pool->GetObjInPool(), kept);
    // The one waiting copy has just been taken, so the pool must make another here.
    GameObject* fresh = pool->GetObjInPool();
    EXPECT_NE(fresh, nullptr);
    EXPECT_NE(fresh, lost);
}

// The shared library's edition: the same rules under other names, and idle copies can be destroyed.
TEST_F(ObjectPoolTest, SecondEditionReturnsByRemoveObjAndDestroysOnlyIdleCopies) {
    // This pool shares the template and holder with the fixture's pool but keeps its own lists,
    // hence its own record of returns.
    Zav::Common::ObjectPool zavPool(prefab, holder->GetTransform());
    std::vector<GameObject*> zavRemoved;
    zavPool.OnObjRemoved = [&](GameObject* obj) { zavRemoved.push_back(obj); };
    GameObject* idle = zavPool.GetObjInPool();
    GameObject* out = zavPool.GetObjInPool();
    zavPool.RemoveObj(idle);
    zavPool.RemoveObj(idle);
    EXPECT_EQ(zavRemoved, std::vector<GameObject*>{idle});
    ASSERT_EQ(zavPool.ListAvailable().size(), 1u);
    EXPECT_EQ(zavPool.ListAvailable()[0], idle);

    // A Ref turns false once its object is destroyed, which a raw pointer could not tell. The two
    // show that idle goes and out stays.
    Ref<GameObject> idleRef(idle), outRef(out);
    zavPool.DestroyListAvailable();
    Frames(1);
    EXPECT_TRUE(zavPool.ListAvailable().empty());
    EXPECT_FALSE(idleRef);
    EXPECT_TRUE(outRef);
    EXPECT_EQ(zavPool.ListCurrent().size(), 1u);
}

}  // namespace
