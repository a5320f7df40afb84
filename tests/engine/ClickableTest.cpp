/*
 * Drives a tx::Clickable through scripted mouse frames on a fake platform and checks its hit test,
 * click gates, hover pictures, and the hover pop with its shake and sound. A frame runs one way:
 * the fixture writes the mouse state into the fake, tx::input->update() turns it into press edges,
 * and button.update() carries them into the button's fields. Tests then read those fields, or call
 * draw() and tx::flushQueue(), since a queued draw reaches the fake at the flush. The click gates
 * count updates, so the number of frames before a press is part of what a test means.
 */
#include "objects/Clickable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/support/AllocationCounter.h"
#include "tests/support/EngineStage.h"
#include "tests/support/FakePlatform.h"
#include "tx/Cache.h"
#include "tx/DxLib.h"
#include "tx/Input.h"
#include "tx/Utils.h"

namespace {

constexpr int hoverSound = 77;

// A 64 x 64 button at (100, 100) with a hover picture, and a scripted mouse.
class ButtonWorld : public fake::EngineStage {
protected:
    // The pictures must exist before setImage() looks for them, and the position is set after
    // reset(), which puts it back to its default. The records are cleared last so that the loads
    // made here do not show up in a test's calls.
    void SetUp() override {
        EngineStage::SetUp();
        addImage("btn", 64, 64);
        addImage("btn_on", 80, 80);
        addImage("plain", 40, 20);
        button.reset();
        button.setImage("btn");
        button.x = 100;
        button.y = 100;
        fake->clearRecords();
    }
    // Updates the input but not the button, so isClicked() can see a press while the button's own
    // latch stays as it was. A press is an edge: the input update before it must have seen the
    // mouse button up.
    void pointer(int mx, int my, bool left = false) {
        fake->mouseX = mx;
        fake->mouseY = my;
        fake->mouseButtons = left ? tx::MOUSE_INPUT_LEFT : 0;
        tx::input->update();
    }
    // One frame: the input, then the button's update.
    void frame(int mx, int my, bool left = false) {
        pointer(mx, my, left);
        button.update();
    }
    // A click (press edge) on the button in update number `at` of a fresh
    // button; whether that update latched it.
    bool clickLatchedAt(int at) {
        button.reset();
        // reset() has cleared the size too, and the hit test needs one; these runs do without
        // pictures.
        button.width = button.height = 64;
        button.x = button.y = 100;
        // Releases a mouse button still held from an earlier run without spending a counted
        // update. The loop then makes at - 1 idle updates, so the press falls in update number
        // `at`.
        pointer(0, 0);
        for (int i = 1; i < at; ++i) frame(100, 100);
        frame(100, 100, true);
        return button.clicked;
    }

    tx::Clickable button;
};

// The empty subclasses give groups of tests their own suite names on one shared fixture.
class ClickableReset : public ButtonWorld {};
class ClickableSetImage : public ButtonWorld {};
class ClickableHitTest : public ButtonWorld {};
class ClickableGates : public ButtonWorld {};
class ClickableDisabled : public ButtonWorld {};
class ClickableHover : public ButtonWorld {};
class ClickableAllocation : public ButtonWorld {};

TEST_F(ClickableReset, StoresTheSpriteAndButtonDefaults) {
    // Moves fields of both base parts off their defaults. The two ASSERT_FALSE lines prove it, so
    // the equality after reset() cannot hold merely because nothing had changed.
    button.enabledFrames = 9;
    button.hoverSound = 3;
    button.clicked = button.hoverEffect = button.hovered = button.disabled = button.hoverEntered = true;
    button.hoverImage = button.normalImage = 5;
    button.shake = 4;
    button.x = 7;
    button.free = true;
    ASSERT_FALSE(static_cast<const tx::ClickableFields&>(button) == tx::ClickableFields{});
    ASSERT_FALSE(static_cast<const tx::ObjFields&>(button) == tx::ObjFields{});
    button.reset();
    EXPECT_TRUE(static_cast<const tx::ClickableFields&>(button) == tx::ClickableFields{});
    EXPECT_TRUE(static_cast<const tx::ObjFields&>(button) == tx::ObjFields{});
    // reset() leaves this flag as it was set above.
    EXPECT_TRUE(button.free);
}

TEST_F(ClickableSetImage, TakesTheNormalAndTheHoverPicture) {
    EXPECT_EQ(button.image, button.normalImage);
    EXPECT_EQ(fake->graphSize(button.normalImage), (std::pair<int, int>{64, 64}));
    EXPECT_EQ(fake->graphSize(button.hoverImage), (std::pair<int, int>{80, 80}));
    // Sized by the normal picture.
    EXPECT_EQ(button.width, 64.0f);
    EXPECT_EQ(button.height, 64.0f);
    EXPECT_TRUE(button.hasImage);
}

TEST_F(ClickableSetImage, APictureWithoutHoverVariantServesBothStates) {
    button.reset();
    button.setImage("plain");
    button.x = button.y = 100;
    EXPECT_NE(button.normalImage, -1);
    // No "plain_on" picture was added, so the hover handle falls back to the normal one instead of
    // staying at -1.
    EXPECT_EQ(button.hoverImage, button.normalImage);
    std::vector<int> drawn;
    for (int mx : {0, 100, 0}) {
        frame(mx, 100);
        // Leaves just this pass's draw in the records, so that index 0 below is the current
        // picture.
        fake->clearRecords();
        button.draw();
        tx::flushQueue();
        ASSERT_EQ(fake->graphDraws.size(), 1u);
        drawn.push_back(fake->graphDraws[0].handle);
    }
    EXPECT_FALSE(button.hovered);
    EXPECT_EQ(drawn, std::vector<int>(3, button.normalImage));
}

TEST_F(ClickableSetImage, AnEmptyNameStillAsksForTheHoverName) {
    button.reset();
    fake->clearRecords();
    button.setImage("");
    EXPECT_EQ(button.normalImage, -1);
    EXPECT_EQ(button.hoverImage, -1);
    EXPECT_FALSE(button.hasImage);
    EXPECT_EQ(fake->callsStartingWith("LoadGraph"),
              std::vector<std::string>{"LoadGraph(C:\\game\\data\\img\\_on.png,0)"});
}

TEST_F(ClickableHitTest, StrictEdgesScaledByTheScale) {
    struct Case {
        float x, scale;
        int mx, my;
        bool over;
    };
    // The half width is 32 at scale 1, and the edge itself is outside: 131 is 31 away and hits,
    // 132 is 32 away and misses. At scale 1.1 half the width is 35.2, yet 35 away already misses,
    // so the limit acts as a whole 35. The position keeps its fraction: from 100.5, 132 is 31.5
    // away and hits. At scale 0 even the centre misses.
    const Case cases[] = {
        {100, 1, 131, 100, true},   {100, 1, 132, 100, false}, {100, 1, 68, 100, false},
        {100, 1, 69, 100, true},    {100, 1, 100, 131, true},  {100, 1, 100, 132, false},
        {100, 1, 100, 68, false},   {100, 2, 163, 100, true},  {100, 2, 164, 100, false},
        {100, 2, 37, 100, true},    {100, 1.1f, 134, 100, true}, {100, 1.1f, 135, 100, false},
        {100.5f, 1, 132, 100, true}, {100.5f, 1, 68, 100, false}, {100, 0, 100, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "x " << c.x << " scale " << c.scale << " at " << c.mx << "," << c.my);
        button.x = c.x;
        button.scale = c.scale;
        pointer(c.mx, c.my);
        EXPECT_EQ(button.isMouseOver(), c.over);
    }
}

TEST_F(ClickableHitTest, UsesThePlainPositionNotTheShake) {
    button.shake = 10;
    button.age = 3;  // sin(1.5): the drawn button sits almost 10 px to the right
    ASSERT_GT(button.getX(), 109.0f);
    pointer(131, 100);
    EXPECT_TRUE(button.isMouseOver());
    // This point tells the two positions apart: it is 35 from the plain x and misses, but only
    // about 25 from the drawn x, where it would hit.
    pointer(135, 100);
    EXPECT_FALSE(button.isMouseOver());
}

TEST_F(ClickableHitTest, ADisabledButtonIsNeverUnderThePointer) {
    pointer(100, 100);
    button.setDisabled(true);
    EXPECT_FALSE(button.isMouseOver());
    EXPECT_FALSE(button.isClicked());
}

TEST_F(ClickableGates, TheLatchWaitsForTheTwelfthUpdate) {
    // Both sides of the gate are tried: with at = 11 the press comes after ten idle updates and is
    // lost, with at = 12 after eleven and is latched.
    for (int at = 1; at <= 14; ++at) {
        SCOPED_TRACE(at);
        EXPECT_EQ(clickLatchedAt(at), at >= 12);
    }
}

TEST_F(ClickableGates, IsClickedCountsFromTheFifthUpdate) {
    for (int updates = 3; updates <= 6; ++updates) {
        SCOPED_TRACE(updates);
        button.reset();
        button.width = button.height = 64;
        button.x = button.y = 100;
        pointer(0, 0);
        for (int i = 0; i < updates; ++i) frame(100, 100);
        // Only the input is updated here, so isClicked() answers from the live press and the count
        // reached so far, while `clicked`, which update() sets, stays false. This direct query
        // opens at five updates, well before the latch does.
        pointer(100, 100, true);
        EXPECT_EQ(button.isClicked(), updates >= 5);
        EXPECT_FALSE(button.clicked);
    }
}

TEST_F(ClickableGates, AClickLatchesForOneUpdateOnly) {
    // Eleven idle updates make the press below the twelfth, the first one that can latch.
    for (int i = 0; i < 11; ++i) frame(100, 100);
    frame(100, 100, true);
    EXPECT_TRUE(button.clicked);
    frame(100, 100, true);  // still held: no new press
    EXPECT_FALSE(button.clicked);
    // The release is needed for the next press to be a new edge.
    frame(100, 100);
    frame(100, 100, true);
    EXPECT_TRUE(button.clicked);
    frame(0, 0);
    frame(10, 10, true);  // a press beside the button
    EXPECT_FALSE(button.clicked);
}

TEST_F(ClickableGates, AReEnabledButtonIgnoresClicksForFourUpdates) {
    for (int at = 1; at <= 6; ++at) {
        SCOPED_TRACE(at);
        button.reset();
        button.width = button.height = 64;
        button.x = button.y = 100;
        pointer(0, 0);
        // Twenty updates put the button well past the twelve-update gate, so a click refused below
        // can only be held back by the count that restarts on enabling.
        for (int i = 0; i < 20; ++i) frame(100, 100);
        button.setDisabled(true);
        frame(100, 100);
        frame(100, 100);
        button.setDisabled(false);
        EXPECT_EQ(button.enabledFrames, 0u);
        // The clicking update counts itself: with at = 5, four idle updates and the press make
        // five, and the click is latched.
        for (int i = 1; i < at; ++i) frame(100, 100);
        frame(100, 100, true);
        EXPECT_EQ(button.clicked, at >= 5);
    }
}

TEST_F(ClickableDisabled, EnablingAnEnabledButtonKeepsTheCount) {
    for (int i = 0; i < 3; ++i) frame(0, 0);
    // Only a real change from disabled to enabled restarts the count; a repeated call must not, or
    // code that sets the state each frame would keep the button from ever accepting a click.
    button.setDisabled(false);
    EXPECT_EQ(button.enabledFrames, 3u);
    button.setDisabled(true);
    button.setDisabled(true);
    EXPECT_EQ(button.enabledFrames, 3u);
    EXPECT_TRUE(button.disabled);
}

TEST_F(ClickableDisabled, DisablingHoveredButtonShowsNormalPictureClearsLatch) {
    for (int i = 0; i < 11; ++i) frame(100, 100);
    frame(100, 100, true);
    ASSERT_TRUE(button.clicked);
    ASSERT_EQ(button.image, button.hoverImage);
    button.setDisabled(true);
    // This frame also releases the mouse, so the press at the end is a new edge and is refused
    // because the button is disabled, not because the mouse was held.
    frame(100, 100);
    EXPECT_FALSE(button.hovered);
    EXPECT_EQ(button.image, button.normalImage);
    EXPECT_FALSE(button.clicked);
    frame(100, 100);
    frame(100, 100, true);
    EXPECT_FALSE(button.clicked);
}

TEST_F(ClickableHover, EnteringSwitchesThePictureEveryUpdate) {
    frame(0, 0);
    EXPECT_FALSE(button.hoverEntered);
    EXPECT_EQ(button.image, button.normalImage);
    frame(100, 100);
    EXPECT_TRUE(button.hoverEntered);
    EXPECT_TRUE(button.hovered);
    EXPECT_EQ(button.image, button.hoverImage);
    button.image = 5;  // overridden by the next update
    frame(100, 100);
    // The flag marks just the update in which the pointer arrives; staying on the button clears it
    // while the hover picture remains.
    EXPECT_FALSE(button.hoverEntered);
    EXPECT_EQ(button.image, button.hoverImage);
    frame(0, 0);
    EXPECT_FALSE(button.hovered);
    EXPECT_EQ(button.image, button.normalImage);
}

TEST_F(ClickableHover, WithoutTheEffectNothingShakesPopsOrSounds) {
    button.hoverSound = hoverSound;
    frame(0, 0);
    frame(100, 100);
    EXPECT_TRUE(button.hoverEntered);
    EXPECT_TRUE(fake->played.empty());
    EXPECT_EQ(button.shake, 0.0f);
    EXPECT_EQ(button.scale, 1.0f);
}

TEST_F(ClickableHover, TheEffectNeedsASound) {
    // The sound keeps its default here, and without one set, the shake and the pop are left out
    // along with the sound.
    button.hoverEffect = true;
    frame(0, 0);
    frame(100, 100);
    EXPECT_TRUE(button.hoverEntered);
    EXPECT_TRUE(fake->played.empty());
    EXPECT_EQ(button.shake, 0.0f);
    // Below its target the scale is left alone.
    EXPECT_EQ(button.scale, 1.0f);
}

TEST_F(ClickableHover, PopAndShakeSettle) {
    button.hoverEffect = true;
    button.hoverSound = hoverSound;
    frame(0, 0);
    frame(100, 100);
    EXPECT_EQ(fake->callsStartingWith("PlaySoundMem"), std::vector<std::string>{"PlaySoundMem(77,1,1)"});
    // These are the values after the entering update has already taken its first step down, not
    // the peak the effect starts from.
    EXPECT_EQ(button.scale, 2.18f);
    EXPECT_EQ(button.shake, 9.5f);

    std::vector<float> shakes;
    for (int i = 1; i <= 10; ++i) {
        frame(100, 100);
        shakes.push_back(button.shake);
        // Nine updates after entering, the scale is still above its resting value; the tenth lands
        // on exactly 1.1, so the end must be clamped rather than left to float subtraction.
        if (i < 10) {
            EXPECT_GT(button.scale, 1.1f) << i;
        }
    }
    EXPECT_EQ(button.scale, 1.1f);
    EXPECT_EQ(shakes, (std::vector<float>{9, 8.5f, 8, 7.5f, 7, 6.5f, 6, 5.5f, 5, 4.5f}));
    // The shake loses 0.5 per update: eight more take it from 4.5 to 0.5, the next to 0, and the
    // one after shows that it does not go negative.
    for (int i = 0; i < 8; ++i) frame(100, 100);
    EXPECT_EQ(button.shake, 0.5f);
    frame(100, 100);
    EXPECT_EQ(button.shake, 0.0f);
    frame(100, 100);
    EXPECT_EQ(button.shake, 0.0f);
    EXPECT_EQ(button.scale, 1.1f);
    EXPECT_EQ(fake->played.size(), 1u);

    // Leaving drops the scale to 1 at once, without steps, and arms the effect for the next entry.
    frame(0, 0);
    EXPECT_EQ(button.scale, 1.0f);
    frame(100, 100);  // entering again pops again
    EXPECT_EQ(button.scale, 2.18f);
    EXPECT_EQ(fake->played.size(), 2u);
}

TEST_F(ClickableHover, TheShakeShowsInTheDrawnPosition) {
    button.hoverEffect = true;
    button.hoverSound = hoverSound;
    // The fraction shows that drawing cuts 50.7 down to 50 while the button's own y keeps it.
    button.y = 50.7f;
    std::vector<int> drawnX, wantX;
    frame(0, 0);
    for (int i = 0; i < 6; ++i) {
        frame(100, 50);
        fake->clearRecords();
        button.draw();
        tx::flushQueue();
        ASSERT_EQ(fake->graphDraws.size(), 1u);
        EXPECT_EQ(fake->graphDraws[0].y, 50);
        EXPECT_EQ(fake->graphDraws[0].handle, button.hoverImage);
        drawnX.push_back(fake->graphDraws[0].x);
        // Computed in double and cut to int, as the drawn x must be; age and shake are read after
        // the update because draw() sees those same values.
        wantX.push_back(static_cast<int>(100.0f + button.shake * std::sin(button.age * 0.5)));
    }
    EXPECT_EQ(drawnX, wantX);
    // Keeps the comparison from passing with no shift at all: in this second hovered frame the
    // shake is 9.
    EXPECT_NE(drawnX[1], 100);
    EXPECT_EQ(button.getY(), 50.7f);
}

TEST_F(ClickableAllocation, UpdateAndDrawAllocateNothing) {
    button.hoverEffect = true;
    button.hoverSound = hoverSound;
    // Recording calls and growing the list of played sounds would allocate in the fake itself and
    // spoil the count.
    fake->recordCalls = false;
    fake->played.reserve(8);
    // One whole frame outside the counted scope lets first-use buffers grow.
    frame(0, 0);
    button.draw();
    tx::flushQueue();

    fake::AllocationScope scope;
    for (int i = 0; i < 60; ++i) {
        // The pointer is on the button for i = 0 to 14 and 30 to 44, which gives two entries and
        // so two sounds. Presses come every seventh frame; those at 14, 35 and 42 are late enough
        // and on the button, so the latch path runs too.
        frame(i % 30 < 15 ? 100 : 0, 100, i % 7 == 0);
        button.draw();
        tx::flushQueue();
    }
    EXPECT_EQ(scope.count(), 0u);
    EXPECT_EQ(fake->played.size(), 2u);
}

}  // namespace
