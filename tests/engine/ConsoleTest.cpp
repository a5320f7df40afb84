/*
 * Checks that tx::consoleLine() formats its arguments and hands over one whole line per call,
 * whatever the length.
 */
#include "tx/Console.h"

#include <gtest/gtest.h>

#include "tests/support/ConsoleCapture.h"

TEST(Console, FormatsOneLinePerCall) {
    fake::ConsoleCapture out;
    tx::consoleLine("graph load:%d delete:%d", 3, 2);
    tx::consoleLine("make cache:%s", "logo");
    EXPECT_EQ(out.lines, (std::vector<std::string>{"graph load:3 delete:2", "make cache:logo"}));
}

TEST(Console, KeepsLinesLongerThanTheStackBuffer) {
    fake::ConsoleCapture out;
    // 2000 characters force the path for text that outgrows the fixed buffer; nothing may be cut.
    const std::string path(2000, 'x');
    tx::consoleLine("loding sound file error!:%s", path.c_str());
    ASSERT_EQ(out.lines.size(), 1u);
    EXPECT_EQ(out.lines[0], "loding sound file error!:" + path);
}
