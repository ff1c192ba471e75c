// The kit workbench in the real editor on a temporary data root: a kit started, files and a
// folder dropped into columns, a take recorded from an input device and chopped on the band's
// chop panel, the kit named by typing on its card, its sounds printed to the library and played
// on a lane, exported from its page as a zip; and two Tolvas on one data root that cannot both
// hold one kit.
#include "OutsideReader.h"
#include "WorkbenchAudio.h"
#include "WorkbenchRig.h"
#include "ui/editor/sound/EditorChopPanel.h"
#include <unistd.h>
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
struct Road : test::WorkbenchRig
{
    int soundsIn (const juce::String& column) { return service().getProject().countIn (column); }
    juce::Point<int> inColumn (int column, int y = 300) { return { page().columnBounds (column).getCentreX(), y }; }
};
} // namespace

TEST_F (Road, AKitIsBuiltFromDropsAndATakeThenPrintedPlayedAndExported)
{
    auto& ed = rig.ed();
    ed.workbenchSection().startBuiltKit();
    ASSERT_TRUE (ed.workbenchSection().isInWorkbench()) << ed.chromeSection().caption().getText();
    EXPECT_TRUE (page().isVisible());
    EXPECT_EQ (page().getBounds(), juce::Rectangle<int> (0, 44, 1100, 422));
    EXPECT_EQ (ed.chromeSection().caption().getText(), juce::String (juce::CharPointer_UTF8 ("NEW KIT \xc2\xb7 RECORD A TAKE OR NAME A SOUND")));
    EXPECT_EQ (page().getColumns().size(), 10u);
    EXPECT_FALSE (page().hitTest (100, 60));
    EXPECT_TRUE (ed.librarySection().soundBrowserPage().hitTest (100, 60 - ed.librarySection().soundBrowserPage().getY())) << "the expanded browser's rail beside the columns keeps the mouse";
    EXPECT_FALSE (page().hitTest (100, 300)) << "beside its columns the browser under it keeps the mouse";
    const auto kitFolder = service().kitFolder();

    // Three files onto KICKS, read off the message thread.
    const auto files = rig.root.root().getChildFile ("drops");
    juce::StringArray three;
    for (int i = 0; i < 3; ++i)
        three.add (test::writeHit (files.getChildFile ("kick" + juce::String (i) + ".wav"), 60.0f + 20.0f * (float) i).getFullPathName());
    const auto kicks = inColumn (1);
    ASSERT_TRUE (page().isInterestedInFileDrag (three));
    page().filesDropped (three, kicks.x, kicks.y);
    EXPECT_EQ (ed.chromeSection().caption().getText(), workbench::DropScan::readingCaption);
    ASSERT_TRUE (tickUntil ([&] { return soundsIn ("kicks") == 3; }));
    EXPECT_EQ (ed.chromeSection().caption().getText(), "3 SOUNDS ADDED AS THEY ARE");
    EXPECT_EQ (page().getColumns()[1].audibleCount, 3);

    // A folder with nested folders, a link back up and dot-files onto SNARES.
    const auto folder = files.getChildFile ("snares");
    test::writeHit (folder.getChildFile ("snap.wav"), 300.0f);
    test::writeHit (folder.getChildFile ("inner/crack.wav"), 400.0f);
    test::writeHit (folder.getChildFile ("inner/.crack.wav"), 400.0f);
    folder.getChildFile (".DS_Store").replaceWithText ("x");
    ASSERT_EQ (symlink (folder.getFullPathName().toRawUTF8(), folder.getChildFile ("inner/back").getFullPathName().toRawUTF8()), 0);
    const auto snares = inColumn (2);
    page().filesDropped ({ folder.getFullPathName() }, snares.x, snares.y);
    ASSERT_TRUE (tickUntil ([&] { return soundsIn ("snares") == 2; }));
    EXPECT_EQ (ed.chromeSection().caption().getText(), "2 SOUNDS ADDED AS THEY ARE");

    // A take from the input device: RECORD starts it, RECORD again lands it in RECORDINGS.
    const juce::Point<int> record { 276, 90 };
    clickPage (record);
    ASSERT_NE (service().getRecorder().state(), kit::Recorder::idle) << ed.chromeSection().caption().getText();
    EXPECT_TRUE (service().isListening());
    ASSERT_TRUE (tickUntil ([&] { return world.running != nullptr && static_cast<test::FakeDevice*> (world.running)->blocks > 200; }));
    clickPage (record);
    ASSERT_TRUE (tickUntil ([&] {
        const auto takes = service().getProject().soundsIn (kit::takesId);
        return takes.size() == 1 && ! takes[0]->isBlank();
    }));
    ASSERT_TRUE (tickUntil ([&] { return ! service().isListening(); })) << "the mic was on for this take alone";
    const auto takeId = service().getProject().soundsIn (kit::takesId)[0]->id;
    EXPECT_EQ (ed.workbenchSection().workbenchDesk().selectedSoundId, takeId);

    // Chopped on the band's chop panel: FIND CHOPS, or a chop drawn across the wave when it
    // finds none; then one piece of the take filed into CLAPS by dropping its chop there.
    rig.tick();
    auto& panel = ed.soundSection().workbenchChopPanel().panel();
    ASSERT_TRUE (panel.state().canFindChops);
    const auto inPanel = [&] (juce::Point<float> p) { return p - juce::Point<float> (ChopPanel::seatX, ChopPanel::seatY); };
    const auto find = inPanel (panel.findChopsButtonBounds().getCentre());
    panel.mouseDown (test::mouseAt (panel, find));
    panel.mouseUp (test::mouseAt (panel, find, {}));
    if (service().getChopSession().count() == 0)
    {
        const float y = panel.waveCentre();
        panel.mouseDown (test::mouseAt (panel, inPanel ({ panel.chopX (0.1f), y })));
        panel.mouseDrag (test::mouseAt (panel, inPanel ({ panel.chopX (0.3f), y })));
        panel.mouseUp (test::mouseAt (panel, inPanel ({ panel.chopX (0.3f), y }), {}));
    }
    ASSERT_GT (service().getChopSession().count(), 0);
    const auto claps = inColumn (3, 150);
    page().itemDropped ({ "tolva-kitchop:1:0", nullptr, claps });
    EXPECT_EQ (soundsIn ("claps"), 1);

    // Named, one sound shaped (normalized, as the sound band does) so it is printed, and the
    // kit in the library.
    // The kit's name in the browser's head opens its card, where the name is typed.
    auto& browser = ed.librarySection().soundBrowserPage();
    const auto nameKey = browser.nameFieldBounds().getCentre();
    browser.mouseMove (test::mouseAt (browser, nameKey.x, nameKey.y));
    browser.mouseDown (test::mouseAt (browser, nameKey.x, nameKey.y));
    browser.mouseUp (test::mouseAt (browser, nameKey.x, nameKey.y));
    auto& card = ed.takesSection().kitCardComponent();
    ASSERT_TRUE (card.isVisible());
    card.nameEditor().selectAll();
    for (auto c : juce::String ("Basement Kit"))
        card.nameEditor().keyPressed (juce::KeyPress (c, {}, c));
    card.nameEditor().keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return ! card.isVisible(); }));
    const auto shapedId = service().getProject().soundsIn ("kicks")[0]->id;
    service().edit ("NORMALIZE", [&] (kit::KitProject& p) { p.findSound (shapedId)->lane.norm[0] = true; }, { shapedId }, true);
    EXPECT_EQ (service().getProject().name, "Basement Kit");
    service().finishPending (4000);
    ASSERT_TRUE (tickUntil ([&] { return ! service().isPrinting() && fieldsOf (rig.p()).library.findUserKit (service().getProject().id) != nullptr; }));
    const auto* kick = service().getProject().findSound (shapedId);
    const auto printed = kitFolder.getChildFile ("sounds").getChildFile (kick->id + ".wav");
    EXPECT_EQ (service().soundFile (*kick), printed);
    ASSERT_TRUE (printed.existsAsFile()) << printed.getFullPathName();
    const auto bits = testsupport::runTool ("soxi", { "-b", printed.getFullPathName() });
    EXPECT_EQ (bits.output.trim(), "24");

    // A lane loads the kit and the audio callback plays it.
    const int index = libraryKitIndex ("Basement Kit");
    ASSERT_GE (index, 0);
    ASSERT_TRUE (ed.chromeSection().useLibraryKit (index));
    const auto* loaded = fieldsOf (rig.p()).soundBank.getCurrent();
    ASSERT_NE (loaded, nullptr);
    ASSERT_NE (loaded->samples[0], nullptr) << "the first lane holds one of the kit's sounds";
    rig.p().requestAudition (0, true);
    float peak = 0.0f;
    for (int i = 0; i < 20; ++i)
    {
        juce::AudioBuffer<float> buffer (rig.p().getTotalNumOutputChannels(), 480);
        juce::MidiBuffer midi;
        rig.p().processBlock (buffer, midi);
        peak = juce::jmax (peak, buffer.getMagnitude (0, 480));
    }
    EXPECT_GT (peak, 0.01f) << "the built kit's sound plays on its lane";

    // EXPORT KIT writes one zip that unzip accepts. It opens nothing while an offline render
    // runs, and loading the kit started the take's bounce: on a busy machine it is still going.
    ASSERT_GT (page().getExportableCount(), 0);
    ASSERT_TRUE (tickUntil ([&] { return rig.p().renderIdle(); }, 20000));
    clickPage (page().exportButton().getCentre());
    auto& exportCard = ed.takesSection().kitExportCardComponent();
    ASSERT_TRUE (exportCard.isVisible());
    ASSERT_TRUE (tickUntil ([&] { return exportCard.buildState != KitExportCard::making; }, 20000));
    ASSERT_EQ (exportCard.buildState, KitExportCard::ready) << exportCard.errorText;
    const auto zip = exportCard.kitFile();
    EXPECT_EQ (zip.getFileExtension(), ".zip");
    const auto test = testsupport::runTool ("unzip", { "-t", zip.getFullPathName() });
    EXPECT_EQ (test.exitCode, 0u) << test.output;
    EXPECT_TRUE (test.output.contains ("No errors detected")) << test.output;

    // Leaving while a take runs stops it, lets the mic go and finishes the prints.
    clickPage (record);
    ASSERT_NE (service().getRecorder().state(), kit::Recorder::idle);
    service().edit ("RENAME", [&] (kit::KitProject& p) { p.soundsIn ("kicks")[0]->name = "Low"; }, { kick->id }, true);
    ed.setPanel (editor::Panel::soundBrowser);
    rig.tick();
    EXPECT_FALSE (ed.workbenchSection().isInWorkbench());
    EXPECT_FALSE (page().isVisible());
    EXPECT_EQ (service().getRecorder().state(), kit::Recorder::idle);
    EXPECT_FALSE (service().isListening());
    EXPECT_FALSE (service().isDirty()) << "what changed is saved and printed on the way out";

    // Deleting the kit: it goes to the trash only once it is off the lanes.
    const auto id = service().getProject().id;
    ed.workbenchSection().deleteBuiltKit (id);
    EXPECT_EQ (ed.chromeSection().caption().getText(), "IT IS ON YOUR LANES");
    EXPECT_TRUE (kitFolder.isDirectory());
}

TEST_F (Road, DeletingTheOpenKitStopsItsTakeFirst)
{
    auto& ed = rig.ed();
    ed.workbenchSection().startBuiltKit();
    ASSERT_TRUE (ed.workbenchSection().isInWorkbench());
    const auto id = service().getProject().id;
    const auto folder = service().kitFolder();
    page().mouseMove (test::mouseAt (page(), 276, 90));
    page().mouseDown (test::mouseAt (page(), 276, 90));
    ASSERT_NE (service().getRecorder().state(), kit::Recorder::idle);
    ed.workbenchSection().deleteBuiltKit (id);
    EXPECT_FALSE (ed.workbenchSection().isInWorkbench());
    EXPECT_EQ (service().getRecorder().state(), kit::Recorder::idle);
    EXPECT_FALSE (service().isListening());
    EXPECT_FALSE (folder.isDirectory());
    EXPECT_EQ (ed.chromeSection().caption().getText(), "UNTITLED KIT IS IN THE TRASH");
}

TEST_F (Road, AKitHeldByAnotherTolvaIsNotTakenOver)
{
    DuskerProcessor other (test::builtFactoryContent());
    auto& theirs = other.getKitBuilder();
    theirs.startNew ({});
    theirs.save();
    ASSERT_TRUE (theirs.holdsLockOfOpenKit());
    const auto id = theirs.getProject().id;

    auto& ed = rig.ed();
    ed.workbenchSection().openBuiltKit (id);
    EXPECT_FALSE (ed.workbenchSection().isInWorkbench());
    EXPECT_EQ (ed.chromeSection().caption().getText(), kit::KitBuilderService::kitOpenElsewhere);
    EXPECT_NE (service().getProject().id, id);

    // Once the other lets go, it opens here.
    other.releaseKitBuilder();
    rig.tick();
    EXPECT_TRUE (ed.workbenchSection().isInWorkbench());
    EXPECT_EQ (service().getProject().id, id);
}
