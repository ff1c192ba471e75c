// MIDI files dropped on a lane card of the real editor: a file without a drum channel is a
// melody and leaves the loop alone unless a track plainly calls itself drums, and an import
// is one undo step, the take's new name with it.
#include <gtest/gtest.h>
#include "EditorRig.h"
#include "MidoFiles.h"
#include "TempFolder.h"
#include "../UiTestSupport.h"
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
struct Loop
{
    int bars = 0, hits = 0;
    juce::String take;
    bool operator== (const Loop& o) const { return bars == o.bars && hits == o.hits && take == o.take; }
};

// The hits of the bars that play.
Loop loopOf (const DuskerProcessor& p)
{
    int hits = 0;
    for (const auto& lane : fieldsOf (p).pattern.lanes)
        for (int s = 0; s < 16 * fieldsOf (p).pattern.bars; ++s)
            hits += (int) lane.steps[(size_t) s].size();
    return { fieldsOf (p).pattern.bars, hits, fieldsOf (p).takeName };
}
} // namespace

TEST (MidiDrop, AFileWithoutADrumChannelIsRefusedUnlessATrackCallsItselfDrums)
{
    testsupport::TempFolder folder;
    struct Case
    {
        const char* name;
        const char* spec;
        bool imports;
    };
    // Kick and snare notes on channel 1: a piano part whose notes happen to lie in the drum table.
    const Case cases[] = {
        { "piano melody", R"({"type":1,"division":480,"tracks":[[["program",0,0,1],["on",0,36,90,1],["off",480,36,1],["on",480,38,90,1],["off",960,38,1]]]})", false },
        { "piano and bass on two channels", R"({"type":1,"division":480,"tracks":[[["name",0,"Piano"],["on",0,36,90,1],["off",480,36,1]],[["name",0,"Bass"],["on",0,38,90,2],["off",480,38,2]]]})", false },
        { "drum solo named on channel 1", R"({"type":1,"division":480,"tracks":[[["name",0,"Drum Solo"],["on",0,36,90,1],["off",480,36,1],["on",480,38,90,1],["off",960,38,1]]]})", true },
        { "synth drum program on channel 3", R"({"type":0,"division":480,"tracks":[[["program",0,118,3],["on",0,36,90,3],["off",480,36,3],["on",480,38,90,3],["off",960,38,3]]]})", true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        test::EditorRig rig;
        auto& ed = rig.ed();
        auto& p = rig.p();
        ed.setBounds (0, 0, 1100, 668);
        ASSERT_TRUE (ed.keyPressed (juce::KeyPress ('g', {}, 'g')));
        const auto rolled = loopOf (p);
        ASSERT_GT (rolled.hits, 0);
        const auto steps = fieldsOf (p).undoHistory.undoCount();

        const auto file = testsupport::writeMido (folder.path().getChildFile (juce::String (c.name).replace (" ", "_") + ".mid"), c.spec);
        auto* card = ed.patternSection().sequencerPanelComponent().cardOf (0);
        ASSERT_NE (card, nullptr);
        ASSERT_TRUE (card->isInterestedInFileDrag ({ file.getFullPathName() }));
        card->filesDropped ({ file.getFullPathName() }, 20, 10);
        rig.tick();
        if (! c.imports)
        {
            EXPECT_EQ (ed.chromeSection().caption().getText(), "NO DRUM PART IN THIS FILE: ITS CHANNEL 10 IS EMPTY");
            EXPECT_TRUE (loopOf (p) == rolled) << "the loop stays as it was";
            EXPECT_EQ (fieldsOf (p).undoHistory.undoCount(), steps);
            continue;
        }
        EXPECT_EQ (loopOf (p).hits, 2);
        EXPECT_EQ (fieldsOf (p).takeName, file.getFileNameWithoutExtension().toUpperCase());
        EXPECT_EQ (fieldsOf (p).undoHistory.undoCount(), steps + 1) << "one undo step";
        ASSERT_TRUE (ed.keyPressed (juce::KeyPress ('z', juce::ModifierKeys::commandModifier, 0)));
        EXPECT_TRUE (loopOf (p) == rolled) << "one Ctrl+Z brings the rolled loop back";
    }
}

// After a drum file is dropped the take on the row, the take the session exports and the take
// a pack would carry are one take under one name, the file's.
TEST (MidiDrop, TheTakeRowAndTheExportSheetNameTheTakeAfterTheFile)
{
    testsupport::TempFolder folder;
    test::EditorRig rig;
    auto& ed = rig.ed();
    auto& p = rig.p();
    ed.setBounds (0, 0, 1100, 668);
    ASSERT_TRUE (ed.keyPressed (juce::KeyPress ('g', {}, 'g')));
    rig.tick();
    ASSERT_GE (fieldsOf (p).activeTakeIndex, 0) << "the roll made take 1";
    const auto file = testsupport::writeMido (folder.path().getChildFile ("drums_gm_ch10.mid"),
                                              R"({"type":0,"division":480,"tracks":[[["on",0,36,90,10],["off",480,36,10],["on",480,38,90,10],["off",960,38,10]]]})");
    auto* card = ed.patternSection().sequencerPanelComponent().cardOf (0);
    ASSERT_NE (card, nullptr);
    card->filesDropped ({ file.getFullPathName() }, 20, 10);
    rig.tick();
    ASSERT_EQ (fieldsOf (p).takeName, "DRUMS_GM_CH10");
    EXPECT_EQ (fieldsOf (p).takes[(size_t) fieldsOf (p).activeTakeIndex].displayName(), "DRUMS_GM_CH10") << "the take row's take";
    EXPECT_EQ (ed.patternSection().machineBand().takeName, "DRUMS_GM_CH10") << "the name the band shows";
    ASSERT_TRUE (ed.takesSection().exportSheetComponent().loopName != nullptr);
    EXPECT_EQ (ed.takesSection().exportSheetComponent().loopName(), "DRUMS_GM_CH10") << "the export sheet's title";
}
