// A kit leaves the real editor through its kit card: EXPORT… on a built kit's card opens the
// kit export card like a user kit's, SAVE… copies the finished zip where the save dialog
// answers (and SHOW IN EXPLORER hands its folder to the file manager), closing the card stops a
// build, and a picture dropped on a user kit's card is its cover in the next instance and in
// the exported zip.
#include "CardKitRig.h"
#include "MessageLoop.h"
#include "OutsideReader.h"
#include "RecordingOpener.h"
#include "export/ExportNames.h"
#include "ui/browsers/LibraryPictures.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;
using namespace dusker::testsupport;

namespace
{
// Adds a scripted save dialog and presses on the export card to the card rig. Exports run through
// the real builder and write real files, so tests wait for a build before they look at its zip.
struct KitExportRig : test::CardKitRig
{
    KitExportRig()
    {
        // Stands in for the save dialog: it notes what was asked and answers at once, within the
        // same press, with whatever file the test has put in answerWith. It is set only here; the
        // tests that call restart() do not save afterwards.
        ed().takesSection().chooseExportTarget = [this] (const exportsave::Ask& ask, exportsave::Answer answer)
        {
            asks.push_back (ask);
            answer (answerWith);
        };
    }

    KitExportCard& exportCard() { return ed().takesSection().kitExportCardComponent(); }

    void pressOnExportCard (juce::Rectangle<int> local)
    {
        // As on the kit card, key rectangles are relative to the slab and the events to the
        // component, so the slab's position is added.
        const auto at = local.getCentre() + exportCard().getSlab().getPosition();
        exportCard().mouseDown (test::mouseAt (exportCard(), at.x, at.y));
        exportCard().mouseUp (test::mouseAt (exportCard(), at.x, at.y));
    }

    // A new built kit with a kick and a snare dropped into its columns.
    juce::String builtKitWithSounds()
    {
        auto& builder = p().getKitBuilder();
        builder.startNew ([] (const juce::String&) { return false; });
        // The space in the name matters, as it shows how the zip's file name is made from it.
        builder.edit ("", [] (kit::KitProject& k) { k.name = "Night Crates"; }, {}, false);
        const auto drops = root.root().getChildFile ("drops");
        juce::StringArray paths;
        for (const auto* name : { "kick.wav", "snare.wav" })
        {
            EXPECT_TRUE (test::writeWav (drops.getChildFile (name)));
            paths.add (drops.getChildFile (name).getFullPathName());
        }
        // The result has one entry for each file taken, so 2 means that neither wav was refused.
        EXPECT_EQ (builder.dropFiles (paths, "kicks", {}, 0).size(), 2);
        return builder.getProject().id;
    }

    // EXPORT… on the card of a kit of the library; true when the export card opened.
    bool exportFromCardOf (const juce::String& kitId)
    {
        // False can mean that the kit's menu could not be pressed or that the export card stayed
        // shut; a test that expects false should know that the first is not the cause.
        if (! pressKitMenu (kitId))
            return false;
        pressOnCard (card().exportArea());
        return exportCard().isVisible();
    }

    // True means only that the build has ended, well or badly, within 20 seconds. Callers check
    // afterwards for ready or failed.
    bool waitForBuild() { return runMessageLoopUntil ([&] { return exportCard().buildState != KitExportCard::making; }, 20000); }

    juce::File kitExports() const { return exportFolder().getChildFile ("Kits"); }

    // One entry for each time the dialog was asked for, so its size shows whether a press opened
    // it.
    std::vector<exportsave::Ask> asks;
    // Left empty, this is the answer of a cancelled dialog.
    juce::File answerWith;
};

// Names are paths inside the archive, such as "Dusty/cover.jpg". A file that cannot be read as a
// zip gives an empty list.
juce::StringArray zipNames (const juce::File& zip)
{
    juce::StringArray names;
    juce::ZipFile archive (zip);
    for (int i = 0; i < archive.getNumEntries(); ++i)
        names.add (archive.getEntry (i)->filename);
    return names;
}

void expectZipAccepted (const juce::File& zip)
{
    // An independent program tests every entry against its checksum, so a zip that only this
    // program's own reader accepts would fail.
    const auto test = runTool ("unzip", { "-t", zip.getFullPathName() });
    EXPECT_EQ (test.exitCode, 0u) << test.output;
    EXPECT_TRUE (test.output.contains ("No errors detected")) << test.output;
}

// A user kit named Dusty with its card open; pictures are dropped on the card.
struct DustyCard : ::testing::Test
{
    void SetUp() override
    {
        kit = rig.addUserKit ({}, "Dusty");
        // A fatal failure in SetUp keeps the test body from running, so the tests can count on an
        // open card.
        ASSERT_TRUE (rig.pressKitMenu (kit.id));
    }
    void drop (const juce::File& file) { rig.card().filesDropped ({ file.getFullPathName() }, 100, 100); }
    KitExportRig rig;
    UserKit kit;
};

bool writePicture (const juce::File& file, juce::Colour colour)
{
    juce::Image image (juce::Image::RGB, 240, 180, true);
    juce::Graphics (image).fillAll (colour);
    // A FileOutputStream on an existing file appends to it, so an old picture has to go first.
    file.deleteFile();
    juce::FileOutputStream out (file);
    // The picture is 240 by 180 on purpose: being wider than high, it shows whether the exported
    // cover was made square.
    return out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out);
}
} // namespace

TEST (EditorKitExport, ABuiltKitsCardExportsThroughTheKitExportCard)
{
    KitExportRig rig;
    const auto id = rig.builtKitWithSounds();
    // A built kit goes through the same call as a library kit, named by its id twice with a colon
    // between.
    rig.ed().takesSection().showCardKit (id + ":" + id, { 500, 300, 40, 24 });
    ASSERT_TRUE (rig.card().isVisible());
    ASSERT_TRUE (rig.card().state.showExport);
    rig.pressOnCard (rig.card().exportArea());

    // The kit card gives way to the export card; the two are not open together.
    EXPECT_FALSE (rig.card().isVisible());
    auto& card = rig.exportCard();
    ASSERT_TRUE (card.isVisible()) << "the built kit gets the same export card as a user kit";
    EXPECT_EQ (card.state.name, "Night Crates");
    EXPECT_EQ (card.state.kitId, id + ":" + id);
    EXPECT_EQ (card.state.soundCount, 2);
    // The space of "Night Crates" becomes an underscore in the file name, while the name on the
    // card keeps it.
    EXPECT_EQ (card.state.fileName, "Night_Crates.zip");
    // Both sounds were dropped on the kicks column, so there is one row that counts 2, even though
    // one file is called snare.
    ASSERT_EQ (card.state.rows.size(), 1u);
    EXPECT_EQ (card.state.rows[0].label, "KICKS");
    EXPECT_EQ (card.state.rows[0].count, 2);
    EXPECT_NE (rig.ed().chromeSection().caption().getText(), "EXPORTING NIGHT CRATES") << "no second road through the workbench";

    ASSERT_TRUE (rig.waitForBuild());
    ASSERT_EQ (card.buildState, KitExportCard::ready) << card.errorText;
    const auto zip = card.kitFile();
    ASSERT_TRUE (zip.existsAsFile());
    EXPECT_EQ (zip.getParentDirectory(), rig.kitExports());
    expectZipAccepted (zip);
    // The section's own file builder did this work, so its state must have reached done along with
    // the card's.
    EXPECT_EQ (rig.ed().takesSection().kitFiles().state(), kit::FileBuilder::done) << "one builder serves every kit";
}

TEST (EditorKitExport, SaveCopiesTheZipWhereTheDialogSaysAndShowInExplorerRevealsIt)
{
    KitExportRig rig;
    const auto kit = rig.addUserKit ({}, "Dusty");
    ASSERT_TRUE (rig.exportFromCardOf (kit.id));
    auto& card = rig.exportCard();
    ASSERT_TRUE (rig.waitForBuild());
    ASSERT_EQ (card.buildState, KitExportCard::ready) << card.errorText;
    const auto built = card.kitFile();

    // The dialog is asked for a zip on the desktop; a name with another extension becomes a zip.
    const auto elsewhere = rig.root.root().getChildFile ("My Kits 'n \"stuff\"");
    // The folder's name holds spaces and both kinds of quote, which would break a path handed on
    // without care.
    ASSERT_TRUE (elsewhere.createDirectory());
    rig.answerWith = elsewhere.getChildFile ("for bo.txt");
    // The one button has two roles: it saves while savedFile is empty and shows the folder once
    // savedFile is set.
    rig.pressOnExportCard (card.fileButtonBounds());
    ASSERT_EQ (rig.asks.size(), 1u);
    EXPECT_EQ (rig.asks[0].title, "Save the kit");
    EXPECT_EQ (rig.asks[0].pattern, "*.zip");
    EXPECT_FALSE (rig.asks[0].folder);
    EXPECT_EQ (rig.asks[0].initial,
               juce::File::getSpecialLocation (juce::File::userDesktopDirectory).getChildFile (built.getFileName()));
    const auto saved = elsewhere.getChildFile ("for bo.zip");
    ASSERT_TRUE (saved.existsAsFile());
    // The name as answered, ending in .txt, must not appear beside "for bo.zip".
    EXPECT_FALSE (rig.answerWith.exists());
    EXPECT_EQ (card.savedFile, saved);
    // The status gives only the folder's name, in capitals, and not the whole path.
    EXPECT_EQ (card.statusText(), "SAVED TO " + elsewhere.getFileName().toUpperCase());
    expectZipAccepted (saved);

    // SHOW IN EXPLORER hands the saved file's folder to the opener as one argument; it never saves again.
    {
        // Within this block the opener records what it is asked to open, and the test reads the
        // arguments from it.
        RecordingOpener opener;
        rig.pressOnExportCard (card.fileButtonBounds());
        EXPECT_EQ (opener.arguments(), juce::StringArray (elsewhere.getFullPathName()));
    }
    EXPECT_EQ (rig.asks.size(), 1u);

    // Saving onto the builder's own file succeeds without a copy; a place that cannot be written says so.
    card.savedFile = juce::File();
    // Clearing savedFile on the line before turns the button back to saving. Source and target are
    // now one file, so replacing the target first would destroy the zip.
    rig.answerWith = built;
    rig.pressOnExportCard (card.fileButtonBounds());
    EXPECT_EQ (card.savedFile, built);
    EXPECT_TRUE (built.existsAsFile());
    card.savedFile = juce::File();
    // Nothing can create a folder under /proc, so this save fails whatever rights the tests run
    // with.
    rig.answerWith = juce::File ("/proc/no-such-folder/kit.zip");
    rig.pressOnExportCard (card.fileButtonBounds());
    EXPECT_EQ (rig.ed().chromeSection().caption().getText(), "COULD NOT SAVE IT THERE");
    // After a failure savedFile stays empty, so the next press asks for a place again.
    EXPECT_EQ (card.savedFile, juce::File());

    // A cancelled dialog changes nothing.
    rig.answerWith = juce::File();
    // savedFile is still empty from the failed save, so this press opens the dialog and not the
    // folder.
    rig.pressOnExportCard (card.fileButtonBounds());
    EXPECT_EQ (card.savedFile, juce::File());
}

TEST (EditorKitExport, ClosingTheCardStopsTheBuildAndExportAgainMakesANewOne)
{
    KitExportRig rig;
    const auto kit = rig.addUserKit ({}, "Dusty");
    ASSERT_TRUE (rig.exportFromCardOf (kit.id));
    auto& card = rig.exportCard();
    // No message loop has run since the press, so the card must go to making as it opens.
    ASSERT_EQ (card.buildState, KitExportCard::making);
    rig.pressOnExportCard (card.closeBounds());
    EXPECT_FALSE (card.isVisible());
    // The builder is idle as soon as the card closes, before the worker has had time to finish.
    EXPECT_EQ (rig.ed().takesSection().kitFiles().state(), kit::FileBuilder::idle);

    // Whatever the worker had begun is dropped: no zip and no half-written file appear.
    runMessageLoopUntil ([] { return false; }, 1500);
    // The wait before this runs its full 1.5 seconds, since its condition is never true; a late
    // worker would have written by then. This count leaves out hidden files and the next looks for
    // names that start with a dot, so a hidden partial file is found too.
    EXPECT_EQ (rig.kitExports().getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, "*"), 0);
    EXPECT_EQ (rig.kitExports().getNumberOfChildFiles (juce::File::findFiles, ".*"), 0);
    EXPECT_EQ (card.kitFile(), juce::File());

    // The same kit is exported again on the same builder, so a stopped build must leave nothing
    // behind that blocks the next.
    ASSERT_TRUE (rig.exportFromCardOf (kit.id));
    ASSERT_TRUE (rig.waitForBuild());
    ASSERT_EQ (card.buildState, KitExportCard::ready) << card.errorText;
    EXPECT_TRUE (card.kitFile().existsAsFile());
}

TEST_F (DustyCard, APictureDroppedOnAUserKitsCardIsItsCoverForTheNextInstanceAndTheZip)
{
    auto& card = rig.card();
    const auto picture = rig.root.root().getChildFile ("sleeve.png");
    ASSERT_TRUE (writePicture (picture, juce::Colour (0xff3060c0)));
    // Asked first, as a real drag asks before it lets the file drop.
    ASSERT_TRUE (card.isInterestedInFileDrag ({ picture.getFullPathName() }));
    drop (picture);

    EXPECT_EQ (rig.ed().chromeSection().caption().getText(), "ARTWORK ON DUSTY");
    const auto* changed = fieldsOf (rig.p()).library.findUserKit (kit.id);
    ASSERT_NE (changed, nullptr);
    // The library keeps a path to its own JPEG in the covers folder, not to the PNG that was
    // dropped, so the user's file may move or vanish afterwards.
    const juce::File stored (changed->artwork);
    ASSERT_TRUE (stored.existsAsFile());
    EXPECT_TRUE (stored.isAChildOf (kitCoversFolder()));
    EXPECT_TRUE (stored.hasFileExtension ("jpg"));
    // The library entry is there at once, but the card's picture arrives later and needs the
    // message loop.
    ASSERT_TRUE (runMessageLoopUntil ([&] { return card.state.picture.isValid(); }, 20000)) << "the card shows the picture";

    // A second instance reads the kit with its picture and shows it on the card.
    card.escaped = true;
    card.dismiss();
    rig.restart();
    // Looked up again after the restart, as the earlier pointer belongs to the library of the
    // previous instance. The card is fetched through the rig from here on for the same reason.
    const auto* again = fieldsOf (rig.p()).library.findUserKit (kit.id);
    ASSERT_NE (again, nullptr);
    EXPECT_EQ (again->artwork, stored.getFullPathName());
    ASSERT_TRUE (rig.pressKitMenu (kit.id));
    // The picture may not be ready on the first request, so each pass asks again and puts the
    // result on the card until it is valid.
    ASSERT_TRUE (runMessageLoopUntil ([&] {
        rig.card().state.picture = librarypictures::kitPicture (rig.card().state.kitId);
        return rig.card().state.picture.isValid();
    }, 20000));

    // The exported zip carries it as a JPEG cover that an outside reader opens.
    rig.pressOnCard (rig.card().exportArea());
    ASSERT_TRUE (rig.exportCard().isVisible());
    ASSERT_TRUE (rig.waitForBuild());
    ASSERT_EQ (rig.exportCard().buildState, KitExportCard::ready) << rig.exportCard().errorText;
    const auto zip = rig.exportCard().kitFile();
    const auto names = zipNames (zip);
    ASSERT_TRUE (names.contains ("Dusty/cover.jpg")) << names.joinIntoString (", ");
    const auto unpacked = rig.root.root().getChildFile ("unpacked");
    ASSERT_TRUE (juce::ZipFile (zip).uncompressTo (unpacked).wasOk());
    // Prints format, width and height in one line, such as "JPEG 180 180", which splits into the
    // three fields checked below.
    const auto identify = runTool ("identify", { "-format", "%m %w %h", unpacked.getChildFile ("Dusty/cover.jpg").getFullPathName() });
    ASSERT_EQ (identify.exitCode, 0u) << identify.output;
    const auto fields = juce::StringArray::fromTokens (identify.output.trim(), " ", {});
    ASSERT_EQ (fields.size(), 3) << identify.output;
    EXPECT_EQ (fields[0], "JPEG");
    EXPECT_EQ (fields[1], fields[2]) << "the cover is square";
    // The short side of the 240 by 180 source is 180, so a smaller cover would have lost detail.
    EXPECT_GE (fields[1].getIntValue(), 180);
}

TEST_F (DustyCard, AUserKitsPictureGoesAgainAndAnUnreadableOneIsRefused)
{
    auto& card = rig.card();
    const auto broken = rig.root.root().getChildFile ("broken.png");
    // The name ends in .png but the content is text, so the refusal has to come from reading the
    // file and not from its extension.
    ASSERT_TRUE (broken.replaceWithText ("not a picture"));
    drop (broken);
    EXPECT_EQ (rig.ed().chromeSection().caption().getText(), "TOLVA CANNOT READ THAT PICTURE");
    EXPECT_TRUE (fieldsOf (rig.p()).library.findUserKit (kit.id)->artwork.isEmpty());

    const auto picture = rig.root.root().getChildFile ("sleeve.png");
    ASSERT_TRUE (writePicture (picture, juce::Colours::orange));
    drop (picture);
    // Makes sure there is a picture to remove; otherwise the checks after the removal would pass
    // without it.
    ASSERT_FALSE (fieldsOf (rig.p()).library.findUserKit (kit.id)->artwork.isEmpty());
    rig.ed().takesSection().removeKitArtwork();
    EXPECT_EQ (rig.ed().chromeSection().caption().getText(), "BACK TO ITS OWN SLEEVE");
    EXPECT_FALSE (card.state.picture.isValid());
    // Reading the kit in a new instance shows that the removal was saved and not only made in
    // memory.
    rig.restart();
    EXPECT_TRUE (fieldsOf (rig.p()).library.findUserKit (kit.id)->artwork.isEmpty());
}

TEST (EditorKitExport, TheChopsKitsCardNeitherExportsNorTakesAPicture)
{
    KitExportRig rig;
    rig.ed().takesSection().showCardKit ("user.chops:user.chops", { 500, 300, 40, 24 });
    ASSERT_TRUE (rig.card().isVisible());
    // Calls the export directly, past the card's keys, so the refusal must lie in the section
    // itself.
    rig.ed().takesSection().openKitExport ({ 500, 300, 40, 24 });
    EXPECT_FALSE (rig.exportCard().isVisible());
    // The card is shown again so that the picture checks start from an open card, whatever the
    // export call did to it.
    rig.ed().takesSection().showCardKit ("user.chops:user.chops", { 500, 300, 40, 24 });
    const auto picture = rig.root.root().getChildFile ("sleeve.png");
    ASSERT_TRUE (writePicture (picture, juce::Colours::orange));
    EXPECT_FALSE (rig.card().isInterestedInFileDrag ({ picture.getFullPathName() }));
    // This skips the drag check above. The covers folder must not even be created for a kit that
    // takes no picture.
    rig.ed().takesSection().applyKitArtwork (picture);
    EXPECT_FALSE (kitCoversFolder().exists());
}

TEST (EditorKitExport, AFailedBuildShowsTryAgainWhichBuildsTheSameKitAgain)
{
    KitExportRig rig;
    const auto kit = rig.addUserKit ({}, "Dusty");
    // A folder where the zip should go makes the first build fail.
    const auto blocker = rig.kitExports().getChildFile ("Dusty.zip");
    ASSERT_TRUE (blocker.createDirectory());
    // The file inside keeps the folder from being empty, so the builder cannot clear the way with
    // a plain delete.
    ASSERT_TRUE (blocker.getChildFile ("keep.txt").replaceWithText ("x"));
    ASSERT_TRUE (rig.exportFromCardOf (kit.id));
    auto& card = rig.exportCard();
    ASSERT_TRUE (rig.waitForBuild());
    ASSERT_EQ (card.buildState, KitExportCard::failed);
    EXPECT_TRUE (card.errorText.isNotEmpty());
    // The area for dragging the finished kit serves as the try again key after a failure. Hovering
    // there puts the reason in the caption.
    const auto at = card.dragKitBounds().getCentre() + card.getSlab().getPosition();
    card.mouseMove (test::mouseAt (card, at.x, at.y));
    EXPECT_EQ (rig.ed().chromeSection().caption().getText(), card.errorText);

    ASSERT_TRUE (blocker.deleteRecursively());
    rig.pressOnExportCard (card.dragKitBounds());
    // The retry starts within the press and clears the old error at once, without opening the card
    // again.
    EXPECT_EQ (card.buildState, KitExportCard::making);
    EXPECT_TRUE (card.errorText.isEmpty());
    ASSERT_TRUE (rig.waitForBuild());
    ASSERT_EQ (card.buildState, KitExportCard::ready) << card.errorText;
    // The blocker's path now names the zip itself, so the retry used the same target and not a
    // second name.
    EXPECT_EQ (card.kitFile(), blocker);
    expectZipAccepted (card.kitFile());
}

TEST (EditorKitExport, AKitWithNothingToExportSaysSoAndOpensNoCard)
{
    KitExportRig rig;
    const auto kit = rig.addUserKit ({}, "Dusty");
    // Only the sound files go; the kit stays in the library, so its card still opens and the
    // export has to notice that they are missing.
    for (const auto& sample : kit.samples)
        ASSERT_TRUE (juce::File (sample.path).deleteFile());
    ASSERT_TRUE (rig.pressKitMenu (kit.id));
    rig.ed().takesSection().openKitExport ({ 500, 300, 40, 24 });
    EXPECT_FALSE (rig.exportCard().isVisible());
    EXPECT_EQ (rig.ed().chromeSection().caption().getText(), "ITS SOUNDS ARE NOT ON THIS COMPUTER");

    // A built kit with no sound yet: its workbench EXPORT KIT has nothing to make.
    rig.p().getKitBuilder().startNew ([] (const juce::String&) { return false; });
    // An empty built kit gets a different caption from a kit whose files are gone, because the
    // user has something else to do about it.
    rig.ed().takesSection().exportBuiltKit ({ 500, 300, 40, 24 });
    EXPECT_FALSE (rig.exportCard().isVisible());
    EXPECT_EQ (rig.ed().chromeSection().caption().getText(), "ADD A SOUND TO EXPORT");
}

namespace
{
// A take bounce that runs until it is let go, as a long render would.
struct HeldBounce : TakeRender
{
    juce::WaitableEvent release;
    // Mutable because renderTo is const, and atomic because the render sets it while the test
    // polls it from the message loop.
    mutable std::atomic<bool> started { false };
    double bpm() const override { return 92.0; }
    std::uint64_t stateHash() const override { return 7; }
    juce::String takeName() const override { return "TAKE 1"; }
    bool hasSound() const override { return true; }
    bool renderTo (const juce::File&, const std::function<bool()>& cancel) const override
    {
        // Set before the wait, so once the test sees it the render is certainly under way.
        started = true;
        // Asks about cancelling about every 5 ms and ends on either a cancel or the release. It
        // returns false in both cases, as no file was written.
        while (! cancel() && ! release.wait (5))
        {
        }
        return false;
    }
};
} // namespace

TEST (EditorKitExport, WhileTheTakeBounceRendersTheKitExportOpensNothing)
{
    KitExportRig rig;
    const auto kit = rig.addUserKit ({}, "Dusty");
    auto held = std::make_shared<HeldBounce>();
    // The test keeps its own share of the bounce, since it must signal the release later.
    fieldsOf (rig.p()).exportService->submit (held);
    // Without this wait the export could be tried before the bounce had begun, and would then be
    // let through.
    ASSERT_TRUE (runMessageLoopUntil ([&] { return held->started.load(); }, 5000));
    EXPECT_FALSE (rig.p().renderIdle());
    EXPECT_FALSE (rig.exportFromCardOf (kit.id)) << "one offline render at a time";

    held->release.signal();
    ASSERT_TRUE (runMessageLoopUntil ([&] { return rig.p().renderIdle(); }, 5000));
    // The same press now succeeds, which shows that the running bounce, and not the kit or its
    // menu, caused the refusal.
    EXPECT_TRUE (rig.exportFromCardOf (kit.id));
}
