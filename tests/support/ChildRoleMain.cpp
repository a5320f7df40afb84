// main of the test programs whose tests run parts of themselves as
// processes of their own (TX_CHILD_ROLE).

#include <gtest/gtest.h>

#include "tests/support/Process.h"

int main(int argc, char** argv) {
    if (int status = 0; testsupport::playChildRole(argc, argv, &status)) return status;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
