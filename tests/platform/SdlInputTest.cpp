/*
 * Feeds hand-built SDL events to an SdlInput and reads its state back, without a window or SDL's
 * event queue. Tests that need state make their own SdlInput, pass events to handle() and then ask
 * for keys, buttons, pointer, wheel or typed text. Events carry SDL scancodes, while keys are
 * asked for by PC code. beginPump() separates one round of events from the next: a release in the
 * same round as its press stays hidden until the next beginPump(), so tests that expect an
 * immediate release call it in between.
 */
#include "platform/sdl/SdlInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cctype>
#include <string>

using platform::SdlInput;

namespace {

SDL_Event keyEvent(SDL_Scancode code, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = code;
    return event;
}

SDL_Event buttonEvent(std::uint8_t button, bool down, int x, int y) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event motionEvent(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

SDL_Event wheelEvent(int notches, bool flipped = false) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = notches;
    event.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    return event;
}

// Copies at most one byte less than the event's buffer holds. The event starts zeroed, so the byte
// left over ends the string; longer text is cut, not refused.
SDL_Event textEvent(const std::string& text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    text.copy(event.text.text, sizeof event.text.text - 1);
    return event;
}

// --- Keyboard ---------------------------------------------------------------

struct KeyCase {
    SDL_Scancode sdl;
    int pc;
};

class SdlInputKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SdlInputKeys, KeyIsDownBetweenItsPressAndRelease) {
    SdlInput input;
    const KeyCase c = GetParam();
    EXPECT_EQ(input.key(c.pc), 0);
    input.handle(keyEvent(c.sdl, true));
    EXPECT_EQ(input.key(c.pc), 1);
    // Samples a few codes to show that a press does not spill over. Escape, Space and Return are
    // themselves among the cases, so the code under test is skipped.
    for (int other : {0x01, 0x39, 0x1C})
        if (other != c.pc) {
            EXPECT_EQ(input.key(other), 0) << other;
        }
    // Starts a new round. Without it the release would count as part of a tap and the key would
    // still read 1 below.
    input.beginPump();
    input.handle(keyEvent(c.sdl, false));
    EXPECT_EQ(input.key(c.pc), 0);
}

INSTANTIATE_TEST_SUITE_P(
    ScanCodes, SdlInputKeys,
    ::testing::Values(KeyCase{SDL_SCANCODE_ESCAPE, 0x01}, KeyCase{SDL_SCANCODE_Q, 0x10},
                      KeyCase{SDL_SCANCODE_R, 0x13}, KeyCase{SDL_SCANCODE_T, 0x14},
                      KeyCase{SDL_SCANCODE_Y, 0x15}, KeyCase{SDL_SCANCODE_O, 0x18},
                      KeyCase{SDL_SCANCODE_SPACE, 0x39}, KeyCase{SDL_SCANCODE_A, 0x1E},
                      KeyCase{SDL_SCANCODE_L, 0x26}, KeyCase{SDL_SCANCODE_Z, 0x2C},
                      KeyCase{SDL_SCANCODE_M, 0x32}, KeyCase{SDL_SCANCODE_P, 0x19},
                      KeyCase{SDL_SCANCODE_1, 0x02}, KeyCase{SDL_SCANCODE_0, 0x0B},
                      KeyCase{SDL_SCANCODE_RETURN, 0x1C}, KeyCase{SDL_SCANCODE_LSHIFT, 0x2A},
                      KeyCase{SDL_SCANCODE_RSHIFT, 0x36}, KeyCase{SDL_SCANCODE_LCTRL, 0x1D},
                      KeyCase{SDL_SCANCODE_RCTRL, 0x9D}, KeyCase{SDL_SCANCODE_UP, 0xC8},
                      KeyCase{SDL_SCANCODE_DOWN, 0xD0}, KeyCase{SDL_SCANCODE_LEFT, 0xCB},
                      KeyCase{SDL_SCANCODE_RIGHT, 0xCD}, KeyCase{SDL_SCANCODE_F1, 0x3B},
                      KeyCase{SDL_SCANCODE_F12, 0x58}),
    [](const ::testing::TestParamInfo<KeyCase>& info) {
        // SDL's own key name, "Left Shift" as LeftShift.
        std::string name;
        // Test names may hold only letters, digits and underscores, so spaces in SDL's names are
        // dropped. SDL returns an empty string, not null, for a scancode without a name, so the
        // loop ends at once there.
        for (const char* c = SDL_GetScancodeName(info.param.sdl); *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        return "Key" + name;
    });

TEST(SdlInputKeyboard, EveryLetterHasItsOwnCode) {
    bool seen[256] = {};
    // Relies on SDL numbering the letter scancodes consecutively from A to Z. A code of 0 means
    // that there is no PC code, so the assertion stops the test before such a result is used as an
    // index.
    for (int letter = SDL_SCANCODE_A; letter <= SDL_SCANCODE_Z; ++letter) {
        const int code = SdlInput::pcCode(letter);
        ASSERT_GT(code, 0) << letter;
        EXPECT_FALSE(seen[code]) << "code " << code << " twice";
        seen[code] = true;
    }
}

TEST(SdlInputKeyboard, CodesOutsideTheTableAreNeverDown) {
    SdlInput input;
    input.handle(keyEvent(SDL_SCANCODE_AUDIOPLAY, true));  // no PC code
    // Code 0 matters most here: pcCode() returns it for unmapped keys, so the press above must not
    // mark entry 0 as down. The others lie below or beyond the 256 codes.
    for (int code : {-1, 0, 256, 100000}) EXPECT_EQ(input.key(code), 0) << code;
    EXPECT_EQ(SdlInput::pcCode(-5), 0);
    // SDL_NUM_SCANCODES is one past the last scancode, the first value too large to look up.
    EXPECT_EQ(SdlInput::pcCode(SDL_NUM_SCANCODES), 0);
}

TEST(SdlInputKeyboard, ReleaseAllLiftsKeysAndButtons) {
    SdlInput input;
    input.handle(keyEvent(SDL_SCANCODE_SPACE, true));
    input.handle(buttonEvent(SDL_BUTTON_LEFT, true, 3, 4));
    // Works at once, although both presses belong to the current round and an ordinary release
    // would be put off. The pointer keeps the position of the last event.
    input.releaseAll();
    EXPECT_EQ(input.key(0x39), 0);
    EXPECT_EQ(input.buttons(), 0);
    EXPECT_EQ(input.pointerX(), 3);
}

TEST(SdlInputKeyboard, TapWithinOnePumpReadsAsDownUntilTheNextPump) {
    SdlInput input;
    input.beginPump();
    input.handle(keyEvent(SDL_SCANCODE_ESCAPE, true));
    input.handle(keyEvent(SDL_SCANCODE_ESCAPE, false));
    EXPECT_EQ(input.key(0x01), 1);
    input.beginPump();
    EXPECT_EQ(input.key(0x01), 0);
}

TEST(SdlInputKeyboard, PressAgainInTheSamePumpKeepsTheKeyDown) {
    SdlInput input;
    input.beginPump();
    input.handle(keyEvent(SDL_SCANCODE_SPACE, true));
    input.handle(keyEvent(SDL_SCANCODE_SPACE, false));
    // The second press has to cancel the release that is waiting. Otherwise the next beginPump()
    // would lift a key that is still held.
    input.handle(keyEvent(SDL_SCANCODE_SPACE, true));
    input.beginPump();
    EXPECT_EQ(input.key(0x39), 1);
}

TEST(SdlInputKeyboard, ReleaseInALaterPumpIsImmediate) {
    SdlInput input;
    input.beginPump();
    input.handle(keyEvent(SDL_SCANCODE_T, true));
    input.beginPump();
    input.handle(keyEvent(SDL_SCANCODE_T, false));
    EXPECT_EQ(input.key(0x14), 0);
}

// --- Mouse ------------------------------------------------------------------

TEST(SdlInputMouse, ClickWithinOnePumpReadsAsDownUntilTheNextPump) {
    SdlInput input;
    input.beginPump();
    input.handle(buttonEvent(SDL_BUTTON_LEFT, true, 5, 5));
    input.handle(buttonEvent(SDL_BUTTON_LEFT, false, 5, 5));
    input.handle(buttonEvent(SDL_BUTTON_RIGHT, true, 5, 5));
    // Left is bit 1 and right is bit 2. The left release is still waiting, so both count: 1 + 2 =
    // 3.
    EXPECT_EQ(input.buttons(), 3);
    input.beginPump();
    EXPECT_EQ(input.buttons(), 2);
    // The right button went down in the round before, so its release takes effect at once instead
    // of waiting.
    input.handle(buttonEvent(SDL_BUTTON_RIGHT, false, 5, 5));
    EXPECT_EQ(input.buttons(), 0);
}

TEST(SdlInputMouse, ButtonsSetAndClearTheirOwnBits) {
    SdlInput input;
    input.handle(buttonEvent(SDL_BUTTON_LEFT, true, 0, 0));
    EXPECT_EQ(input.buttons(), 1);
    input.handle(buttonEvent(SDL_BUTTON_RIGHT, true, 0, 0));
    EXPECT_EQ(input.buttons(), 3);
    input.handle(buttonEvent(SDL_BUTTON_MIDDLE, true, 0, 0));
    EXPECT_EQ(input.buttons(), 7);
    input.handle(buttonEvent(SDL_BUTTON_X1, true, 0, 0));
    // The extra button has no bit, so the mask stays at 1 + 2 + 4 = 7.
    EXPECT_EQ(input.buttons(), 7);
    input.beginPump();
    input.handle(buttonEvent(SDL_BUTTON_LEFT, false, 0, 0));
    EXPECT_EQ(input.buttons(), 6);
    input.handle(buttonEvent(SDL_BUTTON_MIDDLE, false, 0, 0));
    EXPECT_EQ(input.buttons(), 2);
}

TEST(SdlInputMouse, PointerFollowsMotionAndButtonEvents) {
    SdlInput input;
    input.handle(motionEvent(120, 45));
    EXPECT_EQ(input.pointerX(), 120);
    EXPECT_EQ(input.pointerY(), 45);
    input.handle(buttonEvent(SDL_BUTTON_LEFT, true, 7, 9));
    EXPECT_EQ(input.pointerX(), 7);
    EXPECT_EQ(input.pointerY(), 9);
}

TEST(SdlInputMouse, WheelCountsSignedNotchesUntilReset) {
    SdlInput input;
    input.handle(wheelEvent(1));
    input.handle(wheelEvent(2));
    input.handle(wheelEvent(-1));
    // The argument says whether reading also clears the count. 1 + 2 - 1 leaves 2, which reads the
    // same twice; only the call with true sets it back to 0.
    EXPECT_EQ(input.wheel(false), 2);
    EXPECT_EQ(input.wheel(true), 2);
    EXPECT_EQ(input.wheel(true), 0);
    input.handle(wheelEvent(-3));
    EXPECT_EQ(input.wheel(true), -3);
}

TEST(SdlInputMouse, FlippedWheelCountsTheWayTheUserTurnedIt) {
    SdlInput input;
    input.handle(wheelEvent(2, true));
    // SDL reports a flipped wheel with its sign reversed, so 2 has to be counted as -2.
    EXPECT_EQ(input.wheel(true), -2);
}

TEST(SdlInputMouse, ResetForgetsEverything) {
    SdlInput input;
    input.handle(motionEvent(5, 6));
    input.handle(wheelEvent(4));
    input.handle(keyEvent(SDL_SCANCODE_Q, true));
    input.handle(textEvent("q"));
    input.reset();
    EXPECT_EQ(input.pointerX(), 0);
    EXPECT_EQ(input.pointerY(), 0);
    EXPECT_EQ(input.wheel(true), 0);
    EXPECT_EQ(input.key(0x10), 0);
    EXPECT_EQ(input.typed(), "");
}

// --- Typed text -------------------------------------------------------------

TEST(SdlInputText, EventsAddUpAcrossPumpsUntilTaken) {
    SdlInput input;
    input.handle(textEvent("Zo"));
    input.beginPump();
    input.handle(textEvent("\xC3\xAB!"));
    // Focus lost: the keys come up, what was typed stays.
    input.releaseAll();
    EXPECT_EQ(input.typed(), "Zo\xC3\xAB!");
    // Counts bytes, not characters: two bytes take away "Zo" and leave the two-byte letter and the
    // "!". Asking for more than is left, as with 10 below, empties the text.
    input.takeTyped(2);
    EXPECT_EQ(input.typed(), "\xC3\xAB!");
    input.takeTyped(10);
    EXPECT_EQ(input.typed(), "");
}

TEST(SdlInputText, AnEventThatNoLongerFitsIsDroppedWhole) {
    SdlInput input;
    const std::string chunk(31, 'a');
    for (int i = 0; i < 33; ++i) input.handle(textEvent(chunk));  // 1023 bytes
    // Three bytes would make 1026, which is too many, so none of them is kept and no character is
    // split. The single byte after it brings the text to 1024 and still fits: one dropped event
    // does not block later ones.
    input.handle(textEvent("\xE6\x98\x9F"));
    input.handle(textEvent("b"));
    EXPECT_EQ(input.typed(), std::string(33 * 31, 'a') + "b");
}

}  // namespace
