#pragma once
// Every case of a test program on the engine starts and ends with the
// engine's process state as a process starts with it: a listener resets it
// before the case's fixture is made and again after it is gone, and puts the
// null backend and standard output and error back. So no fixture resets
// anything itself, and the cases run alike in any order.

#include <gtest/gtest.h>

namespace fake {

// The engine's process state (tx::resetEngineState) and that of the programs
// the test program runs, as a new process has them; the installed backend
// and the console's sinks stay. What the listener does around every case, and what a case that runs
// a program twice does between the runs. The test program's main defines
// it: it knows which programs it runs.
void freshProcess();

class FreshEngine : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override;
    void OnTestEnd(const ::testing::TestInfo&) override;
};

}  // namespace fake
