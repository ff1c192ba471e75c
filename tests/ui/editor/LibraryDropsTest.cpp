// Folders and zips dropped on the real editor's library: a kit export's zip (its WAVs and its
// ".pack", zipped as the export zips them) becomes a kit of the library, and a zip that is cut
// short, not a zip at all or holds no kit gets a caption that says so; a tree past a kit's 512
// sounds is split by its folders, and a folder holding more sounds of its own says how many
// were left out and why.
#include <gtest/gtest.h>
#include "EditorRig.h"
#include "MessageLoop.h"
#include "TempFolder.h"
#include "../../browsers/OneKitPack.h"
#include "../takes/CardKitRig.h"
#include "kitbuilder/KitExport.h"
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
// The editor sized as a window with its library open, as a drop finds it.
SoundBrowserPage& openLibrary (test::EditorRig& rig)
{
    rig.ed().setBounds (0, 0, 1100, 668);
    rig.tick();
    rig.ed().libraryDesk().openLibrary (0);
    return rig.ed().librarySection().soundBrowserPage();
}

// "<name>/<name>.pack" and a WAV beside it, zipped by the kit export's own zipper.
juce::File exportedZip (const juce::File& folder, const juce::String& packId, const juce::String& name, bool withPack)
{
    const auto kit = folder.getChildFile ("staging").getChildFile (name);
    EXPECT_TRUE (test::writeWav (kit.getChildFile ("Kicks").getChildFile (name + "_Kick.wav")));
    if (withPack)
        test::writeOneKitPack (kit.getChildFile (name + ".pack"), packId, name + " Pack", name);
    const auto zip = folder.getChildFile (name + ".zip");
    EXPECT_TRUE (kit::zipFolder (kit, zip));
    return zip;
}

juce::File truncated (const juce::File& zip)
{
    juce::MemoryBlock bytes;
    EXPECT_TRUE (zip.loadFileAsData (bytes));
    const auto cut = zip.getSiblingFile ("Cut " + zip.getFileName());
    EXPECT_TRUE (cut.replaceWithData (bytes.getData(), bytes.getSize() / 2));
    return cut;
}

// Short clicks, quick to write and to read.
void writeClicks (const juce::File& folder, const juce::String& stem, int count)
{
    EXPECT_TRUE (folder.createDirectory().wasOk());
    juce::AudioBuffer<float> click (1, 240);
    for (int i = 0; i < click.getNumSamples(); ++i)
        click.setSample (0, i, 0.8f * std::exp (-(float) i / 40.0f));
    juce::WavAudioFormat wav;
    for (int n = 1; n <= count; ++n)
    {
        std::unique_ptr<juce::AudioFormatWriter> writer (
            wav.createWriterFor (new juce::FileOutputStream (folder.getChildFile (stem + " " + juce::String (n) + ".wav")),
                                 44100.0, 1, 16, {}, 0));
        ASSERT_NE (writer, nullptr);
        writer->writeFromAudioSampleBuffer (click, 0, click.getNumSamples());
    }
}
} // namespace

TEST (LibraryDrops, AKitExportsZipIsImportedAndABrokenOneIsAnswered)
{
    testsupport::TempFolder drops;
    const auto good = exportedZip (drops.path(), "zip.night", "Night Crates", true);
    const auto noPack = exportedZip (drops.path(), {}, "Loose Wavs", false);
    const auto fake = drops.path().getChildFile ("notes.zip");
    ASSERT_TRUE (fake.replaceWithText ("these are not the zips you are looking for"));
    struct Case
    {
        const char* name;
        juce::File file;
        juce::String caption;
        bool imported;
    };
    const Case cases[] = {
        { "the program's own kit export", good, "NIGHT CRATES IS IN YOUR LIBRARY", true },
        { "the export cut short", truncated (good), "CUT NIGHT CRATES.ZIP IS DAMAGED OR CUT SHORT", false },
        { "not a zip at all", fake, "NOTES.ZIP IS DAMAGED OR CUT SHORT", false },
        { "a zip of WAVs without a kit file", noPack, "THAT ZIP HOLDS NO KIT FOR TOLVA", false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        test::EditorRig rig;
        auto& ed = rig.ed();
        auto& page = openLibrary (rig);
        ASSERT_TRUE (page.isInterestedInFileDrag ({ c.file.getFullPathName() })) << "the library takes the zip";
        page.filesDropped ({ c.file.getFullPathName() }, 400, 300);
        rig.tick();
        EXPECT_EQ (ed.chromeSection().caption().getText(), c.caption);
        EXPECT_EQ (fieldsOf (rig.p()).library.findPackFile ("zip.night") != nullptr, c.imported);
    }
}

// The same zips dropped anywhere on the window, away from the library: a kit export becomes a
// kit, and a zip that is no take pack and no kit is answered rather than taken in silence.
TEST (LibraryDrops, AZipDroppedOnTheWindowIsAKitOrIsAnswered)
{
    testsupport::TempFolder drops;
    const auto good = exportedZip (drops.path(), "zip.night", "Night Crates", true);
    const auto noPack = exportedZip (drops.path(), {}, "Loose Wavs", false);
    const auto fake = drops.path().getChildFile ("notes.zip");
    ASSERT_TRUE (fake.replaceWithText ("these are not the zips you are looking for"));
    struct Case
    {
        const char* name;
        juce::File file;
        juce::String caption;
        bool imported;
    };
    const Case cases[] = {
        { "the program's own kit export", good, "NIGHT CRATES IS IN YOUR LIBRARY", true },
        { "not a zip at all", fake, "NOTES.ZIP IS DAMAGED OR CUT SHORT", false },
        { "a zip of WAVs without a kit file", noPack, "THAT ZIP HOLDS NO KIT FOR TOLVA", false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        test::EditorRig rig;
        auto& ed = rig.ed();
        ed.setBounds (0, 0, 1100, 668);
        ASSERT_TRUE (ed.isInterestedInFileDrag ({ c.file.getFullPathName() }));
        ed.filesDropped ({ c.file.getFullPathName() }, 550, 300);
        rig.tick();
        EXPECT_EQ (ed.chromeSection().caption().getText(), c.caption);
        EXPECT_EQ (fieldsOf (rig.p()).library.findPackFile ("zip.night") != nullptr, c.imported);
    }
}

TEST (LibraryDrops, ATreePastAKitsSoundsIsSplitByFoldersAndAFullFolderSaysWhatItLeftOut)
{
    testsupport::TempFolder drops;
    const auto tree = drops.path().getChildFile ("Big Pack");
    writeClicks (tree.getChildFile ("Kicks"), "Kick", 300);
    writeClicks (tree.getChildFile ("Snares"), "Snare", 300);
    const auto flat = drops.path().getChildFile ("Flat");
    writeClicks (flat, "Hit", 520);
    struct Case
    {
        const char* name;
        juce::File folder;
        juce::String caption;
        std::map<juce::String, int> kits; // name, sounds
    };
    const Case cases[] = {
        { "a tree of 600", tree, "2 KITS ADDED", { { "Kicks", 300 }, { "Snares", 300 } } },
        { "a folder of 520", flat, juce::String::fromUTF8 ("FLAT ADDED \xc2\xb7 8 SOUNDS LEFT OUT: A KIT HOLDS 512"), { { "Flat", 512 } } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        test::EditorRig rig;
        auto& ed = rig.ed();
        auto& page = openLibrary (rig);
        page.filesDropped ({ c.folder.getFullPathName() }, 400, 300);
        ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] {
            rig.tick();
            return ! rig.p().getKitImport().isBusy() && ed.chromeSection().caption().getText().contains ("ADDED");
        }, 120000)) << ed.chromeSection().caption().getText();
        EXPECT_EQ (ed.chromeSection().caption().getText(), c.caption);
        std::map<juce::String, int> kits;
        for (const auto& kit : fieldsOf (rig.p()).library.getUserKits())
            kits[kit.name] = (int) kit.samples.size();
        EXPECT_EQ (kits, c.kits);
    }
}
