#pragma once
// Starting programs from tests, the same way on every system: other programs,
// or this test program again to play a part of a test in a process of its own.

#include <string>
#include <vector>

namespace testsupport {

int processId();

// The running program's own path.
std::string selfPath();

enum class Output { Shared, Discarded };

// Starts `command` (program, then arguments) and waits for it. Its exit
// status, or -1 when it did not start or did not end by exiting. With
// `errorFile` named, its standard error goes into that file.
int runProcess(const std::vector<std::string>& command, Output output = Output::Shared,
               const std::string& errorFile = {});

// A part of a test that runs as a process of its own; its result is the
// process's exit status. Defined at namespace scope with TX_CHILD_ROLE.
using ChildRole = int (*)();
bool registerChildRole(const char* name, ChildRole role);

// Runs this program again in the named role; its exit status as runProcess.
int runChildRole(const char* name, const std::string& errorFile = {});

// For the main of a test program with roles: true, with the status, when
// this process was started in a role and has played it.
bool playChildRole(int argc, char** argv, int* status);

}  // namespace testsupport

#define TX_CHILD_ROLE(name)                                                                    \
    static int txChildRole_##name();                                                           \
    [[maybe_unused]] static const bool txChildRoleRegistered_##name =                          \
        ::testsupport::registerChildRole(#name, txChildRole_##name);                           \
    static int txChildRole_##name()
