/*
 * Checks how reference counts move between the autorelease pool and the containers that hold
 * counted pointers. A static counter, raised in the test class's constructor and lowered in its
 * destructor, shows when an object is really deleted. Tests typically create objects owned by the
 * pool, put them in a container and drain the pool, so the counts that remain are the container's
 * own. The fixture resets the counter before a test, then drains the pool and expects zero live
 * objects after it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Map.h"
#include "engine/base/Ref.h"
#include "engine/base/Vector.h"

namespace {

using engine::AutoreleasePool;
using engine::Ref;

// Counts how many instances are alive.
class Tracked : public Ref {
public:
    static int alive;
    Tracked() { ++alive; }
    ~Tracked() override { --alive; }
    static Tracked* createAutoreleased() {
        auto* t = new Tracked();
        t->autorelease();
        return t;
    }
};
int Tracked::alive = 0;

class RefContainers : public ::testing::Test {
protected:
    void SetUp() override { Tracked::alive = 0; }
    // Runs after the test body has returned, so containers local to it have already dropped their
    // references. What the pool still holds goes here; a count other than 0 means a retain without
    // its release.
    void TearDown() override {
        AutoreleasePool::getInstance()->clear();
        EXPECT_EQ(Tracked::alive, 0) << "an object leaked";
    }
};

TEST_F(RefContainers, AutoreleasedObjectLivesUntilPoolDrainUnlessRetained) {
    Tracked* dropped = Tracked::createAutoreleased();
    Tracked* kept = Tracked::createAutoreleased();
    // Takes kept from 1 to 2. The drain takes one reference from each object, so kept stays at 1
    // while dropped reaches 0 and is deleted; dropped must not be used after clear().
    kept->retain();
    EXPECT_EQ(dropped->getReferenceCount(), 1u);
    EXPECT_TRUE(AutoreleasePool::getInstance()->contains(dropped));
    EXPECT_EQ(Tracked::alive, 2);

    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(Tracked::alive, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
    EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(RefContainers, ObjectsAutoreleasedWhileDrainingAreReleasedInTheSameDrain) {
    // Its destructor autoreleases another object, as a node's clean-up can.
    struct Chained : Ref {
        // Runs in the middle of the drain, so the new object enters a pool that is being emptied.
        // The size of 0 below needs the drain to go on until nothing is left.
        ~Chained() override { Tracked::createAutoreleased(); }
    };
    (new Chained())->autorelease();
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(AutoreleasePool::getInstance()->size(), 0u);
}

TEST_F(RefContainers, VectorRetainsOnInsertionAndReleasesOnRemoval) {
    engine::Vector<Tracked*> vector;
    Tracked* a = Tracked::createAutoreleased();
    Tracked* b = Tracked::createAutoreleased();
    Tracked* c = Tracked::createAutoreleased();
    vector.pushBack(a);
    vector.pushBack(b);
    vector.insert(0, c);
    vector.pushBack(nullptr);
    vector.insert(9, a);  // out of range: ignored, not retained
    // One reference from creation and one from pushBack. Had the insert at 9 retained before its
    // range check, this would be 3.
    EXPECT_EQ(a->getReferenceCount(), 2u);
    AutoreleasePool::getInstance()->clear();
    // The order is c, a, b: c went in at the front and the null was not stored.
    ASSERT_EQ(vector.size(), 3u);
    EXPECT_EQ(vector.at(0), c);
    EXPECT_EQ(vector.at(7), nullptr);
    EXPECT_EQ(a->getReferenceCount(), 1u);

    {
        engine::Vector<Tracked*> copy(vector);
        EXPECT_EQ(a->getReferenceCount(), 2u);
        copy.eraseObject(a);
        EXPECT_EQ(a->getReferenceCount(), 1u);
    }
    EXPECT_EQ(b->getReferenceCount(), 1u);

    vector.erase(0);  // c goes
    EXPECT_EQ(Tracked::alive, 2);
    // The vector was a, b and becomes b, b, so b is counted once for each slot it fills.
    vector.replace(0, b);  // a replaced by a second reference to b
    EXPECT_EQ(Tracked::alive, 1);
    EXPECT_EQ(b->getReferenceCount(), 2u);
    vector.eraseObject(b, true);
    EXPECT_TRUE(vector.empty());
    EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(RefContainers, VectorMoveAndAssignKeepCountsBalanced) {
    engine::Vector<Tracked*> first;
    first.pushBack(Tracked::createAutoreleased());
    first.pushBack(Tracked::createAutoreleased());
    AutoreleasePool::getInstance()->clear();
    engine::Vector<Tracked*> second;
    second = first;
    EXPECT_EQ(first.front()->getReferenceCount(), 2u);
    // Each object falls from 2 references to 1, because moving transfers first's references
    // without retaining again.
    second = std::move(first);  // second's own references go, first's move over
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second.front()->getReferenceCount(), 1u);
    second.popBack();
    EXPECT_EQ(Tracked::alive, 1);
}

TEST_F(RefContainers, MapRetainsValuesAndReleasesReplacedOnes) {
    engine::Map<std::string, Tracked*> map;
    Tracked* a = Tracked::createAutoreleased();
    map.insert("k", a);
    map.insert("k", a);  // same value again: count unchanged
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(a->getReferenceCount(), 1u);
    EXPECT_EQ(map.at("k"), a);
    EXPECT_EQ(map.at("missing"), nullptr);

    {
        engine::Map<std::string, Tracked*> copy(map);
        EXPECT_EQ(a->getReferenceCount(), 2u);
    }
    Tracked* c = Tracked::createAutoreleased();
    map.insert("k", c);
    EXPECT_EQ(Tracked::alive, 1);  // a released when replaced; c still in the pool
    EXPECT_EQ(map.erase("k"), 1u);
    EXPECT_EQ(map.erase("k"), 0u);
}

}  // namespace
