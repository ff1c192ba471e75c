// Zips dropped on the real editor's library: a kit export's zip (its WAVs and its ".pack",
// zipped as the export zips them) becomes a kit of the library, and a zip that is cut short,
// not a zip at all or holds no kit gets a caption that says so.
#include <gtest/gtest.h>
#include "EditorRig.h"
#include "TempFolder.h"
#include "../../browsers/OneKitPack.h"
#include "../takes/CardKitRig.h"
#include "kitbuilder/KitExport.h"

using namespace dusker;

namespace
{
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
} // namespace

TEST (LibraryZipDrop, AKitExportsZipIsImportedAndABrokenOneIsAnswered)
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
        ed.setBounds (0, 0, 1100, 668);
        rig.tick();
        ed.libraryDesk().openLibrary (0);
        auto& page = ed.soundBrowserPage();
        ASSERT_TRUE (page.isInterestedInFileDrag ({ c.file.getFullPathName() })) << "the library takes the zip";
        page.filesDropped ({ c.file.getFullPathName() }, 400, 300);
        rig.tick();
        EXPECT_EQ (ed.caption().getText(), c.caption);
        EXPECT_EQ (rig.p().library.findPackFile ("zip.night") != nullptr, c.imported);
    }
}
