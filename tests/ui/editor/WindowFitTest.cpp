// The window keeps to its screen: the scale it opens at, the grip held to the work area and
// sizes set from outside taken as a scale.
#include "EditorRig.h"
#include "ScopedScreen.h"
#include "ui/editor/shell/EditorScale.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
using Room = editorscale::Room;

// The editor's size in screen pixels at a scale.
juce::Point<float> pixelsAt (float scale, float host = 1.0f)
{
    // The editor is laid out at 1100 by 668, so 1.25 asks for 1375 by 835 pixels and 1.5 for 1650
    // by 1002. A host's own factor multiplies on top.
    return { 1100.0f * scale * host, 668.0f * scale * host };
}

void expectWithin (float scale, juce::Rectangle<int> area, float host = 1.0f)
{
    // Half a pixel of slack absorbs float error, since a scale such as 1920 / 1100 multiplied back
    // by 1100 need not land exactly on 1920.
    const auto size = pixelsAt (scale, host);
    EXPECT_LE (size.x, (float) area.getWidth() + 0.5f) << "at " << scale;
    EXPECT_LE (size.y, (float) area.getHeight() + 0.5f) << "at " << scale;
}

const float notANumber = std::numeric_limits<float>::quiet_NaN();
} // namespace

TEST (WindowFit, TheWindowOpensAtTheStoredScaleOrTheLargestStepTheScreenHasRoomFor)
{
    struct Case
    {
        const char* name;
        Room room;
        float stored, opens;
    };
    // A stored scale that fits is kept even between steps: 1.37 needs 1507 by about 915. One that
    // does not fit drops to a step: 1.75 needs 1925 pixels of width, five more than 1920, so 1.5
    // opens; 1.25 needs 835 of height, five more than 830, so 1.0 opens. An empty Room means the
    // screen is unknown and leaves 1.75 alone, while a Room of 0 by 0 gives 1.0.
    const Case cases[] = {
        { "1920x1200 keeps the default", { 1920, 1200 }, 1.5f, 1.5f },
        { "1920x1200 has no room for 2.0", { 1920, 1200 }, 2.0f, 1.5f },
        { "1920x1200 has no room for 1.75", { 1920, 1200 }, 1.75f, 1.5f },
        { "1920x1200 keeps a grip's scale", { 1920, 1200 }, 1.37f, 1.37f },
        { "1600x1000", { 1600, 1000 }, 1.5f, 1.25f },
        { "1600x1000 keeps a smaller scale", { 1600, 1000 }, 1.0f, 1.0f },
        { "1440x900", { 1440, 900 }, 1.5f, 1.25f },
        { "1440x900 less a panel and a title bar", { 1440, 830 }, 1.5f, 1.0f },
        { "1366x768", { 1366, 768 }, 1.5f, 1.0f },
        { "1366x768 from 2.0", { 1366, 768 }, 2.0f, 1.0f },
        { "1280x800", { 1280, 800 }, 1.5f, 1.0f },
        { "1280x800 from a grip's scale", { 1280, 800 }, 1.3f, 1.0f },
        { "1024x600 is smaller than the smallest step", { 1024, 600 }, 1.5f, 1.0f },
        { "800x480", { 800, 480 }, 1.75f, 1.0f },
        { "no room at all", { 0, 0 }, 1.5f, 1.0f },
        { "exactly 1.25", { 1375, 835 }, 1.5f, 1.25f },
        { "3840x2160 keeps 2.0", { 3840, 2160 }, 2.0f, 2.0f },
        { "3840x2160 clamps 3.0", { 3840, 2160 }, 3.0f, 2.0f },
        { "a stored 0.5", { 1920, 1200 }, 0.5f, 1.0f },
        { "a stored NaN", { 1920, 1200 }, notANumber, 1.0f },
        { "no screen known", {}, 1.75f, 1.75f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const float opens = editorscale::openingScale (c.stored, c.room);
        // The size check that follows skips an unknown room and the smallest scale, because 1.0 is
        // used even where 1100 by 668 does not fit, as on 1024x600.
        EXPECT_FLOAT_EQ (opens, c.opens);
        if (c.room.width >= 0.0f && opens > editorscale::minScale)
            expectWithin (opens, { (int) c.room.width, (int) c.room.height });
    }
}

TEST (WindowFit, TheGripNeverGrowsTheWindowPastTheWorkArea)
{
    struct Case
    {
        const char* name;
        Room room;
        float start;
        int dx, dy;
        float scale;
    };
    // The rows that the room leaves alone agree with start + (dx + dy) / 1100: 55 and 55 turn 1.0
    // into 1.1, and 100 and -100 cancel out. Otherwise the tighter side decides: 1440 by 760 would
    // allow 1.309 across but 1.138 down, so the height wins.
    const Case cases[] = {
        { "1920x1200 grows to its width", { 1920, 1200 }, 1.5f, 550, 550, 1920.0f / 1100.0f },
        { "1920x1200 halves to 1.0", { 1920, 1200 }, 1.5f, -275, -275, 1.0f },
        { "1920x1200 a small drag", { 1920, 1200 }, 1.0f, 55, 55, 1.1f },
        { "1600x1000", { 1600, 1000 }, 1.25f, 400, 400, 1600.0f / 1100.0f },
        { "1440x900 less a panel is held by its height", { 1440, 760 }, 1.0f, 300, 300, 760.0f / 668.0f },
        { "1366x768 is held by its height", { 1366, 768 }, 1.0f, 300, 300, 768.0f / 668.0f },
        { "1280x800", { 1280, 800 }, 1.0f, 200, 200, 1280.0f / 1100.0f },
        { "1024x600 stays at the smallest scale", { 1024, 600 }, 1.0f, 300, 300, 1.0f },
        { "3840x2160 stops at 2.0", { 3840, 2160 }, 1.0f, 1000, 1000, 2.0f },
        { "no room left from the corner", { 0, 0 }, 1.5f, 100, 100, 1.0f },
        { "right and up leaves it", { 1920, 1200 }, 1.25f, 100, -100, 1.25f },
        { "a stored scale past the room shrinks on the first move", { 1280, 800 }, 2.0f, 0, 0, 1280.0f / 1100.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Unlike the opening scale, the grip's result is not brought down to a step: a room of
        // 1600 by 1000 gives 1600 / 1100, about 1.4545, where opening gives 1.25.
        const float scale = editorscale::fittedScale (DuskerEditor::ResizeGrip::dragScale (c.start, c.dx, c.dy), c.room);
        EXPECT_NEAR (scale, c.scale, 1e-5f);
        if (scale > editorscale::minScale)
            expectWithin (scale, { (int) c.room.width, (int) c.room.height });
    }
    EXPECT_FLOAT_EQ (editorscale::fittedScale (notANumber, { 1920, 1200 }), 1.0f);
    EXPECT_FLOAT_EQ (editorscale::fittedScale (1.9f, {}), 1.9f) << "no screen known";
}

namespace
{
// Drags the editor's grip by screen pixels in steps, as the pointer would move.
void dragGrip (DuskerEditor& ed, int dx, int dy, const std::function<void()>& afterEachMove)
{
    // The accessor hands out a const grip, but the mouse handlers called below change its state.
    auto& grip = const_cast<DuskerEditor::ResizeGrip&> (ed.resizeGrip());
    const juce::Point<float> down { 9.0f, 9.0f };
    const auto now = juce::Time::getCurrentTime();
    auto event = [&] (juce::Point<float> screenMoved, bool dragged)
    {
        // The grip reads the pointer's screen position, which moves with the editor's own scale.
        const float e = juce::Component::getApproximateScaleFactorForComponent (&grip);
        // Mouse events carry component units, so the screen distance is divided by the scale in
        // force: at 1.5, 90 pixels become 60 units. The scale is read again for each event because
        // the previous move may have changed it.
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), down + screenMoved / e,
                                 juce::ModifierKeys::leftButtonModifier, juce::MouseInputSource::defaultPressure, 0.0f,
                                 0.0f, 0.0f, 0.0f, &grip, &grip, now, down, now, 1, dragged);
    };
    grip.mouseDown (event ({}, false));
    constexpr int moves = 20;
    for (int i = 1; i <= moves; ++i)
    {
        // Distances count from the press, not from the last move. Multiplying before dividing
        // keeps the integer steps from losing the remainder, so the twentieth move lands exactly
        // on dx, dy, where the button is then released.
        grip.mouseDrag (event ({ (float) (dx * i / moves), (float) (dy * i / moves) }, true));
        afterEachMove();
    }
    grip.mouseUp (event ({ (float) dx, (float) dy }, true));
}

// A new window on the rig's processor, opened with a stored scale.
DuskerEditor& reopen (test::EditorRig& rig, float stored)
{
    // This ends the old editor, so a reference to it taken before the call must not be used
    // afterwards. The stored scale has to be written before createEditor, or the new window would
    // open at the previous one.
    rig.editor.reset();
    fieldsOf (rig.p()).uiScale = stored;
    rig.editor.reset (dynamic_cast<DuskerEditor*> (rig.p().createEditor()));
    return rig.ed();
}
} // namespace

TEST (WindowFit, TheEditorOpensGrowsAndIsSizedWithinItsScreen)
{
    test::EditorRig rig;
    struct Case
    {
        const char* name;
        int width, height, panel;
        // The first is the scale opened at when the stored one is at least as large; the second is
        // the most the grip can reach. With a 40 pixel panel, 1600x1000 leaves 960 of height, so
        // the grip stops at 960 / 668, about 1.437, before the width's 1.4545.
        float opens, grown;
    };
    const Case cases[] = {
        { "1920x1200", 1920, 1200, 0, 1.5f, 1920.0f / 1100.0f },
        { "1600x1000", 1600, 1000, 40, 1.25f, 960.0f / 668.0f },
        { "1440x900", 1440, 900, 40, 1.25f, 860.0f / 668.0f },
        { "1366x768", 1366, 768, 40, 1.0f, 728.0f / 668.0f },
        { "1280x800", 1280, 800, 0, 1.0f, 1280.0f / 1100.0f },
        { "1024x600", 1024, 600, 0, 1.0f, 1.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The screen lasts for one pass of the loop, so each window measured against it is opened
        // after this line.
        test::ScopedScreen screen (c.width, c.height, c.panel);
        const auto area = juce::Rectangle<int> (c.width, c.height - c.panel);
        for (const float stored : { 1.5f, 2.0f })
        {
            auto& ed = reopen (rig, stored);
            EXPECT_FLOAT_EQ (ed.interfaceScale(), juce::jmin (stored, c.opens));
            EXPECT_FLOAT_EQ (fieldsOf (rig.p()).uiScale, stored) << "opening keeps the stored scale for a larger screen";
            // The scale shows in the size on screen and not in the local bounds, so the layout
            // keeps working in 1100 by 668.
            EXPECT_EQ (ed.getLocalBounds(), juce::Rectangle<int> (1100, 668));
        }

        // The grip, dragged far past the screen's corner and back.
        auto& ed = reopen (rig, 1.0f);
        // Tracked over the whole drag, so a single move that overshoots the limit fails even if a
        // later one corrects it.
        float largest = 0.0f;
        // 900 pixels both ways ask for about 1.0 + 1800 / 1100 = 2.64, beyond the limit of each
        // screen in the table.
        dragGrip (ed, 900, 900, [&]
        {
            largest = juce::jmax (largest, ed.interfaceScale());
            if (ed.interfaceScale() > 1.0f)
                expectWithin (ed.interfaceScale(), area);
            EXPECT_EQ (ed.getLocalBounds(), juce::Rectangle<int> (1100, 668));
        });
        EXPECT_NEAR (largest, c.grown, 1e-4f);
        EXPECT_NEAR (fieldsOf (rig.p()).uiScale, c.grown, 1e-4f) << "the scale kept is the one shown";
        // The same distance back takes even the largest grown scale, about 1.745, below 1.0, so
        // the drag must end on the smallest scale.
        dragGrip (ed, -900, -900, [] {});
        EXPECT_FLOAT_EQ (ed.interfaceScale(), 1.0f);
    }
}

TEST (WindowFit, ASizeSetFromOutsideBecomesTheScaleThatFitsIt)
{
    test::EditorRig rig;
    test::ScopedScreen screen (1920, 1200, 40);
    const juce::Rectangle<int> area (1920, 1160);
    struct Case
    {
        const char* name;
        int width, height; // screen pixels
        // The two differ where one edge moves alone: 1375 by 668 taken as it is fits 1.0 by its
        // height, while the constrainer raises the height to 835 and gives 1.25.
        float scale, constrained;
    };
    // Height is the tighter side here: 1160 / 668 is about 1.736, against 1920 / 1100, about
    // 1.745.
    const float room = 1160.0f / 668.0f;
    const Case cases[] = {
        { "the size of 1.5", 1650, 1002, 1.5f, 1.5f },
        { "a window manager's size of 1.25", 1375, 835, 1.25f, 1.25f },
        { "wider than the shape fits its height", 1700, 835, 1.25f, 1.25f },
        { "taller than the shape fits its width", 1375, 1100, 1.25f, 1.25f },
        { "an edge dragged alone sets the other side", 1375, 668, 1.0f, 1.25f },
        { "past the work area", 2400, 1500, room, room },
        { "smaller than the smallest scale snaps back", 800, 500, 1.0f, 1.0f },
    };
    auto& ed = rig.ed();
    // The largest the editor is on its way: what the window around it is asked to take.
    struct LargestPassingSize final : juce::ComponentListener
    {
        void componentMovedOrResized (juce::Component& editor, bool, bool) override
        {
            // Bounds in the parent include the editor's transform, so they grow with the scale;
            // the local bounds would stay at 1100 by 668.
            const auto b = editor.getBoundsInParent();
            largest = { juce::jmax (largest.x, b.getWidth()), juce::jmax (largest.y, b.getHeight()) };
        }
        juce::Point<int> largest;
    } passing;
    // The listener is declared after the rig and so dies before the editor does. It must be
    // removed at the end, which is why the checks in between are EXPECTs: a failing ASSERT would
    // return early and leave a dangling listener.
    ed.addComponentListener (&passing);
    for (const bool constrained : { false, true })
        for (const auto& c : cases)
        {
            // A host hands the editor its area as it is, the standalone's window through the
            // editor's constrainer; both in the editor's own units.
            SCOPED_TRACE (juce::String (c.name) + (constrained ? " (constrained)" : ""));
            // Remembered: a size below the smallest scale's is now answered by the constrainer
            // with that scale's size, which the editor already has.
            ed.applyUiScale (1.0f, true);
            // Read after the reset to 1.0, because this factor includes the interface scale left
            // by the previous case.
            const float e = juce::Component::getApproximateScaleFactorForComponent (&ed);
            const auto bounds = juce::Rectangle<float> ((float) c.width / e, (float) c.height / e).toNearestInt();
            // Cleared after the reset to 1.0, so that resizing from the previous case is not
            // counted.
            passing.largest = {};
            if (constrained)
                ed.setBoundsConstrained (bounds);
            else
                ed.setBounds (bounds);
            // Sizes arrive in whole pixels, and one pixel of height is 1 / 668, about 0.0015 of
            // scale, so the tolerance is just above that.
            EXPECT_NEAR (ed.interfaceScale(), constrained ? c.constrained : c.scale, 2e-3f);
            EXPECT_EQ (ed.getLocalBounds(), juce::Rectangle<int> (1100, 668));
            EXPECT_FLOAT_EQ (fieldsOf (rig.p()).uiScale, ed.interfaceScale()) << "kept for the session";
            expectWithin (ed.interfaceScale(), area);
            // The asked size is no bound at the smallest scale, which may be larger than it, nor
            // for the lone edge, where the constrained height of 835 exceeds the 668 asked for.
            // Sizes past the work area are covered by the check above.
            if (c.scale > 1.0f && c.scale < room)
                expectWithin (ed.interfaceScale(), { c.width, c.height });
            const auto shown = pixelsAt (ed.interfaceScale());
            // On the way the editor may be as large as the size asked for or the size it ends at,
            // whichever is greater, plus a pixel for rounding. For 800 by 500 the end size of 1100
            // by 668 sets the bound.
            EXPECT_LE (passing.largest.x, juce::jmax (c.width, (int) std::ceil (shown.x)) + 1) << "on the way";
            EXPECT_LE (passing.largest.y, juce::jmax (c.height, (int) std::ceil (shown.y)) + 1) << "on the way";
        }
    ed.removeComponentListener (&passing);
}

TEST (WindowFit, AHostScaleThatLeavesNoRoomStepsTheInterfaceDown)
{
    test::EditorRig rig;
    test::ScopedScreen screen (1920, 1200);
    auto& ed = reopen (rig, 1.5f);
    EXPECT_FLOAT_EQ (ed.interfaceScale(), 1.5f);
    // The two factors multiply: 1.5 * 1.25 would need 2062.5 pixels of 1920, while 1.25 * 1.25 =
    // 1.5625 needs 1718.75 by 1043.75 and fits.
    ed.setScaleFactor (1.25f);
    EXPECT_FLOAT_EQ (ed.interfaceScale(), 1.25f);
    expectWithin (ed.interfaceScale(), { 1920, 1200 }, 1.25f);
    EXPECT_NEAR (juce::Component::getApproximateScaleFactorForComponent (&ed), 1.5625f, 1e-5f);
    // Even 1.0 now takes 2200 by 1336 pixels, more than the screen, so no fit is checked here.
    ed.setScaleFactor (2.0f);
    EXPECT_FLOAT_EQ (ed.interfaceScale(), 1.0f) << "the smallest step when none fits";
    EXPECT_FLOAT_EQ (fieldsOf (rig.p()).uiScale, 1.5f) << "the stored scale waits for a larger screen";
}

TEST (WindowFit, TheRoomIsTheWorkAreaLessTheWindowsChromeAndFromItsCornerForTheGrip)
{
    using R = juce::Rectangle<float>;
    struct Case
    {
        const char* name;
        // Holds, in order, the work area, the window with its chrome, the editor inside it and the
        // host's factor.
        editorscale::Placement at;
        bool fromCorner;
        float width, height;
    };
    const R work (0, 0, 1920, 1160);
    // The chrome is 1108 - 1100 = 8 wide and 702 - 668 = 34 high, leaving 1912 by 1126. From the
    // corner at 400, 200 it is 1920 - 400 - 8 = 1512 by 1160 - 200 - 34 = 926. The oversized
    // window still loses 34 in height, its top of 30 plus a border of 4, and not the 153 pixels
    // empty below its editor. A corner beyond the work area gives zero, not a negative room.
    const Case cases[] = {
        { "not on screen yet", { work, {}, {}, 1.0f }, false, 1920, 1160 },
        { "not on screen yet, the grip", { work, {}, {}, 1.0f }, true, 1920, 1160 },
        { "a title bar and a border", { work, { 400, 200, 1108, 702 }, { 404, 230, 1100, 668 }, 1.0f }, false, 1912, 1126 },
        { "grown from its corner", { work, { 400, 200, 1108, 702 }, { 404, 230, 1100, 668 }, 1.0f }, true, 1512, 926 },
        { "a host's factor of 2", { work, { 0, 0, 2200, 1336 }, { 0, 0, 2200, 1336 }, 2.0f }, false, 960, 580 },
        { "a corner left of the work area", { R (100, 40, 1820, 1120), { 0, 0, 1100, 668 }, { 0, 0, 1100, 668 }, 1.0f }, true, 1820, 1120 },
        { "a corner past the work area", { work, { 1950, 1180, 1100, 668 }, { 1950, 1180, 1100, 668 }, 1.0f }, true, 0, 0 },
        { "a window sized past its editor", { work, { 0, 0, 3000, 2000 }, { 4, 30, 2992, 1817 }, 1.0f }, false, 1912, 1126 },
        { "a screen of no size", { {}, {}, {}, 1.0f }, false, 0, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto room = editorscale::roomOf (c.at, c.fromCorner);
        EXPECT_FLOAT_EQ (room.width, c.width);
        EXPECT_FLOAT_EQ (room.height, c.height);
    }
}

TEST (WindowFit, ASizeSetFromOutsideMapsBackToTheScaleThatMadeIt)
{
    struct Case
    {
        const char* name;
        float width, height, current, scale;
    };
    // Whole-pixel sizes rarely divide back exactly: 2199 / 1100 is about 1.9991 and must still
    // give 2.0, and 916 / 668 is about 1.3713 and must keep the current 1.37.
    const Case cases[] = {
        { "the current scale's own size keeps it", 1507.0f, 916.0f, 1.37f, 1.37f },
        { "a step's size is that step", 1650.0f, 1002.0f, 1.0f, 1.5f },
        { "a pixel under from the limits' rounding", 2199.0f, 1335.0f, 1.5f, 2.0f },
        { "rounded the other way", 1101.0f, 669.0f, 2.0f, 1.0f },
        { "a size no scale makes fits the shape", 1700.0f, 835.0f, 1.5f, 1.25f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Compared exactly on purpose: the answer has to be the current scale or the step itself,
        // not a quotient near it, or the scale could drift as sizes are handed back and forth.
        EXPECT_EQ (editorscale::scaleOfSize (c.width, c.height, c.current), c.scale);
    }
}
