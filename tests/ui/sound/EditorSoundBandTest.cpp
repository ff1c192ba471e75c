// The sound band in the real editor: it shows the selected lane with its kit sound, and its
// handles, wheel and rows edit that lane of the live pattern, one undo step a drag.
#include <gtest/gtest.h>
#include "../UiTestSupport.h"
#include "SoundBandRig.h"
#include "core/LaneEqFrequencies.h"
#include "core/LaneFactory.h"
#include "processor/engine/HitSound.h"
#include "ProcessorFields.h"

using namespace dusker;
using Rig = dusker::test::SoundBandRig;

TEST (EditorSoundBand, ShowsTheSelectedLaneAndItsHandlesTrimIt)
{
    Rig rig;
    ASSERT_TRUE (rig.loaded);
    auto& band = rig.band();
    EXPECT_TRUE (band.isVisible());
    EXPECT_EQ (band.getBounds(), juce::Rectangle<int> (0, 470, 1100, 138));

    struct Case
    {
        int lane;
    };
    for (const Case c : { Case { 0 }, Case { 11 } })
    {
        SCOPED_TRACE (c.lane);
        rig.editor->patternSection().selectLane (c.lane);
        rig.tick();
        const auto& lane = fieldsOf (rig.p()).pattern.lanes[(size_t) c.lane];
        EXPECT_EQ (band.shownLaneIndex(), c.lane);
        EXPECT_EQ (band.legendText(), lane.name.toUpperCase());
        ASSERT_NE (band.wavePeaks().sample(), nullptr);
        EXPECT_EQ (band.wavePeaks().sample().get(), fieldsOf (rig.p()).soundBank.getCurrent()->samples[(size_t) c.lane].get());
    }

    // Drag lane 12's end handle to the middle of the wave: one undo step for the whole drag.
    const auto wave = band.waveRect();
    const juce::Point<float> handle (wave.getRight(), wave.getCentreY());
    const int stepsBefore = fieldsOf (rig.p()).undoHistory.undoCount();
    band.mouseMove (rig.at (handle));
    band.mouseDown (rig.at (handle));
    for (float x = wave.getRight() - 10.0f; x >= wave.getCentreX(); x -= 10.0f)
        band.mouseDrag (rig.at ({ x, wave.getCentreY() }));
    band.mouseDrag (rig.at ({ wave.getCentreX(), wave.getCentreY() }));
    band.mouseUp (rig.at ({ wave.getCentreX(), wave.getCentreY() }));
    rig.tick();
    const auto& lane12 = fieldsOf (rig.p()).pattern.lanes[11];
    EXPECT_NEAR (lane12.masterTrimEnd, 0.5f, 1.0f / wave.getWidth());
    EXPECT_EQ (band.shownTrimEnd(), lane12.masterTrimEnd);
    EXPECT_EQ (fieldsOf (rig.p()).undoHistory.undoCount(), stepsBefore + 1);
    rig.p().undo();
    rig.tick();
    EXPECT_EQ (fieldsOf (rig.p()).pattern.lanes[11].masterTrimEnd, 1.0f);
    EXPECT_EQ (band.shownTrimEnd(), 1.0f);

    // The wheel zooms the wave; a click on layer A's row shapes layer A and a new view starts.
    band.mouseWheelMove (rig.at ({ wave.getCentreX(), wave.getCentreY() + 10.0f }), test::wheel (1.0f / 3.0f));
    EXPECT_LT (band.shownViewWidth(), 0.51);
    const auto row = SoundBand::layerRowBounds (0).toFloat().getCentre();
    band.mouseDown (rig.at (row));
    band.mouseUp (rig.at (row));
    rig.tick();
    EXPECT_EQ (band.shownLayer(), 0);
    EXPECT_EQ (band.shownViewWidth(), 1.0);
}

// The EQ and the hit response of the selected lane through the band's tabs: each drag or click
// is one undo step of the live lane, and the band draws what the lane now holds.
TEST (EditorSoundBand, TheEqAndDynamicsTabsEditTheSelectedLane)
{
    Rig rig;
    ASSERT_TRUE (rig.loaded);
    auto& band = rig.band();
    rig.show (0);
    auto& lanes = fieldsOf (rig.p()).pattern.lanes;
    lanes[0].hand.on = false;
    rig.p().patternChanged();
    rig.show (0);
    auto click = [&] (juce::Point<float> p) { rig.click (p); };
    auto dragUp = [&] (juce::Point<float> from, float px)
    {
        band.mouseDown (rig.at (from));
        for (float y = 5.0f; y <= px; y += 5.0f)
            band.mouseDrag (rig.at (from.translated (0.0f, -y)));
        band.mouseDrag (rig.at (from.translated (0.0f, -px)));
        band.mouseUp (rig.at (from.translated (0.0f, -px)));
        rig.tick();
    };

    click (SoundBand::tabBounds (1).toFloat().getCentre());
    ASSERT_EQ (band.shownSection(), 1);
    click (SoundBand::eqKeyBox (3).getCentre()); // HIGH CUT
    const int before = fieldsOf (rig.p()).undoHistory.undoCount();
    dragUp (SoundBand::eqDialBox (0).getCentre(), 70.0f);
    EXPECT_FLOAT_EQ (lanes[0].eq.cutHi, 0.5f);
    EXPECT_FLOAT_EQ (band.shownEq().cutHi, 0.5f);
    EXPECT_EQ (fieldsOf (rig.p()).undoHistory.undoCount(), before + 1);

    // Layer A's EQ is its own.
    click (SoundBand::layerRowBounds (0).toFloat().getCentre());
    ASSERT_EQ (band.shownLayer(), 0);
    EXPECT_FLOAT_EQ (band.shownEq().cutHi, 0.0f);
    dragUp (SoundBand::eqDialBox (0).getCentre(), 35.0f);
    EXPECT_FLOAT_EQ (lanes[0].layerEq[0].cutHi, 0.25f);
    EXPECT_FLOAT_EQ (lanes[0].eq.cutHi, 0.5f);
    EXPECT_EQ (fieldsOf (rig.p()).undoHistory.undoCount(), before + 2);

    click (SoundBand::tabBounds (2).toFloat().getCentre());
    ASSERT_EQ (band.shownSection(), 2);
    click (SoundBand::dynamicToggleBounds().toFloat().getCentre());
    EXPECT_TRUE (lanes[0].hand.on);
    EXPECT_TRUE (band.shownHand().on);
    EXPECT_EQ (fieldsOf (rig.p()).undoHistory.undoCount(), before + 3);
    dragUp (SoundBand::dynamicDialBox (0).getCentre(), 14.0f);
    EXPECT_NEAR (lanes[0].hand.a, 0.65f, 1.0e-5f);
    EXPECT_EQ (fieldsOf (rig.p()).undoHistory.undoCount(), before + 4);

    for (int k = 0; k < 4; ++k)
        rig.p().undo();
    rig.tick();
    EXPECT_FALSE (lanes[0].hand.on);
    EXPECT_FLOAT_EQ (lanes[0].hand.a, 0.55f);
    EXPECT_FLOAT_EQ (lanes[0].eq.cutHi, 0.0f);
    EXPECT_FLOAT_EQ (lanes[0].layerEq[0].cutHi, 0.0f);
    EXPECT_FALSE (band.shownHand().on);
}

// REVERSE flips the shaped sound and the retrigger chip's menu sets how a hit ends: one undo
// step each, and the band's key and chip caption say what the lane now does.
TEST (EditorSoundBand, TheReverseKeyAndTheRetriggerChipEditTheLane)
{
    Rig rig;
    ASSERT_TRUE (rig.loaded);
    auto& band = rig.band();
    rig.show (1);
    auto& lanes = fieldsOf (rig.p()).pattern.lanes;
    auto click = [&] (juce::Point<float> p) { rig.click (p); };
    const int before = fieldsOf (rig.p()).undoHistory.undoCount();
    const bool wasReversed = lanes[1].masterReverse;
    click (SoundBand::reverseButtonBounds().toFloat().getCentre());
    EXPECT_NE (lanes[1].masterReverse, wasReversed);
    EXPECT_EQ (band.shownReversed(), lanes[1].masterReverse);
    EXPECT_EQ (fieldsOf (rig.p()).undoHistory.undoCount(), before + 1);

    click (band.retriggerChipBounds().toFloat().getCentre());
    auto& menu = rig.editor->inkMenu();
    ASSERT_TRUE (menu.isVisible());
    // Row 1 is "CUT".
    const auto cut = menu.rowBounds (0, 1).getCentre();
    menu.mouseMove (test::mouseAt (menu, cut.x, cut.y));
    menu.mouseDown (test::mouseAt (menu, cut.x, cut.y));
    menu.mouseUp (test::mouseAt (menu, cut.x, cut.y));
    rig.tick();
    EXPECT_EQ (lanes[1].retrig, 1);
    EXPECT_EQ (band.retriggerCaption(), "CUT");
    EXPECT_EQ (fieldsOf (rig.p()).undoHistory.undoCount(), before + 2);
    rig.p().undo();
    rig.p().undo();
    rig.tick();
    EXPECT_EQ (lanes[1].masterReverse, wasReversed);
    EXPECT_NE (band.retriggerCaption(), "CUT");

    // Each press names its step by what the lane now does.
    for (int press = 0; press < 2; ++press)
    {
        click (SoundBand::reverseButtonBounds().toFloat().getCentre());
        const auto label = fieldsOf (rig.p()).undoHistory.newest()->label;
        EXPECT_TRUE (label.startsWith (lanes[1].masterReverse ? "REVERSE " : "UN-REVERSE ")) << label;
    }
    EXPECT_EQ (lanes[1].masterReverse, wasReversed);
}

// A layer row's cross removes that sound: the first lane's only layer leaves it empty, in one undo step.
TEST (EditorSoundBand, ARowsCrossRemovesItsSound)
{
    Rig rig;
    ASSERT_TRUE (rig.loaded);
    auto& band = rig.band();
    rig.show (0);
    auto& lanes = fieldsOf (rig.p()).pattern.lanes;
    ASSERT_FALSE (lanes[0].ns);
    const auto cross = SoundBand::removeButtonBox (0).getCentre();
    band.mouseMove (rig.at (cross));
    EXPECT_EQ (band.hitAt (cross).zone, SoundBand::removeButton);
    const int before = fieldsOf (rig.p()).undoHistory.undoCount();
    rig.click (cross);
    EXPECT_TRUE (lanes[0].ns);
    EXPECT_EQ (fieldsOf (rig.p()).undoHistory.undoCount(), before + 1);
    EXPECT_EQ (band.wavePeaks().sample(), nullptr) << "the band no longer draws the removed sound";
    EXPECT_NE (band.hitAt (band.waveRect().getCentre()).zone, SoundBand::wave) << "nor auditions it";
    rig.p().undo();
    rig.tick();
    EXPECT_FALSE (lanes[0].ns);
    EXPECT_NE (band.wavePeaks().sample(), nullptr);
}

// The EQ graph's handles: a drag sets the grabbed band where the pointer ends (a cut dragged to
// the graph's edge is off), a wheel step widens it; one undo step each, and the handle is then
// drawn under the pointer.
TEST (EditorSoundBand, TheEqGraphsHandlesShapeTheLane)
{
    Rig rig;
    ASSERT_TRUE (rig.loaded);
    auto& band = rig.band();
    rig.show (11);
    rig.click (SoundBand::tabBounds (1).toFloat().getCentre());
    ASSERT_EQ (band.shownSection(), 1);
    const auto& eq = fieldsOf (rig.p()).pattern.lanes[11].eq;

    auto drag = [&] (int handle, juce::Point<float> to)
    {
        const auto from = band.eqHandleAt (handle);
        band.mouseMove (rig.at (from));
        EXPECT_EQ (band.hitAt (from).zone, SoundBand::eqHandle);
        band.mouseDown (rig.at (from));
        for (int k = 1; k <= 8; ++k)
            band.mouseDrag (rig.at (from + (to - from) * ((float) k / 8.0f)));
        band.mouseUp (rig.at (to));
        rig.tick();
    };
    struct Case
    {
        const char* name;
        int handle;
        juce::Point<float> to;
        bool off, followsPointer;
    };
    const Case cases[] = {
        { "low mid up and right", 1, { 560.0f, 520.0f }, false, true },
        { "high mid down", 2, { 700.0f, 550.0f }, false, true },
        { "high cut into the middle", 3, { 640.0f, 533.0f }, false, true },
        { "high cut out past the edge", 3, { 760.0f, 533.0f }, true, false },
        { "low cut in", 0, { 540.0f, 533.0f }, false, true },
        { "low cut out past the edge", 0, { 400.0f, 533.0f }, true, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const int before = fieldsOf (rig.p()).undoHistory.undoCount();
        drag (c.handle, c.to);
        EXPECT_EQ (fieldsOf (rig.p()).undoHistory.undoCount(), before + 1);
        EXPECT_EQ (band.shownEqBand(), c.handle);
        const auto at = band.eqHandleAt (c.handle);
        if (c.followsPointer)
        {
            EXPECT_NEAR (at.x, c.to.x, 0.5f);
            if (c.handle == 1 || c.handle == 2)
            {
                EXPECT_NEAR (at.y, c.to.y, 0.5f);
                // The drawn curve passes through the bell's handle.
                const float hz = laneeq::bellHz (eq.peakF[(size_t) c.handle - 1]);
                EXPECT_NEAR (band.eqGraphY ((float) laneEqGainDb (eq, 48000.0, (double) hz)), at.y, 1.0f);
            }
        }
        if (c.off)
            EXPECT_EQ (c.handle == 0 ? eq.cutLo : eq.cutHi, 0.0f);
    }
    EXPECT_GT (eq.peakG[0], 3.0f);
    EXPECT_LT (eq.peakG[1], -3.0f);

    // A wheel step over the LOW MID handle narrows it by a factor 2^(2 * 0.25).
    const float q = eq.peakQ[0];
    const auto low = band.eqHandleAt (1);
    juce::MouseWheelDetails wheel {};
    wheel.deltaY = 0.25f;
    const int before = fieldsOf (rig.p()).undoHistory.undoCount();
    band.mouseWheelMove (rig.at (low), wheel);
    rig.tick();
    EXPECT_NEAR (eq.peakQ[0], q * std::sqrt (2.0f), 1.0e-4f);
    EXPECT_EQ (fieldsOf (rig.p()).undoHistory.undoCount(), before + 1);
    EXPECT_EQ (band.shownEqBand(), 1);

    for (size_t k = 0; k < std::size (cases) + 1; ++k)
        rig.p().undo();
    rig.tick();
    EXPECT_EQ (eq.peakG[0], 0.0f);
    EXPECT_EQ (eq.cutLo, 0.0f);
    EXPECT_EQ (eq.cutHi, 0.0f);
    EXPECT_FLOAT_EQ (band.eqHandleAt (1).y, band.eqGraphY (0.0f));
}

// A row's letter badge mutes its sound: one undo step, the row says so, and a one-layer
// lane's muted layer A is still muted in the saved session read back.
TEST (EditorSoundBand, ARowsBadgeMutesItsSoundAndTheSessionKeepsIt)
{
    Rig rig;
    ASSERT_TRUE (rig.loaded);
    auto& band = rig.band();
    auto& lanes = fieldsOf (rig.p()).pattern.lanes;
    lanes[0].layerOn = { false, false };
    rig.p().patternChanged();
    rig.show (0);
    const auto badge = SoundBand::muteKeyBox (0).getCentre();
    juce::String hover;
    band.onHoverText = [&] (const juce::String& t) { hover = t; };
    band.mouseMove (rig.at (badge));
    EXPECT_EQ (band.hitAt (badge).zone, SoundBand::muteKey);
    EXPECT_EQ (hover, "MUTE SOUND A");
    const int before = fieldsOf (rig.p()).undoHistory.undoCount();
    rig.click (badge);
    EXPECT_TRUE (lanes[0].layerMute[0]);
    EXPECT_EQ (fieldsOf (rig.p()).undoHistory.undoCount(), before + 1);
    EXPECT_EQ (fieldsOf (rig.p()).undoHistory.newest()->label, "MUTE LAYER A");
    EXPECT_EQ (band.hoverTextFor (band.hitAt (badge)), "UNMUTE SOUND A");

    juce::MemoryBlock block;
    rig.p().getStateInformation (block);
    DuskerProcessor other;
    other.setStateInformation (block.getData(), (int) block.getSize());
    ASSERT_FALSE (fieldsOf (other).pattern.lanes.empty());
    EXPECT_TRUE (fieldsOf (other).pattern.lanes[0].layerMute[0]);

    rig.click (badge);
    EXPECT_FALSE (lanes[0].layerMute[0]);
    EXPECT_EQ (fieldsOf (rig.p()).undoHistory.undoCount(), before + 2);
}

// NORMALIZE on the envelope tab: the whole sound's key normalises every present layer, a
// layer's key only that layer; one undo step each, and the key is lit while it holds.
TEST (EditorSoundBand, TheNormalizeKeyNormalisesTheShapedSound)
{
    Rig rig;
    ASSERT_TRUE (rig.loaded);
    auto& band = rig.band();
    auto& lanes = fieldsOf (rig.p()).pattern.lanes;
    lanes[0].norm = { false, false, false };
    lanes[0].layerOn = { false, false };
    rig.p().patternChanged();
    rig.show (0);
    const auto key = SoundBand::normalizeButtonBounds().toFloat().getCentre();
    juce::String hover;
    band.onHoverText = [&] (const juce::String& t) { hover = t; };
    band.mouseMove (rig.at (key));
    EXPECT_EQ (band.hitAt (key).zone, SoundBand::normalizeKey);
    EXPECT_EQ (hover, "NORMALIZE TO 0 DB");
    EXPECT_FALSE (band.shownNormalized());
    const int before = fieldsOf (rig.p()).undoHistory.undoCount();
    rig.click (key);
    EXPECT_TRUE (lanes[0].norm[0]);
    EXPECT_TRUE (band.shownNormalized());
    EXPECT_EQ (fieldsOf (rig.p()).undoHistory.undoCount(), before + 1);
    EXPECT_EQ (fieldsOf (rig.p()).undoHistory.newest()->label, "NORMALIZE " + lanes[0].name.toUpperCase());

    // Off the envelope tab there is no key.
    rig.click (SoundBand::tabBounds (1).toFloat().getCentre());
    EXPECT_NE (band.hitAt (key).zone, SoundBand::normalizeKey);
    rig.click (SoundBand::tabBounds (0).toFloat().getCentre());

    rig.click (SoundBand::layerRowBounds (0).toFloat().getCentre());
    ASSERT_EQ (band.shownLayer(), 0);
    EXPECT_TRUE (band.shownNormalized());
    rig.click (key);
    EXPECT_FALSE (lanes[0].norm[0]);
    EXPECT_FALSE (band.shownNormalized());
    EXPECT_EQ (fieldsOf (rig.p()).undoHistory.newest()->label, "UN-NORMALIZE " + lanes[0].name.toUpperCase() + " A");
    rig.p().undo();
    rig.tick();
    EXPECT_TRUE (lanes[0].norm[0]);
    EXPECT_TRUE (band.shownNormalized());
}

// The EQ tab meters the sound it shapes: the meter focus word names the lane, or the lane and the
// shaped layer; back on the envelope tab nothing is metered on the pattern page.
TEST (EditorSoundBand, TheEqTabMetersTheShapedSound)
{
    Rig rig;
    ASSERT_TRUE (rig.loaded);
    rig.show (2);
    const auto code = [&] { return (std::uint32_t) (fieldsOf (rig.p()).meterFocusWord.load() & 0xffffffffu); };
    ASSERT_EQ (code(), 0u);
    struct Case
    {
        const char* name;
        juce::Point<float> press;
        std::uint32_t code;
    };
    const Case cases[] = {
        { "the EQ tab on the whole lane", SoundBand::tabBounds (1).toFloat().getCentre(), 3u },
        { "layer A shaped", SoundBand::layerRowBounds (0).toFloat().getCentre(), (1u << 16) | 3u },
        { "the envelope tab", SoundBand::tabBounds (0).toFloat().getCentre(), 0u },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto counter = fieldsOf (rig.p()).meterFocusWord.load() >> 32;
        rig.band().mouseDown (rig.at (c.press));
        rig.band().mouseUp (rig.at (c.press));
        EXPECT_EQ (code(), c.code) << "at once, before the next tick";
        EXPECT_EQ (fieldsOf (rig.p()).meterFocusWord.load() >> 32, counter + 1);
        rig.tick();
        EXPECT_EQ (code(), c.code);
    }
}
