/*
 * Checks the top bar on three levels: the width and layout functions, the texts of the two feel
 * controls, and a live TopBar fed with made-up mouse events. The live test runs on a real
 * processor with a temporary data root, takes its target points from the bar's own layout and
 * reads the outcome from recording callbacks, the hover state and the processor's parameters. Its
 * steps build on each other, so their order matters.
 */
#include <gtest/gtest.h>
#include "EditorTestSupport.h"
#include "TempDataRoot.h"
#include "../UiTestSupport.h"
#include "processor/DuskerProcessor.h"
#include "processor/ParameterLayout.h"
#include "ui/chrome/TopBar.h"
#include "ui/chrome/TransportLayout.h"
#include "ProcessorFields.h"

using namespace dusker;

TEST (TopBarLayout, ChooserWidthTabsAndFeelControls)
{
    // The first three widths are the name plus 8 px, held between 96 and 240, plus 140 px for the
    // rest of the chooser: 150 + 8 + 140 = 298. The last case has only 1100 - 384 - 200 - 242 =
    // 274 px of room, less than the 380 it would take otherwise.
    struct Case
    {
        const char* name;
        int nameWidth, divider, width;
    };
    // Room before the right-hand keys: 1100 - 384 - divider - the two keys - 242.
    const Case cases[] = {
        { "a short name takes the 96 minimum", 50, 0, 236 },
        { "150 px of name", 150, 0, 298 },
        { "300 px of name stops at 240", 300, 0, 380 },
        { "less room shrinks it", 300, 200, 1100 - 384 - 200 - 242 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (kitChooserWidth (c.nameWidth, c.divider, 0, 0), c.width);
    }

    const auto t = layoutTopBar ("Dusty Boom Kit");
    EXPECT_EQ (t.settingsKey, juce::Rectangle<int> (1036, 0, 64, 44));
    EXPECT_EQ (t.mixerTab.getRight(), 1030);
    EXPECT_EQ (t.patternTab.getRight(), t.mixerTab.getX() - 3);
    EXPECT_EQ (t.feelRegionStart, t.patternTab.getX() - 170);
    EXPECT_EQ (t.kitCover, juce::Rectangle<int> (t.kitChooser.getX() + 6, 8, 28, 28));
    EXPECT_EQ (t.nextKitKey.getRight(), t.kitChooser.getRight());
    EXPECT_EQ (t.swingDial.getRight(), t.swingControl.getRight());
    EXPECT_EQ (t.looseDial.getRight(), t.looseControl.getRight());
    // The two controls sit centred: the gap left of swing, counted from 1 px inside the region,
    // equals the gap between loose and the point 6 px before the pattern tab.
    EXPECT_EQ (t.looseControl.getRight() + (t.swingControl.getX() - t.feelRegionStart - 1), t.patternTab.getX() - 6);
    EXPECT_LT (t.swingControl.getRight(), t.looseControl.getX());
    EXPECT_LT (t.kitChooser.getRight(), t.feelRegionStart);
}

TEST (TopBarLayout, FeelLabels)
{
    const juce::String dot (juce::CharPointer_UTF8 ("% \xc2\xb7"));
    // Swing reads from 50% at 0 to 67% at 1, so 0.25 adds a little over 4 and shows 54. With the
    // first flag off the control's name replaces the value; the second flag swaps the 16 for an 8.
    EXPECT_EQ (swingLabel (0.25f, true, false), "54" + dot + "16");
    EXPECT_EQ (swingLabel (0.0f, true, false), "50" + dot + "16");
    EXPECT_EQ (swingLabel (1.0f, true, false), "67" + dot + "16");
    EXPECT_EQ (swingLabel (0.0f, true, true), "50" + dot + "8");
    EXPECT_EQ (swingLabel (0.3f, false, false), "SWING");
    EXPECT_EQ (looseLabel (0.35f, true), "35%");
    EXPECT_EQ (looseLabel (0.35f, false), "LOOSE");
}

TEST (TopBar, ControlsHoverAndTheGlobalFeelDrag)
{
    // Destruction runs in reverse order: the bar goes first, then the processor it was built on,
    // then the data root.
    test::TempDataRoot root;
    DuskerProcessor p;
    TopBar bar (p);
    bar.setBounds (0, 0, 1100, 44);
    bar.state.kitName = "Dusty";
    bar.refresh();
    const auto& t = bar.getLayout();

    std::vector<int> steps, pages;
    int chooser = 0, settings = 0, feels = 0;
    juce::StringArray hints;
    bar.callbacks.onStepKit = [&] (int d) { steps.push_back (d); };
    bar.callbacks.onPage = [&] (int page) { pages.push_back (page); };
    bar.callbacks.onKitChooser = [&] { ++chooser; };
    bar.callbacks.onSettings = [&] { ++settings; };
    bar.callbacks.onFeelChanged = [&] { ++feels; };
    bar.callbacks.onHint = [&] (const juce::String& s) { hints.add (s); };
    const auto press = [&] (juce::Rectangle<int> r) {
        bar.mouseDown (test::mouseAt (bar, r.getCentreX(), r.getCentreY()));
        bar.mouseUp (test::mouseAt (bar, r.getCentreX(), r.getCentreY()));
    };
    press (t.prevKitKey);
    press (t.nextKitKey);
    press (t.kitCover);
    press (t.kitNameText);
    press (t.patternTab);
    press (t.mixerTab);
    press (t.settingsKey);
    EXPECT_EQ (steps, (std::vector<int> { -1, 1 }));
    EXPECT_EQ (pages, (std::vector<int> { 0, 1 }));
    // The cover and the name each open the chooser, hence two.
    EXPECT_EQ (chooser, 2);
    EXPECT_EQ (settings, 1);

    struct Case
    {
        juce::Rectangle<int> r;
        int mask;
        const char* hint;
    };
    // Help lines and mask are separate: the swing dial and the kit name give a line but light no
    // bit.
    for (const auto& c : { Case { t.settingsKey, chromebit::settings, "SETTINGS & ACCOUNT" },
                           Case { t.mixerTab, chromebit::pageTab, "MIXER VIEW" },
                           Case { t.swingDial, 0, "SWING THE OFFBEATS" },
                           Case { t.kitNameText, 0, "BROWSE KITS" } })
    {
        bar.mouseMove (test::mouseAt (bar, c.r.getCentreX(), c.r.getCentreY()));
        EXPECT_EQ (bar.getHoverMask(), c.mask);
        EXPECT_EQ (hints.strings.getLast(), c.hint);
    }
    EXPECT_EQ (bar.getHoverDrag(), 0);
    bar.mouseMove (test::mouseAt (bar, t.looseDial.getCentreX(), t.looseDial.getCentreY()));
    EXPECT_EQ (bar.getHoverDrag(), dragtarget::loose);
    bar.state.phoneItems = 3;
    EXPECT_EQ (bar.hoverHelpAt (t.kitCover.getCentre()), "3 NEW SOUNDS FROM YOUR PHONE");

    // Without selected lanes the drag moves the parameter itself: 150 px cover the range.
    setFeelAmount (p, false, 0.2f);
    const auto from = t.swingDial.getCentre();
    bar.mouseDown (test::mouseAt (bar, from.x, from.y));
    bar.mouseDrag (test::dragEvent (bar, from, from + juce::Point<int> (0, -30)));
    bar.mouseUp (test::dragEvent (bar, from, from + juce::Point<int> (0, -30)));
    // 30 px up out of 150 adds 0.2 to the starting 0.2.
    EXPECT_NEAR (finiteParameterValue (fieldsOf (p).parameters, paramid::swing), 0.4f, 1e-3);
    EXPECT_EQ (feels, 1);

    setFeelAmount (p, true, 1.4f);
    // Amounts outside 0..1 are clamped; the flag picks humanize when true and swing when false.
    EXPECT_FLOAT_EQ (finiteParameterValue (fieldsOf (p).parameters, paramid::humanize), 1.0f);
    setFeelAmount (p, true, -0.2f);
    EXPECT_FLOAT_EQ (finiteParameterValue (fieldsOf (p).parameters, paramid::humanize), 0.0f);

    EXPECT_GT (test::paintedPixels (test::snapshot (bar)), 1100 * 40);
}
