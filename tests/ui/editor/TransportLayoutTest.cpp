/*
 * Tests the functions behind the transport bar without a processor or a TransportBar component.
 * layoutTransportBar turns the bar's rectangle into named regions; that layout then feeds the
 * hover mask, the drag target, the help region and the painter, so many cases aim at a region's
 * centre and compare the answer. The others cover plain value functions: repaint areas, label
 * texts, help lines and the fading of the click flash. Table rows carry a name that SCOPED_TRACE
 * puts into a failure message.
 */
#include <gtest/gtest.h>
#include "../UiTestSupport.h"
#include "ui/chrome/HoverHelp.h"
#include "ui/toolkit/Palette.h"
#include "ui/chrome/TransportBar.h"
#include "ui/chrome/TransportLayout.h"
#include "ui/chrome/TransportTexts.h"
#include <cmath>
#include <functional>

using namespace dusker;

namespace
{
// The foot of the editor's 1100 x 668 space: 608 + 60 = 668.
const juce::Rectangle<int> baseBar { 0, 608, 1100, 60 };
}

TEST (TransportLayout, KeysAreSquareAndSegmentsTileTheCard)
{
    const auto t = layoutTransportBar (baseBar);
    // Both counts are asserted because the checks below index segments up to 5 and dividers up to
    // 4.
    ASSERT_EQ (t.segments.size(), 6);
    ASSERT_EQ (t.dividers.size(), 5);
    for (auto key : { t.playKey, t.stopKey, t.recordKey, t.undoKey, t.redoKey, t.masterKnob })
    {
        EXPECT_EQ (key.getWidth(), 32);
        EXPECT_EQ (key.getHeight(), 32);
        // The card begins 6 px below the bar's top, at 614, and the keys' centre line lies 24 px
        // further down at 638, so a 32 px key starts at 622.
        EXPECT_EQ (key.getY(), 614 + 24 - 16);
    }
    EXPECT_EQ (t.playKey.getX(), 24);
    EXPECT_EQ (t.stopKey.getX(), 64);
    EXPECT_EQ (t.recordKey.getX(), 104);
    // Segments touch without gap or overlap, and each divider sits on the seam, at the left edge
    // of the segment to its right.
    for (int i = 1; i < 6; ++i)
    {
        EXPECT_EQ (t.segments[i].getX(), t.segments[i - 1].getRight());
        EXPECT_EQ (t.dividers[i - 1], t.segments[i].getX());
    }
    EXPECT_EQ (t.segments[5].getRight(), 1100 - 16);
    EXPECT_EQ (t.exportKey.getWidth(), 88);
    EXPECT_EQ (t.meterBar.getHeight(), 8);
    // The 8 px meter and the 32 px dial share one centre line though their heights differ.
    EXPECT_EQ (t.meterBar.getCentreY(), t.masterKnob.getCentreY());
    EXPECT_GT (t.meterBar.getWidth(), 40);
    // Left to right: ... FX, MUTE, BALANCE, MASTER, dial, meter | EXPORT.
    EXPECT_LT (t.fxToggle.getRight(), t.muteKey.getX());
    EXPECT_LT (t.muteKey.getRight(), t.balanceArea.getX());
    EXPECT_EQ (t.balanceSlider.getRight(), t.balanceArea.getRight());
    EXPECT_LT (t.balanceArea.getRight(), t.masterLabel.getX());
    EXPECT_LT (t.masterKnob.getRight(), t.meterBar.getX());
    EXPECT_LE (t.meterBar.getRight(), t.masterSegment.getRight());
    EXPECT_LT (t.masterSegment.getRight(), t.exportKey.getX());
    EXPECT_TRUE (t.tempoField.contains (t.tempoNumber));
}

TEST (TransportLayout, ANarrowMasterSegmentLosesItsTakesFromTheRight)
{
    // The full-width layout supplies the sizes for the table, so the rows follow the real label
    // and meter widths.
    const auto full = layoutTransportBar (baseBar);
    const int spare = full.masterSegment.getWidth();
    struct Case
    {
        const char* name;
        int narrower;
        bool meter, knob, label, balance;
    };
    // Each row takes away the room of one more element: the meter, then the 32 px dial with an 8
    // px gap, then the label with another 8. The last row takes 40 px more than the whole master
    // segment, so a remainder below zero must still leave all four elements empty.
    const int meterW = full.meterArea.getWidth();
    const Case cases[] = {
        { "everything fits", 0, true, true, true, true },
        { "the meter goes first", meterW, false, true, true, true },
        { "then the dial", meterW + 8 + 32, false, false, true, true },
        { "then the label", meterW + 8 + 32 + 8 + full.masterLabel.getWidth(), false, false, false, true },
        { "nothing left", spare + 40, false, false, false, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // withWidth keeps the left edge, so the bar loses its room on the right.
        const auto t = layoutTransportBar (baseBar.withWidth (1100 - c.narrower));
        EXPECT_EQ (! t.meterBar.isEmpty(), c.meter);
        EXPECT_EQ (! t.masterKnob.isEmpty(), c.knob);
        EXPECT_EQ (! t.masterLabel.isEmpty(), c.label);
        EXPECT_EQ (! t.balanceArea.isEmpty(), c.balance);
        // Only the transport is filled in. The probe below uses the meter's centre from the full
        // layout, where another region may lie by now, so it tests the meter bit alone.
        ChromeRegions r;
        r.transport = t;
        // An empty element never hovers.
        if (! c.meter)
            EXPECT_EQ (chromeHoverAt (r, full.meterArea.getCentre(), true, false) & chromebit::meter, 0);
    }
}

TEST (TransportLayout, HoverMaskFollowsRegionsAndConditions)
{
    ChromeRegions r;
    r.transport = layoutTransportBar (baseBar);
    // The top bar's keys are not part of the transport layout, so they are placed by hand.
    r.settingsKey = { 1036, 0, 64, 44 };
    r.patternTab = { 900, 0, 60, 44 };
    r.mixerTab = { 963, 0, 60, 44 };
    const auto& t = r.transport;
    // mask is the bit expected at the point, and 0 means nothing lights up. The sync flag matters
    // to the tempo only in a plug-in, where it turns the hover off; the sync toggle itself stays
    // dark in the standalone.
    struct Case
    {
        const char* name;
        juce::Point<int> p;
        bool standalone, sync;
        int mask;
    };
    // Balance, master label and dial share the one master bit. A juce::Rectangle does not contain
    // its right edge: the play key starts at 24 and is 32 wide, so x 55 is inside and 56 is not.
    const Case cases[] = {
        { "play", t.playKey.getCentre(), true, false, chromebit::play },
        { "stop", t.stopKey.getCentre(), true, false, chromebit::stop },
        { "record", t.recordKey.getCentre(), true, false, chromebit::record },
        { "tempo standalone even with sync stored", t.tempoNumber.getCentre(), true, true, chromebit::tempo },
        { "tempo following the host", t.tempoNumber.getCentre(), false, true, 0 },
        { "tempo in a plug-in without sync", t.tempoNumber.getCentre(), false, false, chromebit::tempo },
        { "sync in the standalone", t.syncToggle.getCentre(), true, false, 0 },
        { "sync in a plug-in", t.syncToggle.getCentre(), false, true, chromebit::sync },
        { "speed", t.speedBox.getCentre(), true, false, chromebit::speed },
        { "click", t.clickPill.getCentre(), true, false, chromebit::click },
        { "undo", t.undoKey.getCentre(), true, false, chromebit::undo },
        { "redo", t.redoKey.getCentre(), true, false, chromebit::redo },
        { "fx", t.fxToggle.getCentre(), true, false, chromebit::fx },
        { "mute", t.muteKey.getCentre(), true, false, chromebit::mute },
        { "balance", t.balanceArea.getCentre(), true, false, chromebit::master },
        { "master label", t.masterLabel.getCentre(), true, false, chromebit::master },
        { "master dial", t.masterKnob.getCentre(), true, false, chromebit::master },
        { "meter", t.meterArea.getCentre(), true, false, chromebit::meter },
        { "right edge is outside", { t.playKey.getRight(), t.playKey.getCentreY() }, true, false, 0 },
        { "settings", { 1050, 20 }, true, false, chromebit::settings },
        { "page tab", { 970, 20 }, true, false, chromebit::pageTab },
        { "pages area", { 500, 300 }, true, false, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (chromeHoverAt (r, c.p, c.standalone, c.sync), c.mask);
    }
}

TEST (TransportLayout, HoverChangesRepaintOnlyTheAreasTheyTouch)
{
    using namespace chromebit;
    // from and to are the hover masks before and after a move. Leaving a key counts as much as
    // entering one: pageTab to 0 still repaints the top bar, since the old highlight has to go.
    // One bit can also touch two areas, as midiOut does.
    struct Case
    {
        const char* name;
        int from, to;
        bool top, transport, strip;
    };
    const Case cases[] = {
        { "unchanged", play, play, false, false, false },
        { "between two transport keys", play, stop, false, true, false },
        { "page tab into the pages", pageTab, 0, true, false, false },
        { "settings to the meter", settings, meter, true, true, false },
        { "the MIDI OUT key", 0, midiOut, false, true, true },
        { "a view tab", stepsTab, padsTab, false, false, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto r = chromeRepaintFor (c.from, c.to);
        EXPECT_EQ (r.topBar, c.top);
        EXPECT_EQ (r.transportBar, c.transport);
        EXPECT_EQ (r.recordStrip, c.strip);
    }
}

TEST (TransportLayout, BandHoverRepaintsTheUnionOfWhatExists)
{
    const juce::Rectangle<int> bar { 0, 608, 1100, 60 }, strip { 0, 572, 1100, 36 }, vary { 900, 520, 40, 30 };
    // The topmost edge is vary's 520 and the lowest the bar's 668, hence a height of 148.
    EXPECT_EQ (bandHoverRepaintArea (bar, strip, vary), juce::Rectangle<int> (0, 520, 1100, 148));
    // A band that does not exist must not count as a point at the origin, or the area would grow
    // from y 608 up to 0.
    EXPECT_EQ (bandHoverRepaintArea (bar, {}, {}), bar);
    EXPECT_EQ (bandHoverRepaintArea ({}, {}, vary), vary);
    EXPECT_TRUE (bandHoverRepaintArea ({}, {}, {}).isEmpty());

    const auto t = layoutTransportBar (bar);
    // The sheet is 300 px wide, ends flush with the export segment at x 1084 and stands on its top
    // edge at y 614, which puts its corner at (784, 374).
    EXPECT_EQ (exportSheetBounds (t.segments[5], 240), juce::Rectangle<int> (1084 - 300, 614 - 240, 300, 240));
}

TEST (TransportLayout, DragTargetsPreferTheFeelControls)
{
    const auto t = layoutTransportBar (baseBar);
    // The feel controls belong to the top bar, so they are handed over separately from the
    // transport layout.
    const juce::Rectangle<int> swing { 700, 6, 80, 32 }, loose { 790, 6, 80, 32 };
    EXPECT_EQ (dragTargetAt (t, swing, loose, { 710, 20 }), dragtarget::swing);
    EXPECT_EQ (dragTargetAt (t, swing, loose, { 800, 20 }), dragtarget::loose);
    // The label and the dial both drag the gain, while the meter drags nothing.
    EXPECT_EQ (dragTargetAt (t, swing, loose, t.masterLabel.getCentre()), dragtarget::masterGain);
    EXPECT_EQ (dragTargetAt (t, swing, loose, t.masterKnob.getCentre()), dragtarget::masterGain);
    EXPECT_EQ (dragTargetAt (t, swing, loose, t.balanceSlider.getCentre()), dragtarget::balance);
    EXPECT_EQ (dragTargetAt (t, swing, loose, t.meterBar.getCentre()), dragtarget::none);
}

TEST (TransportTexts, LabelsAndSpeedCaptions)
{
    // The flag chooses between the value and the control's name. Values are clamped to -24..6 dB
    // before they are written, so -30 reads -24.0 dB.
    EXPECT_EQ (masterGainLabel (0.0f, true), "0.0 dB");
    EXPECT_EQ (masterGainLabel (-30.0f, true), "-24.0 dB");
    EXPECT_EQ (masterGainLabel (9.0f, true), "6.0 dB");
    EXPECT_EQ (masterGainLabel (3.0f, false), "MASTER");
    EXPECT_EQ (balanceLabel (0.5f, true), "CENTER");
    // The number is the distance from the centre 0.5 times 200: 0.3 lies 0.2 to the left and gives
    // L 40, 0.56 lies 0.06 to the right and gives R 12.
    EXPECT_EQ (balanceLabel (0.3f, true), "L 40");
    EXPECT_EQ (balanceLabel (0.56f, true), "R 12");
    EXPECT_EQ (balanceLabel (0.3f, false), "BALANCE");
    // Halves go to the even neighbour, so 92.5 falls to 92 where std::round would give 93.
    EXPECT_EQ (roundHalfEven (92.5), 92);
    EXPECT_EQ (roundHalfEven (93.5), 94);
    EXPECT_EQ (roundHalfEven (120.4), 120);

    // The fraction signs are UTF-8 bytes and need CharPointer_UTF8, since juce::String's plain
    // char constructor expects ASCII.
    const juce::String quarter (juce::CharPointer_UTF8 ("\xc2\xbc" "x")), half (juce::CharPointer_UTF8 ("\xc2\xbd" "x"));
    EXPECT_EQ (playbackSpeedCaption (0.5), "2x");
    EXPECT_EQ (playbackSpeedCaption (4.0), quarter);
    // 3.0 is not one of the speeds and falls back to the 1x caption.
    EXPECT_EQ (playbackSpeedCaption (3.0), "1x");
    // Clicks from 1x: 2x, 4x, 1/4x, 1/2x, 1x; Shift runs the other way.
    double m = 1.0;
    // The multiplier is carried from one call into the next. Five steps close the circle, so the
    // Shift loop below starts from 1x again.
    for (const auto& expected : { juce::String ("2x"), juce::String ("4x"), quarter, half, juce::String ("1x") })
    {
        m = nextTimeMultiplier (m, false);
        EXPECT_EQ (playbackSpeedCaption (m), expected);
    }
    for (const auto& expected : { half, quarter, juce::String ("4x"), juce::String ("2x"), juce::String ("1x") })
    {
        m = nextTimeMultiplier (m, true);
        EXPECT_EQ (playbackSpeedCaption (m), expected);
    }
}

TEST (HoverHelp, LinesDependOnTheState)
{
    // Each context sets only what its cases need and leaves the other fields at their defaults.
    // The standalone one has syncTempo on as well, to show that the stored flag does not hand play
    // or tempo to the DAW there.
    HoverContext plugin;
    plugin.syncTempo = true;
    HoverContext standalone;
    standalone.standalone = true;
    standalone.syncTempo = true;
    HoverContext muted;
    muted.muted = true;
    muted.fxBypassed = true;
    muted.internalRunning = true;
    muted.recording = true;
    muted.undoCount = 2;
    muted.redoCount = 1;
    HoverContext workbench;
    // Holds five ordinary undo steps besides the workbench label, to show that the label is the
    // one named.
    workbench.workbenchHistory = true;
    workbench.workbenchUndoLabel = "TRIM KICK";
    workbench.undoCount = 5;
    HoverContext lanes;
    lanes.selectedLanesLabel = "2 LANES";
    lanes.loopBars = 4;
    HoverContext mixer;
    mixer.patternPage = false;

    struct Case
    {
        const char* name;
        HelpRegion region;
        // A reference, so the contexts above have to outlive the table.
        const HoverContext& context;
        const char* text;
    };
    const Case cases[] = {
        { "play from the DAW", HelpRegion::playKey, plugin, "PLAY FROM YOUR DAW" },
        { "standalone never plays from the DAW", HelpRegion::playKey, standalone, "PLAY LOOP" },
        { "pause", HelpRegion::playKey, muted, "PAUSE LOOP" },
        { "stop from the DAW", HelpRegion::stopKey, plugin, "STOP FROM YOUR DAW" },
        { "stop", HelpRegion::stopKey, standalone, "STOP & REWIND" },
        { "sync standalone", HelpRegion::syncToggle, standalone, "SYNC: DAW ONLY" },
        { "unlink", HelpRegion::syncToggle, plugin, "UNLINK TEMPO & PLAYBACK" },
        { "link", HelpRegion::syncToggle, muted, "SYNC TEMPO & PLAYBACK" },
        { "tempo follows", HelpRegion::tempoField, plugin, "TEMPO FOLLOWS DAW" },
        { "tempo", HelpRegion::tempoField, standalone, "ADJUST TEMPO" },
        { "unmute", HelpRegion::muteKey, muted, "UNMUTE TOLVA" },
        { "mute", HelpRegion::muteKey, plugin, "MUTE ALL OUTPUT" },
        { "restore effects", HelpRegion::fxToggle, muted, "RESTORE EFFECTS" },
        { "stop recording", HelpRegion::recordKey, muted, "STOP RECORDING PAD HITS" },
        { "nothing to undo", HelpRegion::undoKey, plugin, "NOTHING TO UNDO" },
        { "undo", HelpRegion::undoKey, muted, "UNDO LAST EDIT" },
        { "redo", HelpRegion::redoKey, muted, "REDO LAST EDIT" },
        { "workbench undo wins", HelpRegion::undoKey, workbench, "UNDO TRIM KICK" },
        { "workbench has no redo", HelpRegion::redoKey, workbench, "NOTHING TO REDO" },
        { "swing of lanes", HelpRegion::swingControl, lanes, "SWING 2 LANES ONLY" },
        { "loose", HelpRegion::looseControl, plugin, "LOOSEN TIMING & TOUCH" },
        { "master dial", HelpRegion::masterKnob, plugin, "MASTER VOLUME" },
        { "double at 4 bars", HelpRegion::doubleLoop, lanes, "MAXIMUM LOOP LENGTH" },
        { "halve at 1 bar", HelpRegion::halveLoop, plugin, "MINIMUM LOOP LENGTH" },
        { "no loop help on the mixer", HelpRegion::halveLoop, mixer, "" },
        { "no snap help on the mixer", HelpRegion::snapKey, mixer, "" },
        { "meter", HelpRegion::meterArea, plugin, "HELD PEAK / CLICK TO OPEN MIXER" },
        { "nowhere", HelpRegion::none, plugin, "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (hoverHelpText (c.region, c.context), juce::String (c.text));
    }

    // The first count is all new items and the second the kits among them. (3, 1) is one kit and
    // two sounds, so the line names neither kind; (2, 2) is kits only and says so. A single item
    // gets the singular.
    EXPECT_EQ (phoneLine (0, 0), "BROWSE KITS");
    EXPECT_EQ (phoneLine (3, 0), "3 NEW SOUNDS FROM YOUR PHONE");
    EXPECT_EQ (phoneLine (1, 0), "A NEW SOUND FROM YOUR PHONE");
    EXPECT_EQ (phoneLine (3, 1), "NEW FROM YOUR PHONE");
    EXPECT_EQ (phoneLine (1, 1), "A NEW KIT FROM YOUR PHONE");
    EXPECT_EQ (phoneLine (2, 2), "2 NEW KITS FROM YOUR PHONE");
}

TEST (HoverHelp, TheMasterLabelHasNoLineButTheDialHas)
{
    const auto t = layoutTransportBar (baseBar);
    // The label still lights the master bit and drags the gain; it only lacks a help line.
    EXPECT_EQ (transportHelpRegionAt (t, t.masterLabel.getCentre()), HelpRegion::none);
    EXPECT_EQ (transportHelpRegionAt (t, t.masterKnob.getCentre()), HelpRegion::masterKnob);
    EXPECT_EQ (transportHelpRegionAt (t, t.balanceLabel.getCentre()), HelpRegion::balanceArea);
    EXPECT_EQ (transportHelpRegionAt (t, t.exportKey.getCentre()), HelpRegion::exportKey);
}

TEST (TransportPainting, ClickFlashDecaysBetweenClicks)
{
    // One view serves all cases, so the loop sets each of the five varying fields anew. Tempo
    // stays at 120, where a beat lasts 0.5 s.
    TransportView v;
    v.running = true;
    v.clickLevel = 0.6f;
    v.tempo = 120.0;
    struct Case
    {
        const char* name;
        double beats;
        int division;
        bool running, muted;
        float level, flash;
    };
    // The flash starts at 1 and falls as exp(-t / 0.085) with t in seconds: 0.1 beat is 0.05 s,
    // which leaves about 0.56. At division 2 it fades faster: 0.05 / 1.2 is a time constant of
    // about 0.042 s, a third of the 0.125 s that a quarter of a beat lasts, and about 0.30 is
    // left.
    const Case cases[] = {
        { "on the click", 2.0, 0, true, false, 0.6f, 1.0f },
        { "a tenth of a beat later", 2.1, 0, true, false, 0.6f, std::exp (-0.05f / 0.085f) },
        { "a negative division counts as quarter notes", 2.1, -1, true, false, 0.6f, std::exp (-0.05f / 0.085f) },
        { "every step", 2.1, 2, true, false, 0.6f, std::exp (-1.2f) },
        { "stopped", 2.0, 0, false, false, 0.6f, 0.0f },
        { "muted", 2.0, 0, true, true, 0.6f, 0.0f },
        { "silent click", 2.0, 0, true, false, 0.0f, 0.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        v.positionBeats = c.beats;
        v.clickDivision = c.division;
        v.running = c.running;
        v.muted = c.muted;
        v.clickLevel = c.level;
        // The click level only gates the flash and does not scale it: 0.6 still gives 1.0 on the
        // click, 0 gives none.
        EXPECT_NEAR (clickFlash (v), c.flash, 1e-3);
    }
}

TEST (TransportPainting, KeysShowTheirState)
{
    // The bar lies at the origin, so layout coordinates are also pixel coordinates of the painted
    // image.
    const juce::Rectangle<int> bar { 0, 0, 1100, 60 };
    const auto t = layoutTransportBar (bar);
    const auto paint = [&] (const TransportView& v) {
        return test::paintInto (1100, 60, [&] (juce::Graphics& g) { paintTransportBar (g, bar, t, v); });
    };
    // Counts pixels whose red is above 100 and leads green by more than 60, which leaves out greys
    // however bright they are.
    const auto redIn = [] (const juce::Image& img, juce::Rectangle<int> area) {
        int n = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                const auto c = img.getPixelAt (x, y);
                if (c.getRed() > 100 && c.getRed() - c.getGreen() > 60)
                    ++n;
            }
        return n;
    };
    // A key's corner (inside its rounded face) shows the hover fill or the bare card.
    const auto corner = [] (const juce::Image& img, juce::Rectangle<int> key) { return img.getPixelAt (key.getX() + 3, key.getY() + 3); };

    TransportView idle;
    const auto plain = paint (idle);
    // The hover bit stays set through both checks, so the fill appears only once undo is available
    // as well.
    auto v = idle;
    v.chromeHover = chromebit::undo;
    EXPECT_TRUE (test::near (corner (paint (v), t.undoKey), corner (plain, t.undoKey), 1)) << "nothing to undo: no fill";
    v.undoAvailable = true;
    EXPECT_FALSE (test::near (corner (paint (v), t.undoKey), corner (plain, t.undoKey), 1));

    // set works on a copy of the idle view, so no case inherits the state of the one before.
    struct Case
    {
        const char* name;
        std::function<void (TransportView&)> set;
        juce::Rectangle<int> area;
        bool red;
    };
    const Case cases[] = {
        { "idle record key", [] (TransportView&) {}, t.recordKey, false },
        { "recording", [] (TransportView& s) { s.recording = true; }, t.recordKey, true },
        { "counting in", [] (TransportView& s) { s.recording = true; s.countIn = 2; }, t.recordKey, true },
        { "muted", [] (TransportView& s) { s.muted = true; }, t.muteKey, true },
        { "click off", [] (TransportView&) {}, t.clickPill, false },
        { "click on", [] (TransportView& s) { s.clickOn = true; }, t.clickPill, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto s = idle;
        c.set (s);
        // More than 20 pixels are needed, so a few reddish ones do not make a key count as red.
        EXPECT_EQ (redIn (paint (s), c.area) > 20, c.red);
    }
}
