/*
 * Checks that a Ref follows its object's lifetime: once the object is destroyed it tests false,
 * equals nullptr and throws when dereferenced.
 */
#include <gtest/gtest.h>

#include "engine/core/Object.h"

namespace engine {
namespace {

class Thing : public Object {};

TEST(ObjectRefTest, ARefTestsFalseOnceItsObjectIsGoneEvenWhenTheSlotIsReused) {
    auto first = std::make_unique<Thing>();
    Ref<Thing> ref = first.get();
    EXPECT_TRUE(ref);
    EXPECT_EQ(ref.Get(), first.get());
    first.reset();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ref == nullptr);
    auto second = std::make_unique<Thing>();  // takes the freed slot
    EXPECT_FALSE(ref) << "a stale handle never sees the slot's next object";
    EXPECT_THROW(*ref, MissingReferenceError);
    Ref<Thing> fresh = second.get();
    EXPECT_TRUE(fresh);
    // The old ref must stay unequal even to a ref made for the object that took over its slot.
    EXPECT_FALSE(fresh == ref);
}

TEST(ObjectRefTest, EmptyRefsAreFalseAndEqual) {
    Ref<Thing> a, b(nullptr);
    EXPECT_FALSE(a);
    EXPECT_TRUE(a == b);
}

}  // namespace
}  // namespace engine
