/*
 * Checks that tick() of tx::Scene pumps the window messages first, then runs update() once and
 * returns its result, or returns 0 without an update when the pump answers with a non-zero value.
 * ProbeScene counts its updates and hands back a preset result, while the fake platform supplies
 * the pump's answer.
 */
#include "scenes/Scene.h"

#include <gtest/gtest.h>

#include "tests/support/FakePlatform.h"

namespace {

class ProbeScene : public tx::Scene {
public:
    std::int32_t update() override {
        ++updates;
        return result;
    }
    void init() override {}
    void cleanup() override {}

    std::int32_t result = 1;
    int updates = 0;
};

class SceneTick : public ::testing::Test {
protected:
    fake::FakePlatformScope fake;
    ProbeScene scene;
};

TEST_F(SceneTick, PumpsMessagesThenReturnsTheUpdateResult) {
    int updatesWhenPumped = -1;
    // Copies the update count at the moment of the pump; it equals `before` only if the pump came
    // ahead of update().
    fake->onProcessMessage = [&] { updatesWhenPumped = scene.updates; };
    for (const std::int32_t result : {1, 0, 7, -1}) {
        SCOPED_TRACE(result);
        scene.result = result;
        const int before = scene.updates;
        EXPECT_EQ(scene.tick(), result);
        EXPECT_EQ(scene.updates, before + 1);
        EXPECT_EQ(updatesWhenPumped, before);
    }
    EXPECT_EQ(fake->count("ProcessMessage()"), 4);
}

TEST_F(SceneTick, StopsWithoutUpdateWhenTheWindowIsGone) {
    for (const int failure : {-1, 1}) {
        SCOPED_TRACE(failure);
        fake->processMessageResult = failure;
        EXPECT_EQ(scene.tick(), 0);
        EXPECT_EQ(scene.updates, 0);
    }
    fake->processMessageResult = 0;
    EXPECT_EQ(scene.tick(), 1);
    EXPECT_EQ(scene.updates, 1);
}

}  // namespace
