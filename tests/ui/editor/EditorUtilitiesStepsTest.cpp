// The editor's small utilities in the real window: the playhead read from the sound the audio
// thread follows, heard through the processor; the generator band's and the sound panel's
// setters, which repaint only what shows what changed and nothing when it did not; and the
// library's small readers.
#include "EditorRig.h"
#include "MarkedRegions.h"
#include "MessageLoop.h"
#include "../UiTestSupport.h"
#include "ui/browsers/LibraryViewModel.h"
#include "ui/editor/mixer/PreviewProgress.h"
#include "ui/soundpanel/SoundPanel.h"
#include "ui/toolkit/CoverLooks.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;

TEST (EditorUtilitiesSteps, PreviewProgressReadsTheSoundTheAudioThreadFollows)
{
    test::EditorRig rig;
    auto& p = rig.p();
    struct Case
    {
        const char* name;
        std::uint64_t word;
        int lane;
        float progress;
    };
    const Case cases[] {
        { "lane 0 at its end", (1ull << 32) | 16777215u, 0, 1.0f },
        { "another lane's sound", (1ull << 32) | 16777215u, 1, -1.0f },
        { "halfway through lane 2", (3ull << 32) | 8388608u, 2, 8388608.0f / 16777215.0f },
        { "nothing plays", 0, 0, -1.0f },
        { "no lane", (1ull << 32) | 100u, -1, -1.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        fieldsOf (p).engine.playheadWord.store (c.word);
        EXPECT_FLOAT_EQ (previewProgressOf (p, c.lane), c.progress);
    }

    // An audition of lane 1 played through the audio callback: its position grows from the
    // start, no other lane has one, and it ends with the sound.
    ASSERT_TRUE (rig.ed().chromeSection().useLibraryKit (0));
    fieldsOf (p).engine.playheadWord.store (0);
    rig.block();
    // The kit reaches the engine a block or so after it loads; an audition asked for before
    // that plays nothing.
    for (int i = 0; i < 50 && previewProgressOf (p, 1) < 0.0f; ++i)
    {
        rig.tick();
        p.requestAudition (1, true);
        rig.block();
    }
    std::vector<float> positions { previewProgressOf (p, 1) };
    ASSERT_GE (positions.front(), 0.0f) << "the audition never played";
    while (positions.size() < 2000 && positions.back() >= 0.0f)
    {
        EXPECT_EQ (previewProgressOf (p, 0), -1.0f);
        rig.block();
        positions.push_back (previewProgressOf (p, 1));
    }
    ASSERT_GE (positions.size(), 3u);
    EXPECT_GT (positions.front(), 0.0f);
    EXPECT_LT (positions.front(), 0.5f);
    EXPECT_TRUE (std::is_sorted (positions.begin(), positions.end() - 1)) << "the position runs forward";
    EXPECT_EQ (positions.back(), -1.0f) << "the sound ended";
}

// The sound panel under the mixer listens to its lane: the tick turns each analysis block of that
// lane into the panel's bands while the loop plays; a muted lane gives none.
TEST (EditorUtilitiesSteps, TheMixerSoundPanelsSpectrumIsItsLanesSound)
{
    for (const bool muted : { false, true })
    {
        SCOPED_TRACE (muted ? "the lane muted" : "the lane playing");
        test::EditorRig rig;
        auto& ed = rig.ed();
        auto& p = rig.p();
        ed.setBounds (0, 0, 1100, 668);
        ASSERT_TRUE (ed.chromeSection().useLibraryKit (0));
        ASSERT_TRUE (ed.keyPressed (juce::KeyPress ('g', {}, 'g'))) << "a roll fills the lanes";
        ed.setPage (editor::Page::mixer);
        ed.mixerSection().setMixerSoundOpen (true);
        rig.settle();
        auto& panel = ed.mixerSection().soundRackPanel();
        ASSERT_TRUE (panel.isVisible());
        const int lane = panel.shownLaneIndex();
        ASSERT_GE (lane, 0);
        fieldsOf (p).pattern.lanes[(size_t) lane].muted = muted;
        p.patternChanged();
        p.setPlaying (true);
        float loudest = 0.0f;
        for (int i = 0; i < 200; ++i)
        {
            rig.block();
            rig.tick (10.0);
            const auto& bands = panel.rackSpectrum().target();
            loudest = std::max (loudest, *std::max_element (bands.begin(), bands.end()));
        }
        p.setPlaying (false);
        if (muted)
            EXPECT_EQ (loudest, 0.0f);
        else
            EXPECT_GT (loudest, 0.3f);
    }
}

// Each value reaches the band from the processor as the editor refreshes it: the band marks only
// the region that shows it, and a refresh with the same value marks nothing.
TEST (EditorUtilitiesSteps, BandSettersRepaintOnlyTheRegionThatShowsTheValue)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    auto& p = rig.p();
    auto& band = ed.patternSection().machineBand();
    ed.setBounds (0, 0, 1100, 668);
    ed.setVisible (true);
    rig.settle();
    ASSERT_TRUE (band.isVisible());
    auto* marks = new test::MarkedRegions();
    ed.setCachedComponentImage (marks);
    ed.patternSection().refreshBand();

    const bool policy = ! fieldsOf (p).varySounds;
    const juce::Rectangle<int> screen { 94, 54, 454, 116 }, takeName { 572, 44, 528, 140 };
    juce::RectangleList<int> options { juce::Rectangle<int> { 0, 36, 252, 156 } };
    options.add ({ 0, 171, 140, 13 });
    struct Case
    {
        const char* name;
        std::function<void()> change;
        juce::RectangleList<int> region;
    };
    const Case cases[] {
        { "density", [&] { fieldsOf (p).parameters.getRawParameterValue ("density")->store (0.9f); ed.patternSection().refreshBand(); }, screen },
        { "weird", [&] { fieldsOf (p).parameters.getRawParameterValue ("weird")->store (0.7f); ed.patternSection().refreshBand(); }, screen },
        { "a feel amount", [&] { fieldsOf (p).rollRecipe.leanSwing = 0.6f; ed.patternSection().refreshBand(); }, screen },
        { "a feel amount past its range", [&] { fieldsOf (p).rollRecipe.leanLoose = 3.0f; ed.patternSection().refreshBand(); }, screen },
        { "the sound policy", [&] { fieldsOf (p).varySounds = policy; ed.patternSection().refreshBand(); }, screen },
        { "the take's name", [&] { fieldsOf (p).takeName = "NIGHT RIDE"; ed.patternSection().refreshBand(); }, takeName },
        { "the kit's wait", [&] { band.setKitWait (2, 0.5f, false); }, options },
        { "the kit's wait within 0.004", [&] { band.setKitWait (2, 0.503f, false); }, {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        marks->clear();
        c.change();
        EXPECT_FALSE (marks->all);
        EXPECT_EQ (marks->marked.isEmpty(), c.region.isEmpty()) << marks->bounds().toString();
        for (const auto& r : marks->marked)
            EXPECT_TRUE (c.region.containsRectangle (r)) << r.toString() << " lies outside what shows the value";
        marks->clear();
        c.change();
        EXPECT_TRUE (marks->marked.isEmpty()) << "the same value again: " << marks->bounds().toString();
    }
    EXPECT_FLOAT_EQ (band.amounts[4], 0.8f) << "a feel amount of -1..1 shows as v / 2 + 1/2";
    EXPECT_FLOAT_EQ (band.amounts[6], 1.0f) << "and is held inside the dial";
    EXPECT_EQ (band.takeName, "NIGHT RIDE");
    ed.setCachedComponentImage (nullptr);
}

// The sound panel's layout flags: a new value lays the panel out again and repaints it; the
// same value does nothing.
TEST (EditorUtilitiesSteps, SoundPanelLayoutFlagsActOnlyOnAChange)
{
    SoundPanel panel;
    panel.setBounds (0, 0, 900, 300);
    test::MarkingFrame frame (panel);
    struct Case
    {
        const char* name;
        std::function<void (bool)> set;
    };
    const Case cases[] {
        { "sound mode", [&] (bool on) { panel.setCompact (on); } },
        { "rack mode", [&] (bool on) { panel.setRack (on); } },
        { "rack option", [&] (bool on) { panel.setRackOption (on); } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        frame.regions->clear();
        c.set (true);
        EXPECT_TRUE (frame.regions->covers (panel.getLocalBounds()));
        frame.regions->clear();
        c.set (true);
        EXPECT_FALSE (frame.regions->all);
        EXPECT_TRUE (frame.regions->marked.isEmpty());
    }
}

// The take pack card's name, typed in the window: Return keeps the trimmed text when it is a new
// name and asks for the pack again; an empty or unchanged name keeps the pack as it was.
TEST (EditorUtilitiesSteps, ThePackCardsNameTakesOnlyANewName)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    ed.setBounds (0, 0, 1100, 668);
    fieldsOf (rig.p()).takes.resize (2);
    ed.takesSection().openTakePackCard (fieldsOf (rig.p()).takes, true, "MY PACK", { 400, 40, 40, 24 });
    auto& card = ed.takesSection().takePackCard();
    ASSERT_TRUE (card.isVisible());
    int changes = 0;
    const auto editorsChange = card.onChange;
    ASSERT_TRUE (editorsChange != nullptr);
    card.onChange = [&] { ++changes; editorsChange(); };
    struct Case
    {
        const char* typed;
        const char* name;
        int changes;
    };
    const Case cases[] { { "  NIGHT PACK  ", "NIGHT PACK", 1 }, { "NIGHT PACK", "NIGHT PACK", 0 }, { "   ", "NIGHT PACK", 0 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        changes = 0;
        const auto name = card.getSlab().getPosition() + card.nameZone().getCentre();
        card.mouseDown (test::mouseAt (card, name.x, name.y));
        card.mouseUp (test::mouseAt (card, name.x, name.y));
        ASSERT_TRUE (card.nameEditor().isVisible()) << "a click on the name starts renaming";
        card.nameEditor().setText (c.typed);
        card.nameEditor().keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        // The field answers Return through the message loop.
        EXPECT_TRUE (testsupport::runMessageLoopUntil ([&] { return ! card.nameEditor().isVisible(); }));
        EXPECT_EQ (card.name, c.name);
        EXPECT_EQ (changes, c.changes);
    }
}

TEST (EditorUtilitiesSteps, SmallLibraryReaders)
{
    struct Hidden
    {
        const char* id;
        const char* name;
        bool hidden;
    };
    for (const auto& c : { Hidden { "dev.drums", "DRUMS", true }, Hidden { "kit.dev.one", "ONE", true },
                           Hidden { "boom", "PLACEHOLDER KIT", true }, Hidden { "boom", "placeholder", false },
                           Hidden { "developer", "DEV", false } })
    {
        SCOPED_TRACE (juce::String (c.id) + " " + c.name);
        EXPECT_EQ (libraryview::isHiddenCatalogueEntry (c.id, c.name), c.hidden);
    }

    // A kit's cover look is kept until an empty look erases it; an empty id keeps nothing.
    const CoverLook look { "stripes", 0.3f, 2 };
    rememberCoverLook ("steps-kit", look);
    EXPECT_EQ (coverLookFor ("steps-kit:7").design, "stripes");
    rememberCoverLook ("steps-kit", {});
    EXPECT_EQ (coverLooks().count ("steps-kit"), 0u);
    const auto kept = coverLooks().size();
    rememberCoverLook ({}, look);
    EXPECT_EQ (coverLooks().size(), kept);
}
