// The saved takes the editor lists are read again after the library changed under them: a take
// another instance saved shows once a kit file was dropped, a pack removed or the library moved.
#include <gtest/gtest.h>
#include "EditorRig.h"
#include "MenuAndField.h"
#include "MessageLoop.h"
#include "TempFolder.h"
#include "../../browsers/OneKitPack.h"
#include "export/SavedTakes.h"
#include "library/CataloguePack.h"

using namespace dusker;

namespace
{
// Looks only at the list the saved takes browser holds now, matching by file path and not by name,
// so a take that is on disk but not yet read gives false.
bool listed (test::EditorRig& rig, const juce::File& take)
{
    const auto& entries = rig.ed().librarySection().savedTakesBrowser().listed();
    return std::any_of (entries.begin(), entries.end(), [&] (const takes::SavedTake& t) { return t.file == take; });
}
} // namespace

TEST (SavedTakesFollowLibrary, ALibraryChangeReadsTheSavedTakesAgain)
{
    struct Case
    {
        const char* name;
        std::function<void (test::EditorRig&, const juce::File& drops)> change;
    };
    // Installs the pack that the remove and move cases start from. It captures nothing, so those
    // cases hold their own copy of it.
    const auto synced = [] (test::EditorRig& rig, const juce::File& drops) {
        catalogue::Pack entry;
        entry.packId = "sync.kept";
        EXPECT_TRUE (rig.p().installDownloadedPack (entry, test::writeOneKitPack (drops.getChildFile ("kept.download"), "sync.kept",
                                                                                 "Kept Pack", "Kept Kit")).wasOk());
    };
    const Case cases[] = {
        { "a kit file dropped", [] (test::EditorRig& rig, const juce::File& drops) {
              const auto pack = test::writeOneKitPack (drops.getChildFile ("Night.pack"), "drop.night", "Night Pack", "Night");
              rig.ed().filesDropped ({ pack.getFullPathName() }, 500, 400);
          } },
        { "a pack removed", [synced] (test::EditorRig& rig, const juce::File& drops) {
              synced (rig, drops);
              // This call only asks; the row chosen next confirms the removal.
              rig.ed().libraryDesk().menus().confirmRemovePack ("sync.kept", { 400, 300, 80, 24 });
              EXPECT_TRUE (test::chooseRow (rig.ed(), "Remove from this device"));
          } },
        { "the library moved", [synced] (test::EditorRig& rig, const juce::File& drops) {
              synced (rig, drops);
              rig.ed().libraryDesk().moveLibraryTo (drops.getChildFile ("Elsewhere"));
              // The kits are copied on their own thread; the window's tick reports the end.
              EXPECT_TRUE (testsupport::runMessageLoopUntil ([&] {
                  rig.tick();
                  // Progress below zero means no move is running. The window is ticked by hand on
                  // each pass, before the progress is read.
                  return rig.p().libraryMoveProgress() < 0.0f;
              }, 60000));
              // The move can end between the last pass's tick and its progress check, so one more
              // tick lets the window see the end.
              rig.tick();
          } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Declared before the rig and so destroyed after it: the moved library lies in this folder
        // while the rig still lives.
        testsupport::TempFolder drops;
        test::EditorRig rig;
        rig.ed().setBounds (0, 0, 1100, 668);
        rig.tick();
        juce::File written;
        // The editor supplies the take's content, but saveTake writes the file directly, as
        // another instance would.
        const auto tree = rig.p().writeTake (rig.ed().patternSection().takeRowOps().captureTake(), "Kept");
        ASSERT_TRUE (takes::saveTake (presetsFolder(), "Kept", "TAKES", tree, &written).wasOk());
        // Without this check the last one could pass with no reading again at all.
        ASSERT_FALSE (listed (rig, written)) << "saved behind the editor's back";
        c.change (rig, drops.path());
        EXPECT_TRUE (listed (rig, written)) << "listed after the change";
    }
}
