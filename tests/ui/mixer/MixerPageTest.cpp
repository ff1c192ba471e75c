// The mixer page in the real editor on a fresh data root with the factory pack: G rolls, the
// MIXER tab shows one strip per lane, a fader drag is heard and is one "MIX" undo step, and
// AUTO MIX runs through the real solver to its result, which KEEP leaves on the loop (measured
// offline with libebur128) and CANCEL takes back bit for bit.
#include "MixerRig.h"
#include "../UiTestSupport.h"
#include "LoopEnergy.h"
#include "MessageLoop.h"
#include "mix/MixPresetStore.h"
#include "processor/UndoHistory.h"
#include <ebur128.h>
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;
using test::loopEnergies;
using test::loopEnergy;
using test::loopSamples;
using test::MixerRig;

namespace
{
struct Measured
{
    double integrated = -200.0, truePeak = -200.0;
};

// libebur128 over the rendered loop played four times round.
Measured measure (const juce::File& file)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));
    Measured m;
    if (reader == nullptr)
        return m;
    juce::AudioBuffer<float> b ((int) reader->numChannels, (int) reader->lengthInSamples);
    reader->read (&b, 0, b.getNumSamples(), 0, true, true);
    auto* st = ebur128_init (2, (unsigned long) reader->sampleRate, EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK);
    std::vector<float> frames ((size_t) b.getNumSamples() * 2);
    for (int i = 0; i < b.getNumSamples(); ++i)
        for (int c = 0; c < 2; ++c)
            frames[(size_t) i * 2 + (size_t) c] = b.getSample (juce::jmin (c, b.getNumChannels() - 1), i);
    for (int t = 0; t < 4; ++t)
        ebur128_add_frames_float (st, frames.data(), (size_t) b.getNumSamples());
    ebur128_loudness_global (st, &m.integrated);
    for (unsigned c = 0; c < 2; ++c)
    {
        double peak = 0.0;
        if (ebur128_true_peak (st, c, &peak) == EBUR128_SUCCESS)
            m.truePeak = juce::jmax (m.truePeak, 20.0 * std::log10 (juce::jmax (peak, 1.0e-10)));
    }
    ebur128_destroy (&st);
    return m;
}
} // namespace

TEST (MixerPage, EveryLaneHasItsStripAndAFaderDragIsOneHeardMixStep)
{
    MixerRig r;
    auto& mixer = r.ed().mixerSection().mixerPanel();
    ASSERT_TRUE (mixer.isVisible());
    ASSERT_TRUE (r.ed().mixerSection().autoMixBar().isVisible());
    EXPECT_EQ (r.ed().getLocalArea (&mixer, mixer.getLocalBounds()), juce::Rectangle<int> (0, 128, 1100, 480));
    const int lanes = (int) fieldsOf (r.p()).pattern.lanes.size();
    ASSERT_EQ ((int) mixer.stripLayouts().size(), juce::jmin (lanes, 12) + 1);

    const int loop = loopSamples (r.p());
    const double before = loopEnergy (r.rig, loop);
    ASSERT_GT (before, 0.0);
    const int steps = fieldsOf (r.p()).undoHistory.undoCount();
    const auto revision = fieldsOf (r.p()).undoHistory.revision;

    // Every lane's fader pulled to the bottom, one drag each.
    for (int lane = 0; lane < juce::jmin (lanes, 12); ++lane)
    {
        const auto fader = mixer.stripLayouts()[(size_t) lane].fader;
        if (! mixer.lanesRegion().contains (fader.getCentre()))
            mixer.setScroll (mixer.stripLayouts()[(size_t) lane].bounds.getX() + mixer.scrollOffset() - 24);
        const auto c = mixer.stripLayouts()[(size_t) lane].fader.getCentre();
        mixer.mouseDown (test::mouseAt (mixer, c.x, c.y));
        for (int dy = 20; dy <= 400; dy += 20)
            mixer.mouseDrag (test::mouseAt (mixer, c.x, c.y + dy));
        mixer.mouseUp (test::mouseAt (mixer, c.x, c.y + 400));
        EXPECT_FLOAT_EQ (fieldsOf (r.p()).pattern.lanes[(size_t) lane].level, -100.0f) << lane;
        EXPECT_EQ (r.newestLabel(), "MIX");
        EXPECT_EQ (fieldsOf (r.p()).undoHistory.revision, revision + (std::uint64_t) lane + 1) << "one step per drag";
        EXPECT_FALSE (r.p().editGesture());
    }
    EXPECT_EQ (fieldsOf (r.p()).undoHistory.undoCount(), juce::jmin (steps + juce::jmin (lanes, 12), maxUndoSteps));
    EXPECT_LT (loopEnergy (r.rig, loop), before * 0.01) << "the pulled faders are heard";

    // Undo takes one drag back.
    ASSERT_TRUE (r.ed().undo());
    EXPECT_GT (fieldsOf (r.p()).pattern.lanes[(size_t) juce::jmin (lanes, 12) - 1].level, -100.0f);
}

// A lane's pan knob dragged up to its end puts the lane on the right, as heard, in one step.
TEST (MixerPage, AKnobDragPansTheLaneAsHeardInOneStep)
{
    MixerRig r;
    auto& lanes = fieldsOf (r.p()).pattern.lanes;
    ASSERT_GE (lanes.size(), 2u);
    // The first lane alone and in the middle, so the sides tell where it sits.
    for (size_t i = 1; i < lanes.size(); ++i)
        lanes[i].muted = true;
    lanes[0].pan = 0.0f;
    r.ed().refreshAfterEdit ({}, false);
    const int loop = loopSamples (r.p());
    const auto before = loopEnergies (r.rig, loop);
    ASSERT_GT (before.left, 0.0);
    EXPECT_NEAR (before.left / before.total(), 0.5, 0.05);

    auto& mixer = r.ed().mixerSection().mixerPanel();
    const auto revision = fieldsOf (r.p()).undoHistory.revision;
    const auto c = mixer.stripLayouts()[0].knob.getCentre();
    mixer.mouseDown (test::mouseAt (mixer, c.x, c.y));
    for (int dy = 20; dy <= 200; dy += 20)
        mixer.mouseDrag (test::mouseAt (mixer, c.x, c.y - dy));
    mixer.mouseUp (test::mouseAt (mixer, c.x, c.y - 200));
    EXPECT_FLOAT_EQ (lanes[0].pan, 1.0f);
    EXPECT_EQ (r.newestLabel(), "MIX");
    EXPECT_EQ (fieldsOf (r.p()).undoHistory.revision, revision + 1) << "one step per drag";
    EXPECT_FALSE (r.p().editGesture());
    const auto after = loopEnergies (r.rig, loop);
    EXPECT_LT (after.left, after.right * 0.05) << "the lane is heard on the right";
}

TEST (MixerPage, MasterFaderDragIsOneHostGesture)
{
    MixerRig r;
    struct Watch : juce::AudioProcessorParameter::Listener
    {
        void parameterValueChanged (int, float) override { ++changes; }
        void parameterGestureChanged (int, bool starting) override { (starting ? begins : ends)++; }
        int changes = 0, begins = 0, ends = 0;
    } watch;
    auto* gain = fieldsOf (r.p()).parameters.getParameter ("masterGain");
    ASSERT_NE (gain, nullptr);
    gain->addListener (&watch);
    auto& mixer = r.ed().mixerSection().mixerPanel();
    const auto c = mixer.stripLayouts().back().fader.getCentre();
    const auto revision = fieldsOf (r.p()).undoHistory.revision;
    mixer.mouseDown (test::mouseAt (mixer, c.x, c.y));
    for (int dy = 10; dy <= 60; dy += 10)
        mixer.mouseDrag (test::mouseAt (mixer, c.x, c.y + dy));
    mixer.mouseUp (test::mouseAt (mixer, c.x, c.y + 60));
    gain->removeListener (&watch);
    EXPECT_EQ (watch.begins, 1);
    EXPECT_EQ (watch.ends, 1);
    EXPECT_GE (watch.changes, 5);
    EXPECT_LT (r.p().masterSettings().masterGain, 0.0f);
    EXPECT_EQ (r.newestLabel(), "Master");
    EXPECT_EQ (fieldsOf (r.p()).undoHistory.revision, revision + 1);
}

// One roll mixed automatically and kept, its render measured.
static void keepAutoMixOf (std::uint64_t seed)
{
    SCOPED_TRACE ("roll seed " + juce::String::toHexString ((juce::int64) seed));
    MixerRig r (seed);
    r.pressAutoMix();
    ASSERT_TRUE (r.ed().mixerSection().autoMixRun().running()) << r.ed().chromeSection().caption().getText();
    EXPECT_TRUE (r.ed().mixerSection().autoMixShow().isOpen());
    EXPECT_TRUE (r.ed().mixerSection().autoMixBar().working);
    // A second press while it works changes nothing.
    r.pressAutoMix();
    EXPECT_EQ (r.ed().chromeSection().caption().getText(), "AUTO MIX IS WORKING");
    ASSERT_TRUE (r.runToResult());
    const auto result = r.ed().mixerSection().autoMixRun().runResult();
    ASSERT_NE (result, nullptr);
    EXPECT_EQ (r.newestLabel(), "AUTO MIX");
    // The key asks for the whole of the character's amount.
    EXPECT_FLOAT_EQ (result->amount, 1.0f);

    r.pressShow (r.ed().mixerSection().autoMixShow().keepRect());
    EXPECT_FALSE (r.ed().mixerSection().autoMixRun().running());
    EXPECT_EQ (r.newestLabel(), "AUTO MIX");
    const auto finalMix = result->steps[4];
    for (int i = 0; i < juce::jmin (finalMix.laneCount, (std::int32_t) fieldsOf (r.p()).pattern.lanes.size()); ++i)
    {
        EXPECT_FLOAT_EQ (fieldsOf (r.p()).pattern.lanes[(size_t) i].level, finalMix.lanes[(size_t) i].level) << i;
        EXPECT_FLOAT_EQ (fieldsOf (r.p()).pattern.lanes[(size_t) i].pan, finalMix.lanes[(size_t) i].pan) << i;
    }
    // The gain parameter's steps take the run's gain down, never up.
    EXPECT_LE (r.p().masterSettings().masterGain, finalMix.master.masterGain + 1.0e-3f);
    EXPECT_GT (r.p().masterSettings().masterGain, finalMix.master.masterGain - 0.101f);

    const auto file = r.p().renderTakeAudio (true);
    ASSERT_TRUE (file.existsAsFile());
    const auto m = measure (file);
    EXPECT_NEAR (m.integrated, result->master.after.integrated, 1.0);
    if (result->master.reached)
    {
        EXPECT_NEAR (m.integrated, result->master.target, 1.0);
    }
    // The run holds its own true-peak reading at the ceiling; that meter may read up to 0.2 dB
    // under libebur128's (its own tests allow it), so the render is held to the ceiling plus that.
    EXPECT_LE (result->master.after.truePeak, -1.0 + 1.0e-6);
    EXPECT_LE (m.truePeak, -1.0 + 0.2) << "run: " << result->master.after.truePeak << " dBTP at " << result->master.after.integrated
                                 << " LUFS, target " << result->master.target << ", held by peak " << result->master.heldByTruePeak
                                 << ", rendered " << m.integrated << " LUFS";
}

TEST (MixerPage, AutoMixKeptLeavesTheRunsMixAtItsLoudness)
{
    for (std::uint64_t seed : { 0x5eed0001ull, 0x5eed0100ull, 0x5eed2000ull })
        keepAutoMixOf (seed);
}

TEST (MixerPage, AutoMixCancelledPutsTheLoopBackBitForBit)
{
    struct Case
    {
        const char* name;
        bool toResult, byEscape;
    };
    for (const Case c : { Case { "while listening", false, false }, Case { "at the result", true, false },
                          Case { "by Escape at the window", true, true } })
    {
        SCOPED_TRACE (c.name);
        MixerRig r;
        const auto before = r.state();
        r.pressAutoMix();
        ASSERT_TRUE (r.ed().mixerSection().autoMixRun().running());
        if (c.toResult)
            ASSERT_TRUE (r.runToResult());
        else
            for (int i = 0; i < 3; ++i)
                r.step();
        if (c.byEscape)
        {
            EXPECT_TRUE (r.ed().keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
        }
        else
            r.pressShow (r.ed().mixerSection().autoMixShow().cancelRect());
        EXPECT_FALSE (r.ed().mixerSection().autoMixRun().running());
        EXPECT_FALSE (r.ed().mixerSection().autoMixShow().isOpen());
        EXPECT_TRUE (r.state().isEquivalentTo (before)) << r.state().toXmlString() << "\n" << before.toXmlString();
        // The solver has stopped; nothing of it is left to wait for.
        EXPECT_TRUE (testsupport::runMessageLoopUntil ([&] { return ! r.p().autoMixRunning(); }, 10000));
    }
}

TEST (MixerPage, ANewRunNeverWaitsForACancelledSolver)
{
    MixerRig r;
    r.pressAutoMix();
    ASSERT_TRUE (r.ed().mixerSection().autoMixRun().running());
    for (int i = 0; i < 3; ++i)
        r.step();
    r.pressShow (r.ed().mixerSection().autoMixShow().cancelRect());
    // Straight away, while the solver may still be winding down: the press returns at once.
    const auto started = juce::Time::getMillisecondCounterHiRes();
    r.pressAutoMix();
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - started, 200.0);
    if (! r.ed().mixerSection().autoMixRun().running())
    {
        EXPECT_EQ (r.ed().chromeSection().caption().getText(), "AUTO MIX IS WORKING");
        ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return ! r.p().autoMixRunning(); }, 10000));
        r.pressAutoMix();
    }
    EXPECT_TRUE (r.ed().mixerSection().autoMixRun().running());
}

TEST (MixerPage, AutoMixWithNothingToMixSaysSo)
{
    MixerRig r;
    for (auto& lane : fieldsOf (r.p()).pattern.lanes)
        lane.muted = true;
    r.pressAutoMix();
    EXPECT_FALSE (r.ed().mixerSection().autoMixRun().running());
    EXPECT_EQ (r.ed().chromeSection().caption().getText(), "ADD SOUNDS AND NOTES BEFORE AUTO MIX");
}

// With no audio running (no device) nothing is heard: SKIP takes the show to its result once
// the solver is done, and KEEP keeps it.
TEST (MixerPage, SkipWithoutPlaybackReachesTheResult)
{
    MixerRig r;
    r.pressAutoMix();
    ASSERT_TRUE (r.ed().mixerSection().autoMixRun().running());
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { r.rig.tick (10.0); return r.ed().mixerSection().autoMixRun().hasResult(); }, 60000));
    EXPECT_EQ (r.ed().mixerSection().autoMixRun().stage(), 1) << "nothing heard yet";
    r.pressShow (r.ed().mixerSection().autoMixShow().keepRect());
    for (int i = 0; i < 3; ++i)
        r.rig.tick (10.0);
    ASSERT_TRUE (r.ed().mixerSection().autoMixRun().running());
    EXPECT_EQ (r.ed().mixerSection().autoMixRun().stage(), 9);
    EXPECT_EQ (r.newestLabel(), "AUTO MIX");
    r.pressShow (r.ed().mixerSection().autoMixShow().keepRect());
    EXPECT_FALSE (r.ed().mixerSection().autoMixRun().running());
    EXPECT_EQ (r.newestLabel(), "AUTO MIX");
}

// While the solver works, a commit that changes nothing (the processor refitting sounds in the
// background) is no edit of the loop; a real edit is, and its result then leaves the loop's
// own mix at the show's end.
TEST (MixerPage, OnlyARecordedEditChangesTheLoopUnderARun)
{
    struct Case
    {
        const char* name;
        bool realEdit;
    };
    for (const auto& c : { Case { "a commit that changes nothing", false }, Case { "a fader moved", true } })
    {
        SCOPED_TRACE (c.name);
        MixerRig r;
        r.pressAutoMix();
        ASSERT_TRUE (r.ed().mixerSection().autoMixRun().running());
        if (c.realEdit)
            fieldsOf (r.p()).pattern.lanes[0].level = -20.0f;
        r.p().patternChanged();
        r.step();
        EXPECT_EQ (r.ed().mixerSection().autoMixRun().loopHasChanged(), c.realEdit);
        ASSERT_TRUE (r.runToResult());
        const auto result = r.ed().mixerSection().autoMixRun().runResult();
        ASSERT_NE (result, nullptr);
        if (c.realEdit)
        {
            EXPECT_FLOAT_EQ (fieldsOf (r.p()).pattern.lanes[0].level, -20.0f) << "the loop keeps its own mix";
        }
        else
            EXPECT_FLOAT_EQ (fieldsOf (r.p()).pattern.lanes[0].level, result->steps[4].lanes[0].level);
    }
}

// The preset card from the bar's plate: a built-in put on through the fade is one labelled
// step, the mix saved under a typed name lands in "Mix presets.json", and Escape closes the card.
// The naming strip offers the colour after the newest stored preset's, whatever their number.
TEST (MixerPage, ANewPresetIsOfferedTheColourAfterTheNewest)
{
    struct Case
    {
        const char* name;
        std::vector<int> colours; // stored presets, oldest first
        int offered;
    };
    const Case cases[] = {
        { "none stored", {}, 6 },
        { "one stored", { 4 }, 5 },
        { "nine stored, the newest at 2", { 0, 1, 2, 3, 4, 5, 6, 7, 2 }, 3 },
        { "the newest at 7 wraps", { 3, 7 }, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        MixerRig r;
        mixpreset::Store store (mixpreset::storeFile());
        juce::int64 created = 1000;
        for (const int colour : c.colours)
        {
            mixpreset::Preset p;
            p.name = "SAVED " + juce::String (created);
            p.colour = colour;
            p.created = created++;
            ASSERT_NE (store.add (p), nullptr);
        }
        r.ed().mixerSection().savePresetFlow();
        ASSERT_TRUE (r.ed().mixerSection().mixPresetCard().isVisible());
        EXPECT_EQ (r.ed().mixerSection().mixPresetCard().colourIndex, c.offered);
    }
}

TEST (MixerPage, PresetCardPutsOnAndSavesThroughTheStore)
{
    MixerRig r;
    auto& bar = r.ed().mixerSection().autoMixBar();
    auto& card = r.ed().mixerSection().mixPresetCard();
    bar.mouseDown (test::mouseAt (bar, 500, 40));
    ASSERT_TRUE (card.isVisible());
    EXPECT_TRUE (bar.presetsOpen);
    EXPECT_TRUE (r.ed().getLocalBounds().contains (card.panelBounds()));

    const auto dusty = card.tileRect (2).getCentre();
    card.mouseDown (test::mouseAt (card, dusty.x, dusty.y));
    EXPECT_FALSE (card.isVisible());
    EXPECT_FALSE (bar.presetsOpen);
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { r.step(); return fieldsOf (r.p()).pattern.master.assist.id.isNotEmpty() && ! r.ed().mixerSection().autoMixRun().fading(); }, 20000));
    EXPECT_EQ (r.newestLabel(), juce::String::fromUTF8 ("MIX PRESET \xc2\xb7 DUSTY"));
    EXPECT_EQ (bar.presetName, "DUSTY");

    // Saving opens the naming strip with the next free name; SAVE stores it and puts it on.
    const auto file = mixpreset::storeFile();
    r.ed().mixerSection().savePresetFlow();
    ASSERT_TRUE (card.isVisible());
    EXPECT_EQ (card.editMode, 1);
    EXPECT_EQ (card.field().getText(), "MY MIX 1");
    card.field().setText ("NIGHT BUS", false);
    const auto save = card.buttonRects().getCentre();
    card.mouseDown (test::mouseAt (card, save.x, save.y));
    EXPECT_EQ (card.editMode, 0);
    ASSERT_TRUE (file.existsAsFile());
    EXPECT_TRUE (file.loadFileAsString().contains ("NIGHT BUS"));
    EXPECT_TRUE (mixpreset::isUserId (fieldsOf (r.p()).pattern.master.assist.id));
    EXPECT_EQ (bar.presetName, "NIGHT BUS");
    ASSERT_EQ (card.entries().size(), 1u);

    // A right click on the own tile opens its menu; Escape closes the menu, then the card.
    const auto rightClickOwn = [&]
    {
        const auto own = card.tileRect (MixPresetCard::userSlot).getCentre();
        card.mouseDown (test::mouseAt (card, (float) own.x, (float) own.y, juce::ModifierKeys::rightButtonModifier));
        EXPECT_TRUE (r.ed().inkMenu().isVisible());
        return r.ed().inkMenu().getLevels().front().items;
    };
    auto items = rightClickOwn();
    ASSERT_EQ (items.size(), 2u);
    EXPECT_EQ (items[0].text, juce::String::fromUTF8 ("Rename\xe2\x80\xa6"));
    EXPECT_EQ (items[1].text, juce::String::fromUTF8 ("Delete\xe2\x80\xa6"));
    EXPECT_TRUE (r.ed().keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (r.ed().inkMenu().isVisible());
    EXPECT_TRUE (card.isVisible());

    // Renaming the preset that is on renames the loop's choice too, as one labelled step.
    items = rightClickOwn();
    items[0].action();
    EXPECT_EQ (card.editMode, 2);
    EXPECT_EQ (card.field().getText(), "NIGHT BUS");
    card.field().setText ("LATE BUS", false);
    const auto done = card.buttonRects().getCentre();
    card.mouseDown (test::mouseAt (card, done.x, done.y));
    EXPECT_EQ (fieldsOf (r.p()).pattern.master.assist.name, "LATE BUS");
    EXPECT_EQ (r.newestLabel(), "RENAME MIX PRESET");
    EXPECT_TRUE (file.loadFileAsString().contains ("LATE BUS"));
    ASSERT_EQ (card.entries().size(), 1u);
    EXPECT_EQ (card.entries()[0].name, "LATE BUS");

    // Deleting asks once more; the loop's choice stays as it was.
    items = rightClickOwn();
    items[1].action();
    auto confirm = r.ed().inkMenu().getLevels().front().items;
    ASSERT_EQ (confirm.size(), 2u);
    EXPECT_EQ (confirm[0].text, "Delete LATE BUS");
    EXPECT_EQ (confirm[1].text, "Keep it");
    confirm[0].action();
    EXPECT_EQ (r.ed().chromeSection().caption().getText(), "PRESET DELETED");
    EXPECT_TRUE (card.entries().empty());
    EXPECT_FALSE (file.loadFileAsString().contains ("LATE BUS"));
    EXPECT_TRUE (mixpreset::isUserId (fieldsOf (r.p()).pattern.master.assist.id));

    r.ed().inkMenu().dismiss();
    EXPECT_TRUE (r.ed().keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (card.isVisible());
}
