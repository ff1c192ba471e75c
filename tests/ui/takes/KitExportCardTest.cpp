// The kit export card on its own: its keys and hints in each build state, the drag of the
// finished file past 5 px, the listed categories and the status line before and after a save.
#include "../UiTestSupport.h"
#include "ui/takes/KitExportCard.h"
#include <gtest/gtest.h>

using namespace dusker;

namespace
{
// Opens the card in its constructor, so each test begins with a visible card for one kit and then
// changes the card's state directly. The callbacks capture this rig's address, so it must stay
// where it was built.
struct ExportCardRig
{
    ExportCardRig()
    {
        parent.setBounds (0, 0, 1100, 668);
        parent.addChildComponent (card);
        card.onHint = [this] (const juce::String& t) { hint = t; };
        card.onSave = [this] { ++saves; };
        card.onRetry = [this] { ++retries; };
        card.onRevealSaved = [this] { ++reveals; };
        // Returns the field as it is when the card asks, so a test can supply the file after
        // opening. Until then it is an empty File, which stands for a build with nothing to hand
        // out.
        card.kitFile = [this] { return file; };
        // Records the file and returns dragWorks, so a test can imitate a system on which dragging
        // fails.
        card.startFileDrag = [this] (const juce::File& f) { dragged = f; return dragWorks; };
        KitExportState s;
        s.name = "Night Crates";
        s.kitId = "user.built.k1";
        s.fileName = "Night Crates.tolvakit";
        s.soundCount = 12;
        card.open ({ 300, 200, 40, 24 }, s);
    }
    juce::Point<int> at (juce::Rectangle<int> local) { return local.getCentre() + card.getSlab().getPosition(); }
    void press (juce::Rectangle<int> local, int dragBy = 0)
    {
        const auto c = at (local);
        const auto down = test::mouseAt (card, c.x, c.y);
        card.mouseDown (down);
        // The drag event is derived from the press, so it keeps the point where the button went
        // down and the card measures exactly dragBy pixels. With 0 no drag event is sent at all.
        if (dragBy > 0)
            card.mouseDrag (down.withNewPosition (down.position.translated ((float) dragBy, 0.0f)));
        card.mouseUp (down);
    }
    // Returns the last hint received. If the card sent none for this move, that is the one from an
    // earlier step.
    juce::String hoverHint (juce::Rectangle<int> local)
    {
        const auto c = at (local);
        card.mouseMove (test::mouseAt (card, c.x, c.y));
        return hint;
    }

    juce::Component parent;
    KitExportCard card;
    juce::String hint;
    int saves = 0, retries = 0, reveals = 0;
    juce::File file, dragged;
    bool dragWorks = true;
};
} // namespace

TEST (KitExportCard, EachBuildStateHasItsKeysAndHints)
{
    struct Case
    {
        const char* name;
        int state;
        const char* fileHint;
        const char* dragHint;
        int saves, retries;
    };
    // The file key saves just in the ready state and the drag key retries just in the failed one;
    // other presses count nothing. The bytes \xc2\xb7 are a middle dot in UTF-8, which is why both
    // hints go through fromUTF8.
    const Case cases[] = { { "making", KitExportCard::making, "STILL MAKING IT", "STILL MAKING IT", 0, 0 },
                           { "ready", KitExportCard::ready, "SAVE THE KIT", "DRAG IT INTO A CHAT OR A FOLDER", 1, 0 },
                           { "failed", KitExportCard::failed, "STILL MAKING IT", "IT DID NOT MAKE IT \xc2\xb7 TRY AGAIN", 0, 1 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ExportCardRig rig;
        ASSERT_TRUE (rig.card.isVisible());
        EXPECT_EQ (rig.card.getSlab().getWidth(), 380);
        EXPECT_EQ (rig.card.getSlab().getHeight(), 318);
        // Set by hand, so no kit has to be built to reach a state.
        rig.card.buildState = c.state;
        EXPECT_EQ (rig.hoverHint (rig.card.fileButtonBounds()), juce::String::fromUTF8 (c.fileHint));
        EXPECT_EQ (rig.hoverHint (rig.card.dragKitBounds()), juce::String::fromUTF8 (c.dragHint));
        rig.press (rig.card.fileButtonBounds());
        rig.press (rig.card.dragKitBounds());
        EXPECT_EQ (rig.saves, c.saves);
        EXPECT_EQ (rig.retries, c.retries);
    }
    ExportCardRig rig;
    rig.card.buildState = KitExportCard::failed;
    // A specific error takes the place of the general "try again" hint.
    rig.card.errorText = "THE KIT FOLDER IS GONE";
    EXPECT_EQ (rig.hoverHint (rig.card.dragKitBounds()), "THE KIT FOLDER IS GONE");
}

TEST (KitExportCard, TheFinishedFileIsDraggedOnlyPastFivePixels)
{
    ExportCardRig rig;
    rig.card.buildState = KitExportCard::ready;
    // A press without movement drags nothing; it tells the user how the key works.
    rig.press (rig.card.dragKitBounds());
    EXPECT_EQ (rig.hint, "HOLD AND DRAG IT OUT");
    EXPECT_EQ (rig.dragged, juce::File());

    {
        // A ready state whose file has gone: the drag says so and hands out nothing.
        const auto c = rig.at (rig.card.dragKitBounds());
        const auto down = test::mouseAt (rig.card, c.x, c.y);
        rig.card.mouseDown (down);
        rig.card.mouseDrag (down.withNewPosition (down.position.translated (8.0f, 0.0f)));
        // Read before mouseUp is sent, since a plain press and release ends with a hint of its
        // own.
        EXPECT_EQ (rig.hint, "STILL MAKING IT");
        EXPECT_EQ (rig.dragged, juce::File());
        rig.card.mouseUp (down);
    }

    juce::TemporaryFile kit (".tolvakit");
    ASSERT_TRUE (kit.getFile().replaceWithText ("kit"));
    rig.file = kit.getFile();
    // 4 px stays under the threshold and 8 px passes it, so a slightly shaky click does not start
    // a drag.
    rig.press (rig.card.dragKitBounds(), 4);
    EXPECT_EQ (rig.dragged, juce::File());
    rig.press (rig.card.dragKitBounds(), 8);
    EXPECT_EQ (rig.dragged, kit.getFile());
    // The drag hands out the file in place; it must not move or delete it.
    EXPECT_TRUE (kit.getFile().existsAsFile());
    rig.dragWorks = false;
    rig.press (rig.card.dragKitBounds(), 8);
    EXPECT_EQ (rig.hint, "DRAGGING DOES NOT WORK HERE / SAVE IT INSTEAD");
}

TEST (KitExportCard, CategoriesPastFourFoldIntoOneRowAndTheStatusCountsSounds)
{
    struct Case
    {
        int categories;
        const char* listed;
    };
    // Four categories fit as they are. With five, three stay and the last row stands for the other
    // two, so "AND 1 MORE" cannot appear.
    const Case cases[] = { { 4, "KICKS,SNARES,HATS,PERC" }, { 5, "KICKS,SNARES,HATS,AND 2 MORE" }, { 0, "" } };
    const char* labels[] = { "Kicks", "Snares", "Hats", "Perc", "Fx" };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.categories);
        ExportCardRig rig;
        for (int i = 0; i < c.categories; ++i)
            rig.card.state.rows.push_back ({ labels[i], juce::Colours::red, i + 1 });
        EXPECT_EQ (rig.card.listedRows().joinIntoString (","), c.listed);
    }
    ExportCardRig rig;
    const juce::String dot = juce::String::fromUTF8 (" \xc2\xb7 ");
    // Just 1 takes the singular; 0 is written "0 SOUNDS".
    for (const auto& [count, text] : std::vector<std::pair<int, juce::String>> { { 1, "1 SOUND" }, { 0, "0 SOUNDS" }, { 12, "12 SOUNDS" } })
    {
        rig.card.state.soundCount = count;
        EXPECT_EQ (rig.card.statusText(), "Night Crates.tolvakit" + dot + text);
    }
}

TEST (KitExportCard, AfterASaveTheStatusSaysWhereAndTheKeyShowsIt)
{
    ExportCardRig rig;
    rig.card.buildState = KitExportCard::ready;
    // The desktop is recognised by its path alone: the test writes no file there.
    const auto desktop = juce::File::getSpecialLocation (juce::File::userDesktopDirectory);
    rig.card.savedFile = desktop.getChildFile ("Night Crates.tolvakit");
    EXPECT_EQ (rig.card.statusText(), "SAVED TO YOUR DESKTOP");
    // Any other place is named by its last folder, in capitals: /tmp/beats gives BEATS.
    rig.card.savedFile = juce::File ("/tmp/beats/Night Crates.tolvakit");
    EXPECT_EQ (rig.card.statusText(), "SAVED TO BEATS");
    EXPECT_EQ (rig.hoverHint (rig.card.fileButtonBounds()), "WHERE IT WENT");
    // Once a file has been saved, the same key shows it instead of saving again, so reveals rises
    // and saves stays at 0.
    rig.press (rig.card.fileButtonBounds());
    EXPECT_EQ (rig.reveals, 1);
    EXPECT_EQ (rig.saves, 0);
    rig.press (rig.card.closeBounds());
    EXPECT_FALSE (rig.card.isVisible());
}
