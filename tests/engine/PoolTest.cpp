/*
 * Tests tx::Pool, which hands out reusable objects round robin, grows by blocks and updates or
 * draws those in use in index order. PoolWorld sets up the engine on a fake platform and captures
 * the console, where the pool reports its growth. Probe objects write themselves into a shared
 * trail as they are updated or drawn, and the tests translate that trail into indices to see which
 * objects a pass visited and in what order. Drawing only fills a queue, so tests that look at the
 * screen call flushQueue after drawAll.
 */
#include "tx/Pool.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "objects/Clickable.h"
#include "objects/Obj.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/FakePlatform.h"
#include "tx/DxLib.h"
#include "tx/Error.h"
#include "tx/Input.h"
#include "tx/Utils.h"

namespace {

// A sprite that reports what the pool does with it.
struct Probe : tx::Obj {
    // Shared by all probes, since the pool creates them itself and a test cannot pass anything to
    // their constructor. While it is null, nothing is recorded.
    static inline std::vector<const Probe*>* trail = nullptr;
    int resets = 0;
    bool freeWhenReset = false;
    int updates = 0;
    int draws = 0;
    std::function<void()> onUpdate;

    void reset() override {
        Obj::reset();
        ++resets;
        // Read after the base class has reset the object, so it shows whether the object counts as
        // free at the end of its first reset.
        freeWhenReset = free;
    }
    void update() override {
        ++updates;
        // Recorded before the hook runs, so an object that the hook acquires appears in the trail
        // after the one that acquired it.
        if (trail) trail->push_back(this);
        if (onUpdate) onUpdate();
    }
    void draw() override {
        ++draws;
        if (trail) trail->push_back(this);
    }
};

// A subclass whose release forgets to hand the object back.
struct Sticky : tx::Obj {
    // With this override an object stays in use after release(), which is the state that
    // releaseAll has to detect.
    void release() override {}
};

class PoolWorld : public ::testing::Test {
protected:
    void SetUp() override {
        tx::dxInit();
        tx::createGlobals();
        Probe::trail = &trail;
    }
    // The static pointer outlives the fixture, while the trail it points to is a member of it.
    // Clearing it keeps a later probe from writing into a destroyed vector.
    void TearDown() override { Probe::trail = nullptr; }
    // Identifies an object by its address, because objects do not know their index. The result is
    // -1 for a null pointer or an object of another pool.
    template <class T>
    static long indexOf(tx::Pool<T>& pool, const tx::Obj* object) {
        for (std::size_t i = 0; i < pool.size(); ++i)
            if (&pool.at(i) == object) return static_cast<long>(i);
        return -1;
    }
    template <class T>
    std::vector<long> trailIndices(tx::Pool<T>& pool) {
        std::vector<long> out;
        for (const Probe* p : trail) out.push_back(indexOf(pool, p));
        return out;
    }
    // Builds the expected console output. The numbers come in pairs, first how many objects were
    // made and then the new size, so {3, 3, 2, 5} stands for 3 made on an empty pool and 2 more
    // for a total of 5.
    static std::vector<std::string> lines(std::initializer_list<int> counts) {
        std::vector<std::string> out;
        for (int c : counts) out.push_back("createActors:" + std::to_string(c));
        return out;
    }

    fake::FakePlatformScope fake;
    fake::ConsoleCapture console;
    std::vector<const Probe*> trail;
};

// These empty classes give each group of tests a suite name of its own, while all of them share
// the fixture.
class PoolCreateActors : public PoolWorld {};
class PoolAcquire : public PoolWorld {};
class PoolUpdateAll : public PoolWorld {};
class PoolDrawAll : public PoolWorld {};
class PoolReleaseAll : public PoolWorld {};
class PoolAllocation : public PoolWorld {};
class PoolGlobals : public PoolWorld {};

TEST_F(PoolCreateActors, MakesFreeResetObjectsAndPrintsBothCounts) {
    tx::Pool<Probe> pool;
    pool.initPool(3);
    pool.createActors(2);
    EXPECT_EQ(console.lines, lines({3, 3, 2, 5}));
    ASSERT_EQ(pool.size(), 5u);
    for (std::size_t i = 0; i < pool.size(); ++i) {
        EXPECT_TRUE(pool.at(i).free);
        EXPECT_EQ(pool.at(i).resets, 1);
        EXPECT_TRUE(pool.at(i).freeWhenReset);
    }
}

// The check has to come before any object is made or any line is printed, so the pool is still
// empty and the console silent afterwards.
TEST_F(PoolCreateActors, FewerThanOneIsAFailedAssertionAndPrintsNothing) {
    for (int n : {0, -3}) {
        SCOPED_TRACE(n);
        tx::Pool<tx::Obj> pool;
        try {
            pool.initPool(n);
            FAIL() << "no assertion";
        } catch (const tx::Error& e) {
            EXPECT_EQ(std::string(e.what()).rfind("assertion failure: tx\\Pool(", 0), 0u) << e.what();
        }
        EXPECT_EQ(pool.size(), 0u);
    }
    EXPECT_TRUE(console.lines.empty());
}

// Without initPool there is no block size to grow by, so acquire() throws instead of returning
// null.
TEST_F(PoolCreateActors, AnUninitialisedPoolCannotGrow) {
    tx::Pool<tx::Obj> pool;
    EXPECT_THROW(pool.acquire(), tx::Error);
    EXPECT_EQ(pool.size(), 0u);
}

TEST_F(PoolAcquire, HundredSpritesGoRoundRobinThenGrowByAHundred) {
    tx::Pool<tx::Obj> pool;
    pool.initPool(100);
    console.lines.clear();
    std::vector<long> got;
    for (int i = 0; i < 100; ++i) got.push_back(indexOf(pool, pool.acquire()));
    std::vector<long> want;
    for (long i = 1; i < 100; ++i) want.push_back(i);
    // The cursor starts at 0 and moves on before it looks, so the first object handed out is index
    // 1 and index 0 comes last, after the wrap.
    want.push_back(0);
    EXPECT_EQ(got, want);
    EXPECT_TRUE(console.lines.empty());

    tx::Obj* next = pool.acquire();
    EXPECT_EQ(pool.size(), 200u);
    // With all 100 in use the pool adds as many as initPool asked for and hands out the first of
    // the new block, index 100.
    EXPECT_EQ(indexOf(pool, next), 100);
    EXPECT_FALSE(next->free);
    EXPECT_EQ(console.lines, lines({100, 200}));
}

TEST_F(PoolAcquire, SevenButtonsGrowTheButtonPoolByFive) {
    tx::Pool<tx::Clickable> pool;
    pool.initPool(5);
    console.lines.clear();
    std::vector<long> got;
    for (int i = 0; i < 7; ++i) got.push_back(indexOf(pool, pool.acquire()));
    EXPECT_EQ(got, (std::vector<long>{1, 2, 3, 4, 0, 5, 6}));
    EXPECT_EQ(pool.size(), 10u);
    EXPECT_EQ(console.lines, lines({5, 10}));
}

// The search starts behind the last object handed out, at 7, and not at the one released. It gives
// 8, 9 and 0, passes 1 to 4, which are in use, and reaches 5 last. The cursor stays on the index
// it returned.
TEST_F(PoolAcquire, AReleasedObjectIsNotPreferred) {
    tx::Pool<tx::Obj> pool;
    pool.initPool(10);
    for (int i = 0; i < 7; ++i) pool.acquire();  // 1..7
    pool.at(5).release();
    EXPECT_EQ(indexOf(pool, pool.acquire()), 8);
    EXPECT_EQ(indexOf(pool, pool.acquire()), 9);
    EXPECT_EQ(indexOf(pool, pool.acquire()), 0);
    EXPECT_EQ(indexOf(pool, pool.acquire()), 5);
    EXPECT_EQ(pool.cursor(), 5u);
}

// The one reset is that of the creation, and the old x survives. Whoever acquires an object has to
// call reset() or set the fields it needs.
TEST_F(PoolAcquire, DoesNotResetTheObject) {
    tx::Pool<Probe> pool;
    pool.initPool(2);
    pool.at(1).x = 42;
    Probe* p = pool.acquire();
    EXPECT_EQ(p, &pool.at(1));
    EXPECT_EQ(p->resets, 1);
    EXPECT_EQ(p->x, 42.0f);
}

TEST_F(PoolAcquire, WithoutGrowthGivesUpUntilTheNextUpdateAll) {
    // False turns growth off. The first acquire that finds nothing then makes the pool refuse
    // further ones, even after a release, until updateAll lifts the refusal.
    tx::Pool<tx::Obj> pool(false);
    pool.initPool(2);
    tx::Obj* a = pool.acquire();
    ASSERT_NE(pool.acquire(), nullptr);
    EXPECT_EQ(pool.acquire(), nullptr);
    a->release();
    EXPECT_EQ(pool.acquire(), nullptr);  // gave up for this frame
    pool.updateAll();
    EXPECT_EQ(pool.acquire(), a);
    EXPECT_EQ(pool.size(), 2u);
}

TEST_F(PoolUpdateAll, UpdatesObjectsInUseInIndexOrder) {
    tx::Pool<Probe> pool;
    pool.initPool(5);
    for (int i = 0; i < 4; ++i) pool.acquire();  // 1, 2, 3, 4
    pool.at(2).free = true;                       // handed back directly
    pool.updateAll();
    EXPECT_EQ(trailIndices(pool), (std::vector<long>{1, 3, 4}));
}

// Whether an object is in use is decided when the pass reaches it, not from a list made at the
// start. A change ahead of the current index therefore counts in the same pass, and one behind it
// counts in the next.
TEST_F(PoolUpdateAll, ReleaseAndAcquireDuringThePass) {
    tx::Pool<Probe> pool;
    pool.initPool(8);
    for (int i = 0; i < 4; ++i) pool.acquire();  // 1..4, cursor at 4
    // 1 releases 3 (ahead: skipped) and acquires 5 (ahead: visited this pass).
    pool.at(1).onUpdate = [&] {
        pool.at(3).release();
        pool.acquire();
    };
    pool.updateAll();
    EXPECT_EQ(trailIndices(pool), (std::vector<long>{1, 2, 4, 5}));

    // 4 acquires 0 (behind: first visited in the next pass).
    trail.clear();
    pool.at(1).onUpdate = nullptr;
    pool.at(4).onUpdate = [&] {
        pool.at(4).onUpdate = nullptr;
        for (int i = 0; i < 3; ++i) pool.acquire();  // 6, 7, then 0
    };
    pool.updateAll();
    EXPECT_EQ(trailIndices(pool), (std::vector<long>{1, 2, 4, 5, 6, 7}));
    trail.clear();
    pool.updateAll();
    EXPECT_EQ(trailIndices(pool), (std::vector<long>{0, 1, 2, 4, 5, 6, 7}));
}

// The pass ends at the size the pool had when it began. Index 3, the first of the new block, is in
// use at once but gets its first update in the following pass.
TEST_F(PoolUpdateAll, AGrowthDuringThePassIsNotVisitedAndTheRestStillIs) {
    tx::Pool<Probe> pool;
    pool.initPool(3);
    for (int i = 0; i < 3; ++i) pool.acquire();
    pool.at(0).onUpdate = [&] {
        pool.at(0).onUpdate = nullptr;
        pool.acquire();  // full: grows, the storage moves
    };
    pool.updateAll();
    EXPECT_EQ(pool.size(), 6u);
    EXPECT_EQ(trailIndices(pool), (std::vector<long>{0, 1, 2}));
    trail.clear();
    pool.updateAll();
    EXPECT_EQ(trailIndices(pool), (std::vector<long>{0, 1, 2, 3}));
}

// Callers keep plain pointers to acquired objects, so growth must not move any object. With the
// one held before the loop, 11 objects are in use, which takes four blocks of 3.
TEST_F(PoolCreateActors, GrowingLeavesEveryObjectWhereItWas) {
    tx::Pool<tx::Obj> pool;
    pool.initPool(3);
    std::vector<const tx::Obj*> before;
    for (std::size_t i = 0; i < pool.size(); ++i) before.push_back(&pool.at(i));
    tx::Obj* held = pool.acquire();  // index 1
    held->x = 7;
    for (int i = 0; i < 10; ++i) pool.acquire();  // grows to 6, 9, then 12
    ASSERT_EQ(pool.size(), 12u);
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(&pool.at(i), before[i]) << i;
    held->x = 8;
    EXPECT_EQ(pool.at(1).x, 8.0f);
    // Every object is its own, also across the blocks of later growth.
    for (std::size_t i = 0; i < pool.size(); ++i)
        for (std::size_t j = i + 1; j < pool.size(); ++j) ASSERT_NE(&pool.at(i), &pool.at(j)) << i << " " << j;
}

TEST_F(PoolUpdateAll, RunsTheMostDerivedUpdate) {
    tx::Pool<tx::Clickable> pool;
    pool.initPool(1);
    tx::Clickable* button = pool.acquire();
    button->reset();
    pool.updateAll();
    EXPECT_EQ(button->enabledFrames, 1u);
    EXPECT_EQ(button->age, 1u);
}

// Only updateAll lifts the refusal of a pool without growth. Drawing must not: after the failed
// acquire, index 0 is released and drawAll is called, and still null comes back.
TEST_F(PoolDrawAll, DrawsObjectsInUseInIndexOrderAndKeepsTheGiveUp) {
    tx::Pool<Probe> pool(false);
    pool.initPool(3);
    pool.acquire();
    pool.acquire();
    pool.acquire();
    pool.at(1).release();
    EXPECT_EQ(pool.acquire(), &pool.at(1));
    pool.at(2).release();
    pool.at(0).release();
    pool.drawAll();
    EXPECT_EQ(trailIndices(pool), (std::vector<long>{1}));
    EXPECT_EQ(pool.at(1).updates, 0);
    EXPECT_EQ(pool.acquire(), &pool.at(2));
    EXPECT_EQ(pool.acquire(), &pool.at(0));
    EXPECT_EQ(pool.acquire(), nullptr);
    pool.at(0).release();
    pool.drawAll();
    EXPECT_EQ(pool.acquire(), nullptr);
}

// The sine of 1.5 is about 0.997, so x becomes 100 + 9.97 = 109.97 and is drawn at 109, with the
// fraction dropped.
TEST_F(PoolDrawAll, DrawsAButtonWhereItsShakeHasMovedIt) {
    tx::Pool<tx::Clickable> pool;
    pool.initPool(1);
    tx::Clickable* button = pool.acquire();
    button->reset();
    button->hasImage = true;
    button->image = 5;
    button->x = 100;
    button->y = 50;
    button->shake = 10;
    button->age = 3;  // 10 * sin(1.5) to the right
    pool.drawAll();
    tx::flushQueue();
    ASSERT_EQ(fake->graphDraws.size(), 1u);
    EXPECT_EQ(fake->graphDraws[0].x, 109);
    EXPECT_EQ(fake->graphDraws[0].y, 50);
}

// On the same layer the index decides, not the order of acquiring. The object acquired third has
// index 0, so its image 10 is drawn first and lies at the bottom.
TEST_F(PoolDrawAll, AHigherIndexIsDrawnOnTop) {
    tx::Pool<tx::Obj> pool;
    pool.initPool(3);
    tx::Obj* first = pool.acquire();  // index 1
    tx::Obj* second = pool.acquire(); // index 2
    tx::Obj* third = pool.acquire();  // index 0
    for (tx::Obj* s : {first, second, third}) {
        s->reset();
        s->hasImage = true;
        s->layer = 3;
    }
    first->image = 11;
    second->image = 12;
    third->image = 10;
    pool.drawAll();
    tx::flushQueue();
    ASSERT_EQ(fake->graphDraws.size(), 3u);
    EXPECT_EQ(fake->graphDraws[0].handle, 10);
    EXPECT_EQ(fake->graphDraws[1].handle, 11);
    EXPECT_EQ(fake->graphDraws[2].handle, 12);
}

TEST_F(PoolReleaseAll, ReleasesWhatIsInUseThenDropsEverything) {
    tx::Pool<tx::Obj> pool;
    pool.initPool(4);
    tx::Obj* owner = pool.acquire();
    pool.acquire();
    owner->reset();
    fake->addImage("face.png", 4, 4);
    owner->image = tx::loadGraph("face.png", 0);
    owner->ownsImage = true;
    // Copied now, because releaseAll destroys the object that owner points to.
    const int handle = owner->image;
    pool.releaseAll();
    EXPECT_EQ(pool.size(), 0u);
    EXPECT_EQ(pool.cursor(), 0u);
    EXPECT_EQ(fake->deletedGraphs, std::vector<int>{handle});

    console.lines.clear();
    // The pool still knows its block size of 4 after releaseAll, so an acquire refills it without
    // another initPool and starts again at index 1.
    tx::Obj* again = pool.acquire();
    EXPECT_EQ(pool.size(), 4u);
    EXPECT_EQ(indexOf(pool, again), 1);
    EXPECT_EQ(console.lines, lines({4, 4}));
}

// The failed assertion leaves all three objects in place, so pointers to them stay valid. Once the
// object is marked free, the same call goes through.
TEST_F(PoolReleaseAll, AnObjectStillInUseIsNotDestroyed) {
    tx::Pool<Sticky> pool;
    pool.initPool(3);
    pool.acquire();
    try {
        pool.releaseAll();
        FAIL() << "no assertion";
    } catch (const tx::Error& e) {
        EXPECT_EQ(std::string(e.what()).rfind("assertion failure: tx\\Pool(", 0), 0u) << e.what();
    }
    EXPECT_EQ(pool.size(), 3u);
    pool.at(1).free = true;
    EXPECT_NO_THROW(pool.releaseAll());
    EXPECT_EQ(pool.size(), 0u);
}

TEST_F(PoolGlobals, StartUpFillsBothPoolsAndTheButtonPoolGrowsByFive) {
    console.lines.clear();
    tx::objPool.initPool(100);
    tx::buttonPool.initPool(5);
    EXPECT_EQ(console.lines, lines({100, 100, 5, 5}));
    console.lines.clear();
    for (int i = 0; i < 7; ++i) ASSERT_NE(tx::buttonPool.acquire(), nullptr);
    EXPECT_EQ(tx::buttonPool.size(), 10u);
    EXPECT_EQ(tx::objPool.size(), 100u);
    EXPECT_EQ(console.lines, lines({5, 10}));
}

TEST_F(PoolAllocation, PassesWithoutGrowthAllocateNothing) {
    // Turned off so that the fake's log of calls cannot add allocations of its own to the count.
    fake->recordCalls = false;
    tx::Pool<tx::Obj> sprites;
    tx::Pool<tx::Clickable> buttons;
    sprites.initPool(10);
    buttons.initPool(3);
    for (int i = 0; i < 6; ++i) {
        tx::Obj* s = sprites.acquire();
        s->reset();
        s->width = 10;
        s->height = 10;
        s->vx = 1;
        s->layer = i % 6;
    }
    tx::Clickable* b = buttons.acquire();
    b->reset();
    b->width = b->height = 64;
    b->x = b->y = 100;
    b->hoverEffect = true;
    sprites.drawAll();
    buttons.drawAll();
    tx::flushQueue();

    // Counting starts after one frame has been drawn and flushed, which keeps what that first
    // frame allocates out of the result.
    fake::AllocationScope scope;
    for (int frame = 0; frame < 30; ++frame) {
        fake->mouseX = 90 + frame % 20;
        fake->mouseY = 100;
        tx::input->update();
        // Six of the ten sprites are taken, so 30 sparks have to pass through the other four. That
        // works because a life of 3 ends soon enough for their places to be used again. The size
        // of 10 at the end confirms it.
        tx::Obj* spark = sprites.acquire();
        spark->reset();
        spark->life = 3;
        sprites.updateAll();
        buttons.updateAll();
        sprites.drawAll();
        buttons.drawAll();
        tx::flushQueue();
    }
    EXPECT_EQ(scope.count(), 0u);
    EXPECT_EQ(sprites.size(), 10u);
}

}  // namespace
