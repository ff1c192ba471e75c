// The hover table in the running window: the pointer moved over the region of each row shows
// that row's line in the caption.
#include "EditorRig.h"
#include "../UiTestSupport.h"
#include "ui/generator/MachineBand.h"
#include "ui/sequencer/SequencerPanel.h"
#include <gtest/gtest.h>
#include <set>
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
// Sends one mouse move to the middle of the area, which is in the component's own coordinates. The
// assertion on an empty area ends only this helper, not the test: no move is sent, and the caller
// goes on to its caption check with whatever text is already there.
void pointAt (juce::Component& c, juce::Rectangle<int> area)
{
    ASSERT_FALSE (area.isEmpty());
    const auto at = area.getCentre();
    c.mouseMove (test::mouseAt (c, at.x, at.y));
}
} // namespace

TEST (HoverTable, EachRowIsShownByPointingAtItsRegion)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    // The literal points given to onBand below, such as (70, 114) and (921, 135), are places in a
    // window of this size; another size can put them off their keys.
    ed.setBounds (0, 0, 1100, 668);
    // A loop on the lanes: the die offers a new one.
    fieldsOf (rig.p()).pattern.lanes[0].steps[0].push_back (Hit {});
    // The hit went straight into the processor's pattern, so the editor is told of it here and
    // left to settle before the layouts are read.
    ed.patternChanged();
    rig.settle();
    const auto& top = ed.chromeSection().topBarComponent().getLayout();
    const auto& bar = ed.chromeSection().transportBarComponent().getLayout();
    auto& topBar = ed.chromeSection().topBarComponent();
    auto& transport = ed.chromeSection().transportBarComponent();
    auto& panel = ed.patternSection().sequencerPanelComponent();
    auto& face = ed.patternSection().faceSwitchComponent();
    // One hover: the row's number for the coverage check at the end, the caption expected as
    // UTF-8, and the action that brings about the needed state and moves the pointer. The action
    // runs only when the loop reaches its case.
    struct Case
    {
        int row;
        const char* line;
        std::function<void()> point;
    };
    // The pointer to member picks the rectangle out of the layout. It is captured by value, since
    // the parameter is gone once onTop returns, while the layout and component are locals that
    // outlive the table.
    const auto onTop = [&] (juce::Rectangle<int> TopBarLayout::*area) { return [&, area] { pointAt (topBar, top.*area); }; };
    const auto onBar = [&] (juce::Rectangle<int> TransportLayout::*area) { return [&, area] { pointAt (transport, bar.*area); }; };
    // The loop length decides the line, so it is set before the key is looked up: the shrinking
    // key reads MINIMUM at 1 bar and HALVE at 2, the growing key DOUBLE at 2 and MAXIMUM at 4.
    const auto loopKey = [&] (int bars, bool grow)
    {
        return [&, bars, grow]
        {
            fieldsOf (rig.p()).pattern.bars = bars;
            ed.patternChanged();
            pointAt (panel, panel.loopButtonBounds (grow));
        };
    };
    const auto padsStrip = [&] (juce::Rectangle<int> padstrip::Rects::*chip)
    {
        return [&, chip]
        {
            // The first of these cases switches the view and the later ones find it switched;
            // nothing switches it back.
            if (! ed.patternSection().isPadsView())
            {
                ed.patternSection().setPadsView (true);
                rig.settle();
            }
            pointAt (ed, ed.patternSection().recordBarRects().*chip);
        };
    };
    // The band's keys, at their places in the window.
    const auto onBand = [&] (int x, int y)
    {
        return [&, x, y]
        {
            auto& band = ed.patternSection().machineBand();
            // x and y are window positions, so the band's own corner is taken off: for a band
            // whose top is at 100, y 114 becomes 14.
            band.mouseMove (test::mouseAt (band, x - band.getX(), y - band.getY()));
        };
    };
    // The groove keys show while the row holds more takes than its four slots.
    const auto onFullRow = [&] (juce::Rectangle<int> key)
    {
        return [&, key]
        {
            auto& takes = fieldsOf (rig.p()).takes;
            // Starts at the present count, so existing takes stay: two takes gain numbers 3, 4 and
            // 5, and a row of five or more gains none.
            for (int i = (int) takes.size(); i < 5; ++i)
            {
                Take take;
                take.number = i + 1;
                take.pattern = fieldsOf (rig.p()).pattern;
                takes.push_back (take);
            }
            ed.refreshAfterEdit ({}, true);
            onBand (key.getCentreX(), key.getCentreY())();
        };
    };
    const auto onFace = [&] (bool pads)
    {
        // Points 8 pixels in from the left end for steps or from the right end for pads, at half
        // height.
        return [&, pads] { face.mouseMove (test::mouseAt (face, pads ? face.getWidth() - 8 : 8, face.getHeight() / 2)); };
    };
    // The cases run in this order on one editor and keep what earlier ones changed. The steps
    // strip's row 27 therefore stands before the rows that switch to the pads, and the rows that
    // fill the takes come last.
    const Case cases[] = {
        { 1, "SETTINGS & ACCOUNT", onTop (&TopBarLayout::settingsKey) },
        { 2, "PATTERN VIEW", onTop (&TopBarLayout::patternTab) },
        { 3, "MIXER VIEW", onTop (&TopBarLayout::mixerTab) },
        { 4, "CHANGE PLAYBACK SPEED", onBar (&TransportLayout::speedBox) },
        { 5, "MUTE ALL OUTPUT", onBar (&TransportLayout::muteKey) },
        { 6, "BYPASS ALL EFFECTS", onBar (&TransportLayout::fxToggle) },
        { 7, "SYNC: DAW ONLY", onBar (&TransportLayout::syncToggle) },
        { 8, "ADJUST TEMPO", onBar (&TransportLayout::tempoField) },
        { 9, "TOGGLE METRONOME", onBar (&TransportLayout::clickPill) },
        { 10, "SWING THE OFFBEATS", onTop (&TopBarLayout::swingControl) },
        { 11, "LOOSEN TIMING & TOUCH", onTop (&TopBarLayout::looseControl) },
        { 12, "PLAY LOOP", onBar (&TransportLayout::playKey) },
        { 13, "RECORD PAD HITS", onBar (&TransportLayout::recordKey) },
        { 14, "MASTER VOLUME", onBar (&TransportLayout::masterKnob) },
        { 15, "MASTER BALANCE \xe2\x80\x94 DOUBLE-CLICK TO CENTER", onBar (&TransportLayout::balanceArea) },
        { 16, "STOP & REWIND", onBar (&TransportLayout::stopKey) },
        { 19, "UNDO LAST EDIT", onBar (&TransportLayout::undoKey) },
        { 20, "NOTHING TO REDO", onBar (&TransportLayout::redoKey) },
        { 21, "PREVIOUS KIT", onTop (&TopBarLayout::prevKitKey) },
        { 22, "NEXT KIT", onTop (&TopBarLayout::nextKitKey) },
        { 23, "BROWSE KITS", onTop (&TopBarLayout::kitNameArea) },
        { 25, "GENERATE A NEW LOOP", onBand (70, 114) },
        { 26, "EXPORT AUDIO OR MIDI", onBar (&TransportLayout::exportKey) },
        { 27, "DRAG LANE MIDI TO DAW", [&] { pointAt (ed, ed.patternSection().stepsStripRects().midiOutKey); } },
        { 28, "STEPS VIEW", onFace (false) },
        { 29, "PADS VIEW", onFace (true) },
        { 36, "MINIMUM LOOP LENGTH", loopKey (1, false) },
        { 36, "HALVE LOOP LENGTH", loopKey (2, false) },
        { 37, "DOUBLE LOOP LENGTH", loopKey (2, true) },
        { 37, "MAXIMUM LOOP LENGTH", loopKey (4, true) },
        { 24, "GENERATION OPTIONS", onBand (MachineBand::generationOptionsKey().getCentreX(), MachineBand::generationOptionsKey().getCentreY()) },
        { 41, "BROWSE GROOVES", onBand (900, 102) },
        { 42, "REMIX AMOUNT", onBand (MachineBand::remixMinusKey().getCentreX(), MachineBand::remixMinusKey().getCentreY()) },
        { 42, "REMIX AMOUNT", onBand (MachineBand::remixAmountValue().getCentreX(), MachineBand::remixAmountValue().getCentreY()) },
        { 43, "REMIX THIS TAKE", onBand (921, 135) },
        { 44, "HELD PEAK / CLICK TO OPEN MIXER", onBar (&TransportLayout::meterArea) },
        // The record options bar shows with the pads.
        { 30, "PAD REPEAT RATE", padsStrip (&padstrip::Rects::repeatValueChip) },
        { 31, "REPEAT HELD PADS", padsStrip (&padstrip::Rects::repeatLabelChip) },
        { 32, "USE FIXED VELOCITY", padsStrip (&padstrip::Rects::fixedLabelChip) },
        { 33, "DRAG TO SET FIXED VELOCITY", padsStrip (&padstrip::Rects::fixedValueChip) },
        { 34, "RECORDING COUNT-IN", padsStrip (&padstrip::Rects::countChip) },
        { 35, "REPLACE PLAYED LANES", padsStrip (&padstrip::Rects::replaceChip) },
        { 38, "NOTE SNAP GRID", padsStrip (&padstrip::Rects::snapChip) },
        { 39, "PREVIOUS GROOVE", onFullRow (MachineBand::previousGrooveKey()) },
        { 40, "NEXT GROOVE", onFullRow (MachineBand::nextGrooveKey()) },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.row) + " " + c.line);
        c.point();
        // Row 15 holds a dash of three UTF-8 bytes, so the expected line is decoded before it is
        // compared.
        EXPECT_EQ (ed.chromeSection().caption().getText(), juce::String::fromUTF8 (c.line));
    }
    // Every row but the workbench's own undo and redo lines (17, 18) is reached here.
    std::set<int> reached;
    // Rows 36, 37 and 42 have two cases each; the set counts them once.
    for (const auto& c : cases)
        reached.insert (c.row);
    // Checks the table itself, not the captions: a row without a case fails, and so does a case
    // added for 17 or 18, where the expected count is 0.
    for (int row = 1; row <= 44; ++row)
        EXPECT_EQ (reached.count (row), row == 17 || row == 18 ? 0u : 1u) << "row " << row;
}
