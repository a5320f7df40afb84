// main of the engine's tests: every case from a fresh engine
// (FreshEngine.h), with the gallery's particle counter, which lives as long
// as the program, from 0.

#include <gtest/gtest.h>

#include "app/EngineState.h"
#include "programs/gallery/SceneTitle.h"
#include "tests/support/FreshEngine.h"

void fake::freshProcess() {
    tx::resetEngineState();
    tx::SceneTitle::resetParticleCounter();
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new fake::FreshEngine);
    return RUN_ALL_TESTS();
}
