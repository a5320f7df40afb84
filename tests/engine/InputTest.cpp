/*
 * Drives tx::Input against a fake platform and checks what it publishes after update(). A test
 * writes raw pointer, button, key, wheel, text or focus state into the fake, calls update() once
 * per simulated frame and then reads the getters, so a raw change shows only after the next
 * update(). Button states are compared as short strings made by show(), which lets a press, hold
 * and release stand as a list. Playback tests feed packed mouse samples through `frames` instead
 * of the fake's mouse, and the recording test reads them back from there.
 */
#include "tx/Input.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/CaseName.h"
#include "tests/support/FakePlatform.h"
#include "tx/Utils.h"

namespace {

using tx::ButtonState;

// Each flag keeps its own column, with a dash when it is off, so a mismatch shows which flag
// differs. A fresh press reads "PD--", a held button "-D-W", the update of the release "--RW" and
// an idle button "----".
std::string show(const ButtonState& s) {
    return std::string(s.pressed ? "P" : "-") + (s.down ? "D" : "-") + (s.released ? "R" : "-") +
           (s.wasDown ? "W" : "-");
}

// The setters are public because the Button table holds them as callables taking an InputTest&. A
// lambda inside the derived InputEdges could not reach protected members through a base reference.
class InputTest : public ::testing::Test {
public:
    void moveTo(int x, int y) {
        fake->mouseX = x;
        fake->mouseY = y;
    }
    // Bit 0 is left and bit 1 is right, the same places they have in a recorded frame. Only the
    // one bit changes, so both buttons can be held independently.
    void setLeft(bool down) { fake->mouseButtons = down ? (fake->mouseButtons | 1) : (fake->mouseButtons & ~1); }
    void setRight(bool down) { fake->mouseButtons = down ? (fake->mouseButtons | 2) : (fake->mouseButtons & ~2); }
    void setKey(int code, bool down) {
        if (down)
            fake->keysDown.insert(code);
        else
            fake->keysDown.erase(code);
    }

protected:
    // Mouse presses count only with the pointer inside the screen, so the default position must
    // lie within it or the button tests would fail for an unrelated reason.
    void SetUp() override { moveTo(100, 100); }

    // Declared before `in`, so the fake is in place when Input is constructed and still there when
    // it is destroyed.
    fake::FakePlatformScope fake;
    tx::Input in;
};

// ---- Edges of all nine buttons ----

struct Button {
    // Also the row's identity when the edge test skips the button under test, so it must be
    // unique.
    const char* name;
    std::function<void(InputTest&, bool)> set;
    std::function<ButtonState(const tx::Input&)> get;
};

class InputEdges : public InputTest {
protected:
    // No two rows may share a key code. The test that wants the other buttons idle would see both
    // rows move together, as it would if Key::Q were added beside "Q".
    static std::vector<Button> buttons() {
        // The code is captured by value because the returned setter is called long after this
        // parameter is gone.
        auto key = [](int code) { return [code](InputTest& t, bool d) { t.setKey(code, d); }; };
        return {
            {"left", [](InputTest& t, bool d) { t.setLeft(d); }, [](const tx::Input& i) { return i.mouseLeft(); }},
            {"right", [](InputTest& t, bool d) { t.setRight(d); }, [](const tx::Input& i) { return i.mouseRight(); }},
            {"O", key(0x18), [](const tx::Input& i) { return i.keyO(); }},
            {"Q", key(0x10), [](const tx::Input& i) { return i.keyQ(); }},
            {"R", key(0x13), [](const tx::Input& i) { return i.keyR(); }},
            {"T", key(0x14), [](const tx::Input& i) { return i.keyT(); }},
            {"Y", key(0x15), [](const tx::Input& i) { return i.keyY(); }},
            {"Space", key(0x39), [](const tx::Input& i) { return i.keySpace(); }},
            {"Escape", key(0x01), [](const tx::Input& i) { return i.keyEscape(); }},
            // Any other key by its name, the 0xE0-prefixed ones among them.
            {"Key::Left", key(0xCB), [](const tx::Input& i) { return i.key(tx::Key::Left); }},
            {"Key::A", key(0x1E), [](const tx::Input& i) { return i.key(tx::Key::A); }},
            {"Key::Num0", key(0x0B), [](const tx::Input& i) { return i.key(tx::Key::Num0); }},
            {"Key::F12", key(0x58), [](const tx::Input& i) { return i.key(tx::Key::F12); }},
            {"Key::RightControl", key(0x9D), [](const tx::Input& i) { return i.key(tx::Key::RightControl); }},
        };
    }
};

// The raw state is down for three updates and up for two. P and R each last a single update, and W
// trails D by one update, which is why it is still set in the update of the release.
TEST_F(InputEdges, HeldThenLetGoGivesPressDownReleaseForThatButtonAlone) {
    const std::vector<bool> raw = {true, true, true, false, false};
    const std::vector<std::string> expected = {"PD--", "-D-W", "-D-W", "--RW", "----"};
    for (const Button& b : buttons()) {
        // A new Input per button keeps the previous row's history out of the comparison. The raw
        // sequence ends with the button up, so the shared fake is idle again too.
        tx::Input fresh;
        for (std::size_t i = 0; i < raw.size(); ++i) {
            b.set(*this, raw[i]);
            EXPECT_EQ(fresh.update(), 1);
            EXPECT_EQ(show(b.get(fresh)), expected[i]) << b.name << " update " << i + 1;
            for (const Button& other : buttons()) {
                // buttons() builds new rows on each call, so rows are matched by name. Converting
                // to std::string compares the text and not the two pointers.
                if (std::string(other.name) == b.name) continue;
                EXPECT_EQ(show(other.get(fresh)), "----") << other.name << " moved with " << b.name;
            }
        }
    }
}

// With the raw state changing at every update the held state "-D-W" must not appear, and a press
// straight after a release is a full new press.
TEST_F(InputEdges, ATapWithinOneUpdateAndARepeatedPress) {
    for (const Button& b : buttons()) {
        tx::Input fresh;
        std::vector<std::string> seen;
        for (bool d : {true, false, true, false}) {
            b.set(*this, d);
            fresh.update();
            seen.push_back(show(b.get(fresh)));
        }
        EXPECT_EQ(seen, (std::vector<std::string>{"PD--", "--RW", "PD--", "--RW"})) << b.name;
    }
}

// Escape is let go while Space stays held, so the two end in different states and a getter wired
// to the wrong key would show.
TEST_F(InputEdges, TheSevenNamedKeysAreTheSameStatesAsTheirKeys) {
    setKey(0x01, true);
    setKey(0x39, true);
    in.update();
    setKey(0x01, false);
    in.update();
    EXPECT_EQ(show(in.key(tx::Key::Escape)), show(in.keyEscape()));
    EXPECT_EQ(show(in.keyEscape()), "--RW");
    EXPECT_EQ(show(in.key(tx::Key::Space)), show(in.keySpace()));
    EXPECT_EQ(show(in.keySpace()), "-D-W");
}

// ---- Focus ----

using InputFocus = InputTest;

// Losing focus counts as letting go: one update with the release edge, then idle, although the
// fake still reports the key and button as down.
TEST_F(InputFocus, LosingItReleasesHeldButtonsAndFreezesThePointer) {
    setKey(0x39, true);
    setLeft(true);
    in.update();
    // The second update moves both from pressed to held, so the later "--RW" is the end of a hold.
    in.update();
    ASSERT_EQ(show(in.keySpace()), "-D-W");
    ASSERT_EQ(show(in.mouseLeft()), "-D-W");

    fake->active = false;
    // Moved while unfocused: the published position must stay at (100, 100) until focus returns.
    moveTo(300, 400);
    fake->wheel = 1;
    in.update();
    EXPECT_EQ(show(in.keySpace()), "--RW");
    EXPECT_EQ(show(in.mouseLeft()), "--RW");
    EXPECT_EQ(in.mouseX(), 100);
    EXPECT_EQ(in.mouseY(), 100);
    EXPECT_EQ(in.wheelTimer(), 30);  // the wheel still counts

    in.update();
    EXPECT_EQ(show(in.keySpace()), "----");
    EXPECT_EQ(show(in.mouseLeft()), "----");
    EXPECT_EQ(in.mouseX(), 100);

    // Focus back with the key still held: a fresh press, and the pointer moves again.
    fake->active = true;
    // The press edge comes from the focus returning, since the raw state never changed. The left
    // button counts at once because the frozen position (100, 100) is inside the screen.
    in.update();
    EXPECT_EQ(show(in.keySpace()), "PD--");
    EXPECT_EQ(show(in.mouseLeft()), "PD--");
    EXPECT_EQ(in.mouseX(), 300);
    EXPECT_EQ(in.mouseY(), 400);
}

// The same focus rule seen through the general key() lookup, for a key without a getter of its own
// in the button table.
TEST_F(InputFocus, AnyKeyIsReleasedByItsLossAndPressedAgainOnItsReturn) {
    setKey(0xC8, true);  // Up
    in.update();
    ASSERT_EQ(show(in.key(tx::Key::Up)), "PD--");
    fake->active = false;
    in.update();
    EXPECT_EQ(show(in.key(tx::Key::Up)), "--RW");
    in.update();
    EXPECT_EQ(show(in.key(tx::Key::Up)), "----");
    fake->active = true;
    in.update();
    EXPECT_EQ(show(in.key(tx::Key::Up)), "PD--");
}

// Focus limits live input only. Samples from `frames` keep the button down and move the pointer
// while the window is inactive.
TEST_F(InputFocus, APlayedBackMouseDoesNotNeedIt) {
    fake->active = false;
    in.playing = true;
    // A sample packs left in bit 0, right in bit 1, x from bit 2 and y from bit 12. Here that is
    // 24576 + 20 + 1 = 24597.
    in.frames.assign(4, (6u << 12) | (5u << 2) | 1u);  // left down at (5, 6)
    for (int i = 0; i < 4; ++i) EXPECT_EQ(in.update(), 1);
    EXPECT_TRUE(in.mouseLeft().down);
    EXPECT_EQ(in.mouseX(), 5);
    EXPECT_EQ(in.mouseY(), 6);

    // Out of frames: the last sample is advanced once more, now under the focus rule.
    EXPECT_EQ(in.update(), 0);
    // Running out is reported once, by the 0 from update(), and playback switches itself off. With
    // focus still missing the button is released, and the next update() returns 1 again as live
    // input.
    EXPECT_FALSE(in.playing);
    EXPECT_EQ(show(in.mouseLeft()), "--RW");
    EXPECT_EQ(in.update(), 1);
}

// ---- The screen rectangle ----

struct Position {
    int x, y;
    bool inside;
};

class InputInScreen : public InputTest, public ::testing::WithParamInterface<Position> {};

// The far edges belong to the screen: x may be 0 to 800 and y 0 to 600, so 801 or 601 is the first
// value outside. The position itself is published unclamped, even when negative.
TEST_P(InputInScreen, BothBoundsInclusive) {
    const Position p = GetParam();
    moveTo(p.x, p.y);
    in.update();
    EXPECT_EQ(in.mouseX(), p.x);
    EXPECT_EQ(in.mouseY(), p.y);
    EXPECT_EQ(in.isMouseInScreen(), p.inside);
}

INSTANTIATE_TEST_SUITE_P(Table, InputInScreen,
                         ::testing::Values(Position{0, 0, true}, Position{800, 600, true}, Position{400, 300, true},
                                           Position{800, 0, true}, Position{0, 600, true}, Position{-1, 0, false},
                                           Position{0, -1, false}, Position{801, 0, false},
                                           Position{0, 601, false}, Position{801, 601, false},
                                           Position{-5000, 300, false}),
                         [](const auto& info) {
                             return "At" + casename::number(info.param.x) + "x" + casename::number(info.param.y);
                         });

// A program that asks for another screen size clicks within that size.
class InputInSmallScreen : public InputTest, public ::testing::WithParamInterface<Position> {
protected:
    // The base SetUp still has to place the pointer. `in` already exists when the size changes
    // here, so the bounds must be read when asked for and not kept from construction.
    void SetUp() override {
        InputTest::SetUp();
        tx::screenWidth = 640;
        tx::screenHeight = 360;
    }
};

TEST_P(InputInSmallScreen, BoundsFollowTheConfiguredSize) {
    const Position p = GetParam();
    moveTo(p.x, p.y);
    in.update();
    EXPECT_EQ(in.isMouseInScreen(), p.inside);
}

// (700, 100) and (800, 600) are inside the 800x600 rectangle of the table above but outside this
// one, so they fail if the old size is still used.
INSTANTIATE_TEST_SUITE_P(Table, InputInSmallScreen,
                         ::testing::Values(Position{640, 360, true}, Position{0, 0, true}, Position{641, 0, false},
                                           Position{0, 361, false}, Position{800, 600, false},
                                           Position{700, 100, false}),
                         [](const auto& info) {
                             return "At" + casename::number(info.param.x) + "x" + casename::number(info.param.y);
                         });

using InputPointer = InputTest;

// The inside check uses the position published by the previous update. A button held since it was
// outside therefore gives its press edge on the second update after the pointer comes back, not
// when it physically went down.
TEST_F(InputPointer, APressCountsOnlyIfThePointerWasInsideOneUpdateEarlier) {
    moveTo(900, 50);
    in.update();  // published outside
    setLeft(true);
    setRight(true);
    in.update();
    EXPECT_FALSE(in.mouseLeft().down);
    EXPECT_FALSE(in.mouseRight().down);

    moveTo(100, 100);
    in.update();  // the test still sees the old position
    EXPECT_FALSE(in.mouseLeft().down);
    in.update();
    EXPECT_EQ(show(in.mouseLeft()), "PD--");
    EXPECT_EQ(show(in.mouseRight()), "PD--");
}

// The same one-update delay on the way out: at (801, 0) the position is already outside while the
// button still reads held, and the release follows an update later.
TEST_F(InputPointer, HoldingWhileLeavingReleasesOneUpdateAfterThePositionIsOutside) {
    setLeft(true);
    in.update();
    ASSERT_TRUE(in.mouseLeft().pressed);
    moveTo(801, 0);
    in.update();
    EXPECT_EQ(show(in.mouseLeft()), "-D-W");
    EXPECT_FALSE(in.isMouseInScreen());
    in.update();
    EXPECT_EQ(show(in.mouseLeft()), "--RW");
}

// The first update publishes the outside position, so the key is pressed under the condition that
// would block a mouse button.
TEST_F(InputPointer, KeysDoNotCareWhereThePointerIs) {
    moveTo(-50, -50);
    in.update();
    setKey(0x01, true);
    in.update();
    EXPECT_TRUE(in.keyEscape().pressed);
}

// ---- The wheel ----

struct Notches {
    int notches;
    int timer;
};

class InputWheelNotches : public InputTest, public ::testing::WithParamInterface<Notches> {};

// The timer is 30 times the notch count without its sign, capped at INT_MAX. INT_MIN is in the
// table because its magnitude does not fit in an int, so plain negation would overflow.
TEST_P(InputWheelNotches, ThirtyFramesPerNotchEitherWay) {
    fake->wheel = GetParam().notches;
    in.update();
    EXPECT_EQ(in.wheelTimer(), GetParam().timer);
}

INSTANTIATE_TEST_SUITE_P(Table, InputWheelNotches,
                         ::testing::Values(Notches{0, 0}, Notches{1, 30}, Notches{-1, 30}, Notches{3, 90},
                                           Notches{-3, 90}, Notches{INT_MAX, INT_MAX}, Notches{INT_MIN, INT_MAX}),
                         [](const auto& info) { return "Notches" + casename::number(info.param.notches); });

using InputWheel = InputTest;

// The update that reads the notch shows the full 30, and the countdown starts with the next one:
// 29, then 28 more updates to 1, then 0, never below.
TEST_F(InputWheel, CountsDownOnePerUpdateToZeroAndStays) {
    fake->wheel = 1;
    in.update();
    ASSERT_EQ(in.wheelTimer(), 30);
    in.update();
    EXPECT_EQ(in.wheelTimer(), 29);
    for (int i = 0; i < 28; ++i) in.update();
    EXPECT_EQ(in.wheelTimer(), 1);
    in.update();
    EXPECT_EQ(in.wheelTimer(), 0);
    in.update();
    EXPECT_EQ(in.wheelTimer(), 0);
}

// The countdown runs before the new notches are added: 30 drops to 29, then two notches add 60,
// giving 89.
TEST_F(InputWheel, ANewNotchAddsToWhatIsLeft) {
    fake->wheel = 1;
    in.update();
    fake->wheel = -2;
    in.update();
    EXPECT_EQ(in.wheelTimer(), 29 + 60);
}

// ---- Press suppression at the start of a recording or playback ----

using InputSuppression = InputTest;

// Suppression lasts while the check sees less than 3, and it sees 0 twice, which makes four
// updates. Only the mouse's press edge is withheld: `down` still follows the button, and keys are
// not affected.
TEST_F(InputSuppression, RecordingFromCounterZeroSuppressesTheFirstFourUpdates) {
    in.recording = true;
    std::vector<bool> leftPressed, rightPressed, leftDown, spacePressed;
    // The check sees 0, 0, 1, 2, 3, 4 in these updates: presses in the 2nd, 4th and 6th.
    for (bool d : {false, true, false, true, false, true}) {
        setLeft(d);
        setRight(d);
        setKey(0x39, d);
        in.update();
        leftPressed.push_back(in.mouseLeft().pressed);
        rightPressed.push_back(in.mouseRight().pressed);
        leftDown.push_back(in.mouseLeft().down);
        spacePressed.push_back(in.keySpace().pressed);
    }
    EXPECT_EQ(leftPressed, (std::vector<bool>{false, false, false, false, false, true}));
    EXPECT_EQ(rightPressed, leftPressed);
    EXPECT_EQ(leftDown, (std::vector<bool>{false, true, false, true, false, true}));
    // Space was driven with the same pattern, so its presses fall exactly where the mouse is down:
    // updates 2, 4 and 6.
    EXPECT_EQ(spacePressed, leftDown);
}

// The first `down` sample falls in the suppressed stretch and gives "-D--", a hold without its
// press edge. Its release is still reported, and the press in the fourth sample is complete.
TEST_F(InputSuppression, PlaybackCountsPressesFromTheThirdPlayedUpdate) {
    // Both buttons at (10, 10), which is inside the screen, so the position rule cannot be what
    // withholds the press.
    const std::uint32_t down = (10u << 12) | (10u << 2) | 3u, up = (10u << 12) | (10u << 2);
    in.playing = true;
    in.frames = {up, down, up, down};
    std::vector<std::string> left, right;
    for (int i = 0; i < 4; ++i) {
        in.update();
        left.push_back(show(in.mouseLeft()));
        right.push_back(show(in.mouseRight()));
    }
    EXPECT_EQ(left, (std::vector<std::string>{"----", "-D--", "--RW", "PD--"}));
    EXPECT_EQ(right, left);
}

// The control for the two tests above: a press in the very first update counts when neither mode
// is on.
TEST_F(InputSuppression, TheSamePressOutsideAReplayCounts) {
    setLeft(true);
    in.update();
    EXPECT_EQ(show(in.mouseLeft()), "PD--");
}

TEST_F(InputSuppression, ARecordingStartedLateSuppressesNothing) {
    // 3 is the first counter value that no longer suppresses, so this pins the limit from the
    // other side.
    in.frameCounter = 3;
    in.recording = true;
    setLeft(true);
    in.update();
    EXPECT_TRUE(in.mouseLeft().pressed);
}

// ---- Recording ----

using InputRecording = InputTest;

// The first sample is 599 * 4096 + 799 * 4 + 2 = 2456702. The counter is 1 after two updates
// because the first recorded update leaves it at 0, which is also why the suppression check sees 0
// twice.
TEST_F(InputRecording, AppendsThePublishedFrameOfEachUpdate) {
    in.recording = true;
    moveTo(799, 599);
    setRight(true);
    in.update();
    moveTo(3, 4);
    setRight(false);
    setLeft(true);
    in.update();
    EXPECT_EQ(in.frames, (std::vector<std::uint32_t>{2456702u, (4u << 12) | (3u << 2) | 1u}));
    EXPECT_EQ(in.frameCounter, 1u);
}

// ---- Typed text ----

using InputTyped = InputTest;

// typed() is replaced by each update, not appended to, so a caller that skips one loses that text.
TEST_F(InputTyped, WhatWasTypedSinceTheLastUpdateForThatUpdateAlone) {
    EXPECT_EQ(in.typed(), "");
    fake->typing = "Zo\xC3\xAB";  // "Zoë"
    // 65001 is the code page number of UTF-8, needed here because the typed text has a two-byte
    // character.
    fake->textEncoding = 65001;
    in.update();
    EXPECT_EQ(in.typed(), "Zo\xC3\xAB");
    in.update();
    EXPECT_EQ(in.typed(), "");
    // Typing goes on without the focus's rule: the system hands text only to the window that has it.
    fake->active = false;
    fake->typing = "!";
    in.update();
    EXPECT_EQ(in.typed(), "!");
}

// The first update hands over 254 bytes, or 127 whole characters, and the remaining 46 follow in
// the second. Text beyond the limit is kept for later, and no character is split between updates.
TEST_F(InputTyped, MoreThanOneUpdateHoldsComesWholeOverTheNextOnes) {
    // 150 two-byte characters: 300 bytes, more than an update takes.
    fake->textEncoding = 65001;
    std::string text;
    for (int i = 0; i < 150; ++i) text += "\xC3\xA9";
    fake->typing = text;
    std::string got;
    std::vector<std::size_t> sizes;
    for (int i = 0; i < 3; ++i) {
        in.update();
        got += in.typed();
        sizes.push_back(in.typed().size());
    }
    EXPECT_EQ(got, text);
    EXPECT_EQ(sizes, (std::vector<std::size_t>{254, 46, 0}));
}

// ---- resetReplay ----

using InputResetReplay = InputTest;

// The recorded frames survive a reset, so they can still be used after recording stops. Buttons,
// pointer and wheel timer keep the values of the last update.
TEST_F(InputResetReplay, StopsBothModesAndTouchesNothingElse) {
    setLeft(true);
    setKey(0x10, true);
    moveTo(12, 34);
    fake->wheel = 1;
    in.update();
    in.recording = true;
    in.playing = true;
    in.frameCounter = 7;
    // Set after the update above, so these samples are not consumed by it.
    in.frames = {1, 2, 3};
    const std::string left = show(in.mouseLeft()), q = show(in.keyQ());
    // Emptied here so that the last check proves resetReplay() makes no platform call at all.
    fake->clearRecords();

    in.resetReplay();
    EXPECT_FALSE(in.recording);
    EXPECT_FALSE(in.playing);
    EXPECT_EQ(in.frameCounter, 0u);
    EXPECT_EQ(in.frames, (std::vector<std::uint32_t>{1, 2, 3}));
    EXPECT_EQ(show(in.mouseLeft()), left);
    EXPECT_EQ(show(in.keyQ()), q);
    EXPECT_EQ(in.mouseX(), 12);
    EXPECT_EQ(in.mouseY(), 34);
    EXPECT_EQ(in.wheelTimer(), 30);
    EXPECT_TRUE(fake->calls.empty());
}

}  // namespace
