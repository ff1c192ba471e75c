// Kits dropped on the window away from the library: a ".pack" file or a folder of sounds let go
// over the pattern page is found by the window's drop route (the deepest component under the
// point that takes it, as the window's peer looks for it) and imported into the library, which
// opens on the new kit.
#include <gtest/gtest.h>
#include "EditorRig.h"
#include "MessageLoop.h"
#include "TempFolder.h"
#include "../../browsers/OneKitPack.h"
#include "../takes/CardKitRig.h"
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
// What the window's peer does with a drop: the innermost component under the point that is
// interested takes it, at its own coordinates.
bool dropOnWindow (DuskerEditor& ed, const juce::StringArray& files, juce::Point<int> at)
{
    for (auto* c = ed.getComponentAt (at); c != nullptr; c = c->getParentComponent())
        if (auto* target = dynamic_cast<juce::FileDragAndDropTarget*> (c); target != nullptr && target->isInterestedInFileDrag (files))
        {
            const auto local = c->getLocalPoint (&ed, at);
            target->fileDragEnter (files, local.x, local.y);
            target->filesDropped (files, local.x, local.y);
            return true;
        }
    return false;
}

struct DropRig : test::EditorRig
{
    DropRig()
    {
        ed().setBounds (0, 0, 1100, 668);
        // Shown, as in its window: the drop route looks only at visible components.
        ed().setVisible (true);
        tick();
    }
    // The middle of the lanes on the pattern page, the library closed.
    juce::Point<int> onLanes()
    {
        auto& deck = ed().patternSection().sequencerPanelComponent().laneDeck();
        return ed().getLocalPoint (&deck, deck.getLocalBounds().getCentre());
    }
};
} // namespace

TEST (WindowDrops, APackDroppedOnThePatternPageIsImportedAndItsKitOpens)
{
    testsupport::TempFolder drops;
    const auto pack = test::writeOneKitPack (drops.path().getChildFile ("Night Crates.pack"), "drop.night", "Night Pack", "Night Crates");
    DropRig rig;
    auto& ed = rig.ed();
    ASSERT_EQ (ed.pageNow(), editor::Page::pattern);
    ASSERT_NE (ed.panelModeNow(), editor::Panel::soundBrowser);
    ASSERT_TRUE (dropOnWindow (ed, { pack.getFullPathName() }, rig.onLanes())) << "the window takes a .pack";
    EXPECT_NE (fieldsOf (rig.p()).library.findPackFile ("drop.night"), nullptr) << "the pack is in the library";
    EXPECT_EQ (ed.chromeSection().caption().getText(), "NIGHT CRATES IS IN YOUR LIBRARY");
    EXPECT_EQ (ed.panelModeNow(), editor::Panel::soundBrowser) << "the library opens";
    EXPECT_EQ (ed.libraryDesk().browser().openKitKey, "drop.night:main") << "on the one kit the pack brought";
}

TEST (WindowDrops, AFolderDroppedOnThePatternPageBecomesAKitThatOpens)
{
    testsupport::TempFolder drops;
    const auto folder = drops.path().getChildFile ("Basement");
    for (const char* name : { "Kick.wav", "Snare.wav" })
        ASSERT_TRUE (test::writeWav (folder.getChildFile (name)));
    DropRig rig;
    auto& ed = rig.ed();
    ASSERT_TRUE (dropOnWindow (ed, { folder.getFullPathName() }, rig.onLanes())) << "the window takes a folder";
    EXPECT_EQ (ed.panelModeNow(), editor::Panel::soundBrowser) << "the library opens to show the import";
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] {
        rig.tick();
        return ! rig.p().getKitImport().isBusy() && ed.chromeSection().caption().getText().contains ("ADDED");
    }, 120000)) << ed.chromeSection().caption().getText();
    EXPECT_EQ (ed.chromeSection().caption().getText(), "BASEMENT ADDED");
    ASSERT_EQ (fieldsOf (rig.p()).library.getUserKits().size(), 1u);
    const auto* open = ed.libraryDesk().browser().findKit (ed.libraryDesk().browser().openKitKey);
    ASSERT_NE (open, nullptr) << "a batch of one kit opens it";
    EXPECT_EQ (open->name, "Basement");
}

TEST (WindowDrops, OtherFilesAreStillRefusedByTheWindow)
{
    testsupport::TempFolder drops;
    const auto text = drops.path().getChildFile ("notes.txt");
    ASSERT_TRUE (text.replaceWithText ("not a kit"));
    DropRig rig;
    EXPECT_FALSE (rig.ed().isInterestedInFileDrag ({ text.getFullPathName() }));
    EXPECT_FALSE (rig.ed().isInterestedInFileDrag ({ "relative/folder" })) << "only absolute paths are looked at";
}
