// A sound of the kit on the workbench dragged from the sound browser onto a lane: the kit's
// pending print is finished and the kit handed to the library first, so the lane's reference
// resolves and plays and the sound is noted as recent; with nothing pending the kit is not
// handed over again.
#include "../workbench/WorkbenchAudio.h"
#include "../workbench/WorkbenchRig.h"
#include "DeckDropPoint.h"
#include "LibraryDrag.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
struct BuiltKitPublish : test::WorkbenchRig
{
    DuskerEditor& ed() { return rig.ed(); }
    const UserKit* libraryKit() { return fieldsOf (rig.p()).library.findUserKit (service().getProject().id); }

    // The browser's row of the workbench kit's sound, -1 when its list does not hold it.
    int browserRow (const juce::String& soundId)
    {
        ed().libraryDesk().refreshLibrary();
        const auto& sounds = ed().libraryDesk().browser().sounds;
        for (size_t i = 0; i < sounds.size(); ++i)
            if (sounds[i].id == service().getProject().id + ":" + soundId && sounds[i].choice >= 0)
                return (int) i;
        return -1;
    }

    // The row dragged as the window's container drags it onto the lane's row.
    void dragOntoLane (int row, int lane)
    {
        auto& deck = ed().patternSection().sequencerPanelComponent().laneDeck();
        const auto at = test::dropPoint (deck, lane);
        ASSERT_TRUE (at.has_value());
        const juce::DragAndDropTarget::SourceDetails details (ed().librarySection().soundBrowserShare().dragDescription (row),
                                                              &ed().librarySection().soundBrowserPage(), *at);
        ed().dragOperationStarted (details);
        ASSERT_TRUE (deck.isInterestedInDragSource (details));
        deck.itemDragMove (details);
        deck.itemDropped (details);
        ed().dragOperationEnded (details);
    }
};
} // namespace

TEST_F (BuiltKitPublish, ASoundWithItsPrintPendingIsPublishedBeforeItGoesOnALane)
{
    ASSERT_TRUE (rig.loadFirstKit());
    ed().workbenchSection().startBuiltKit();
    ASSERT_TRUE (ed().workbenchSection().isInWorkbench()) << ed().chromeSection().caption().getText();
    auto& page = ed().workbenchSection().kitBuilderPage();
    const auto kick = test::writeHit (rig.root.root().getChildFile ("drops/kick.wav"), 70.0f);
    const auto column = page.columnBounds (1).getCentre();
    page.filesDropped ({ kick.getFullPathName() }, column.x, 300);
    ASSERT_TRUE (tickUntil ([&] { return service().getProject().countIn ("kicks") == 1; }));
    const auto soundId = service().getProject().soundsIn ("kicks").front()->id;
    const auto kitId = service().getProject().id;
    ASSERT_TRUE (tickUntil ([&] { return libraryKit() != nullptr && ! service().isPrinting(); }));
    const int row = browserRow (soundId);
    ASSERT_GE (row, 0) << "the browser lists the kit's sound";

    // The sound is reshaped and the kit renamed; nothing has printed or reached the library yet.
    service().edit ("NORMALIZE", [&] (kit::KitProject& p) {
        p.findSound (soundId)->lane.norm[0] = true;
        p.name = "Late Name";
    }, { soundId }, false);
    ASSERT_TRUE (service().isPrinting());
    const auto printed = service().soundFile (*service().getProject().findSound (soundId));
    ASSERT_NE (libraryKit()->name, service().currentUserKit().name);

    dragOntoLane (row, 1);
    EXPECT_FALSE (service().isPrinting()) << "the placing waited for the print";
    EXPECT_TRUE (printed.existsAsFile()) << printed.getFullPathName();
    ASSERT_NE (libraryKit(), nullptr);
    EXPECT_EQ (libraryKit()->name, service().currentUserKit().name) << "the kit went to the library";
    const auto& samples = libraryKit()->samples;
    EXPECT_TRUE (std::any_of (samples.begin(), samples.end(), [&] (const UserSample& s) { return s.id == soundId; }));
    const auto& lane = fieldsOf (rig.p()).pattern.lanes[1];
    EXPECT_EQ (lane.sample.packId, kitId) << ed().chromeSection().caption().getText();
    EXPECT_EQ (lane.sample.sampleId, soundId);
    EXPECT_FALSE (lane.sample.isExternal);
    EXPECT_TRUE (test::heardAlone (rig, 1));
    EXPECT_TRUE (ed().libraryDesk().libraryShelf().recent.contains (kitId + ":" + soundId)) << "noted as a recent sound";

    // Everything printed and published: a second placing leaves the library's kit as it is.
    service().edit ("RENAME KIT", [] (kit::KitProject& p) { p.name = "Later Name"; }, {}, false);
    const auto nameBefore = libraryKit()->name;
    dragOntoLane (browserRow (soundId), 2);
    EXPECT_EQ (fieldsOf (rig.p()).pattern.lanes[2].sample.sampleId, soundId) << ed().chromeSection().caption().getText();
    EXPECT_EQ (libraryKit()->name, nameBefore) << "published again";
}
