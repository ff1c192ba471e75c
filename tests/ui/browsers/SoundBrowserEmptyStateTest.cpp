// The sound browser's empty body says why it is empty, each case in its own words, with the
// kit grid or the kind columns drawn empty where the Part's look asks for them.
#include <gtest/gtest.h>

#include "SoundBrowserPageFixture.h"
#include "ui/browsers/SoundBrowserEmptyState.h"

using namespace dusker;
using Model = SoundBrowserModel;
using Look = soundbrowser::EmptyState::Look;

// Each row brings a fresh model into one empty state, then checks both the look and the exact
// wording.
TEST (SoundBrowserEmptyState, eachEmptyBodySaysWhy)
{
    juce::ScopedJuceInitialiser_GUI gui;
    struct Case
    {
        const char* name;
        std::function<void (Model&)> state;
        bool fileDragOver;
        Look look;
        juce::String text;
    };
    // The escapes are the two UTF-8 bytes of the middle dot, and fromUTF8 is needed to read them
    // as one character.
    const auto dot = juce::String::fromUTF8 (" \xc2\xb7 ");
    // Several rows differ in a single input, which shows what decides the answer. The drag flag
    // alone turns the own kits' grid into a line. Library 0 reads "NOTHING HERE YET" with no sync
    // message, but reports the connection once a message is set.
    const Case cases[] = {
        { "own kits", [] (Model& m) { m.showLibrary (2); }, false, Look::kitGrid, "DROP YOUR SOUNDS HERE" + dot + "A FOLDER, OR A FEW" },
        { "own kits under a drag", [] (Model& m) { m.showLibrary (2); }, true, Look::line, "NOTHING HERE YET" },
        { "starred kits", [] (Model& m) { m.showLibrary (3); }, false, Look::kitGrid, "STAR A KIT AND IT WAITS HERE" },
        { "library out of reach", [] (Model& m) {
              Model::SyncStatus s;
              s.message = "CANNOT REACH THE LIBRARY";
              m.setSyncStatus (s);
              m.showLibrary (0);
          }, false, Look::kitGrid, "CAN'T REACH THE LIBRARY" + dot + "CHECK YOUR CONNECTION" },
        { "explore out of reach", [] (Model& m) {
              Model::SyncStatus s;
              s.message = "CANNOT REACH THE LIBRARY";
              m.setSyncStatus (s);
              m.openShelf (Model::exploreShelf);
          }, false, Look::kitGrid, "CAN'T REACH THE LIBRARY" + dot + "CHECK YOUR CONNECTION" },
        { "no starred sounds", [] (Model& m) { m.openShelf (Model::collectionsShelf); }, false, Look::kindColumns,
          "STAR A SOUND AND IT WAITS HERE" },
        { "an empty collection", [] (Model& m) {
              // The collection has to exist before it can be opened. Its name comes back in
              // capitals: "Dusty" gives "SAVE A SOUND TO DUSTY".
              m.setCollections ({ { "c1", "Dusty", {} } }, {});
              m.openCollection ("c1");
          }, false, Look::kindColumns, "SAVE A SOUND TO DUSTY" },
        { "nothing found", [] (Model& m) { m.setSearchText ("zzz"); }, false, Look::line, "NOTHING BY THAT NAME" },
        { "nothing used yet", [] (Model& m) { m.openShelf (Model::recentShelf); }, false, Look::line, "THE SOUNDS YOU USE LAND HERE" },
        { "all kits, none here", [] (Model& m) { m.showLibrary (0); }, false, Look::line, "NOTHING HERE YET" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A new model per row keeps a search text, sync message or open shelf from reaching the
        // next one.
        Model model;
        c.state (model);
        const auto empty = soundbrowser::emptyState (model, c.fileDragOver);
        EXPECT_EQ (empty.look, c.look);
        EXPECT_EQ (empty.text, c.text);
    }
}

TEST (SoundBrowserEmptyState, aBodyWithResultsSaysNothing)
{
    juce::ScopedJuceInitialiser_GUI gui;
    test::SoundBrowserPageFixture f;
    f.model.showLibrary (0);
    // This is the same library view as the table's last row, so the check that cards exist comes
    // first: it shows that the results, not the shelf, make the look none.
    ASSERT_FALSE (f.model.kitCards.empty());
    EXPECT_EQ (soundbrowser::emptyState (f.model, false).look, Look::none);
}
