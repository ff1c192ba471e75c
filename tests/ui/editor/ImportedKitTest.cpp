// A folder of one-shots dropped on the real editor's library becomes a kit of the user's own:
// its head's USE KIT puts it on every lane, the sounds a roll left there included, and a click
// on one of its sounds plays it.
#include <gtest/gtest.h>
#include "EditorRig.h"
#include "MessageLoop.h"
#include "TempFolder.h"
#include "../browsers/SoundBrowserPageFixture.h"
#include "../takes/CardKitRig.h"
#include "../UiTestSupport.h"
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
struct ImportedKit
{
    test::EditorRig rig;
    testsupport::TempFolder drops;
    juce::String packId;

    // Rolls a loop, drops the folder "808 Kit" on the open library and opens the kit it became.
    SoundBrowserPage& dropAndOpen()
    {
        auto& ed = rig.ed();
        ed.setBounds (0, 0, 1100, 668);
        EXPECT_TRUE (ed.keyPressed (juce::KeyPress ('g', {}, 'g')));
        const auto folder = drops.path().getChildFile ("808 Kit");
        for (const auto* name : { "Kick.wav", "Snare.wav", "Closed Hat.wav" })
            EXPECT_TRUE (test::writeWav (folder.getChildFile (name)));
        ed.libraryDesk().openLibrary (0);
        auto& page = ed.librarySection().soundBrowserPage();
        EXPECT_TRUE (page.isInterestedInFileDrag ({ folder.getFullPathName() }));
        page.filesDropped ({ folder.getFullPathName() }, 400, 300);
        const auto& library = fieldsOf (rig.p()).library;
        EXPECT_TRUE (testsupport::runMessageLoopUntil ([&] {
            rig.tick();
            for (const auto& kit : library.getUserKits())
                if (kit.name == "808 Kit")
                    packId = kit.id;
            return packId.isNotEmpty();
        }, 30000));
        rig.settle();
        auto& model = ed.libraryDesk().browser();
        model.shelf = SoundBrowserModel::libraryShelf;
        for (const auto& row : library.getKits())
            if (row.packId == packId)
                model.openKit (row.packId + ":" + row.kitId, -1, true);
        rig.settle();
        return page;
    }
};
} // namespace

TEST (ImportedKit, UseKitPutsTheKitOnEveryLaneTheRolledSoundsIncluded)
{
    ImportedKit k;
    auto& page = k.dropAndOpen();
    auto& p = k.rig.p();
    ASSERT_TRUE (k.packId.isNotEmpty());
    const auto own = [&] {
        int n = 0;
        for (const auto& lane : fieldsOf (p).pattern.lanes)
            n += lane.role != Role::ambiance && lane.sample.packId.isNotEmpty() && lane.sample.packId != k.packId ? 1 : 0;
        return n;
    };
    ASSERT_GT (own(), 0) << "the roll gave the lanes the factory kit's sounds by name";

    const auto keys = page.headKeys();
    ASSERT_EQ (keys.actionText, "USE KIT");
    test::clickAt (page, keys.action.getCentre());
    EXPECT_EQ (k.rig.ed().chromeSection().caption().getText(), "808 KIT ON EVERY LANE");
    EXPECT_EQ (own(), 0) << "no lane keeps the old kit's sound";
    for (const auto& lane : fieldsOf (p).pattern.lanes)
        if (lane.role == Role::kick || lane.role == Role::snare)
            EXPECT_EQ (lane.sample.packId, k.packId);
}

TEST (ImportedKit, AClickOnOneOfItsSoundsPlaysIt)
{
    ImportedKit k;
    auto& page = k.dropAndOpen();
    auto& ed = k.rig.ed();
    auto& model = ed.libraryDesk().browser();
    int cell = -1;
    for (int i = 0; i < (int) model.soundCells.size() && cell < 0; ++i)
        if (model.sounds[(size_t) model.soundCells[(size_t) i].index].packId == k.packId)
            cell = i;
    ASSERT_GE (cell, 0) << "the open kit lists its sounds";
    // The hover names the selected lane, so the click puts the sound there, and it is heard.
    const auto sound = model.sounds[(size_t) model.soundCells[(size_t) cell].index];
    const int lane = ed.patternSection().selectedLaneNow();
    ASSERT_GE (lane, 0);
    k.rig.p().setPlaying (false);
    for (int i = 0; i < 300; ++i)
        k.rig.block(); // the loop's tails die away
    test::clickAt (page, page.soundOnPage (cell).getCentre());
    EXPECT_NE (ed.chromeSection().caption().getText(), "DOWNLOAD THE KIT TO USE THIS SOUND");
    EXPECT_EQ (k.rig.p().lanePackIdAt (lane) + ":" + k.rig.p().laneSampleIdAt (lane), sound.id);
    float peak = 0.0f;
    for (int i = 0; i < 40 && peak == 0.0f; ++i)
    {
        juce::AudioBuffer<float> buffer (k.rig.p().getTotalNumOutputChannels(), 480);
        juce::MidiBuffer midi;
        k.rig.p().processBlock (buffer, midi);
        peak = buffer.getMagnitude (0, 480);
    }
    EXPECT_GT (peak, 0.0f) << "the sound plays";
}
