/*
 * Checks the numbers a HandleTable gives out: they rise by one from 1, do not reuse a freed one
 * straight away, and return to 1 before INT_MAX.
 */
#include "platform/host/HandleTable.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

using platform::HandleTable;

namespace {

TEST(HandleTable, HandlesCountUpSoAFreedOneIsNotHandedOutAgainAtOnce) {
    HandleTable<std::string> table;
    const int first = table.add("a");
    const int second = table.add("b");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_TRUE(table.erase(first));
    EXPECT_EQ(table.find(first), nullptr);
    EXPECT_EQ(table.add("c"), 3);
    EXPECT_EQ(*table.find(second), "b");
    EXPECT_FALSE(table.erase(first));
    EXPECT_FALSE(table.erase(0));
}

TEST(HandleTable, AfterTheLargestHandleItStartsAgainAtOne) {
    // The first handle is one above the number given, so INT_MAX - 3 leaves two before the wrap.
    // Entries stored before it stay reachable, and values may be move-only.
    HandleTable<std::unique_ptr<int>> table(INT_MAX - 3);
    EXPECT_EQ(table.add(std::make_unique<int>(1)), INT_MAX - 2);
    EXPECT_EQ(table.add(std::make_unique<int>(2)), INT_MAX - 1);
    // INT_MAX itself is never handed out: counting past it would overflow.
    EXPECT_EQ(table.add(std::make_unique<int>(3)), 1);
    EXPECT_EQ(table.add(std::make_unique<int>(4)), 2);
    EXPECT_EQ(table.size(), 4u);
    ASSERT_NE(table.find(INT_MAX - 1), nullptr);
    EXPECT_EQ(**table.find(INT_MAX - 1), 2);
    EXPECT_EQ(**table.find(1), 3);
}

}  // namespace
