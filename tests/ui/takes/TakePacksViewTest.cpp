// The take packs view: its grid and page geometry, hover texts and presses, and in the real
// editor a received pack shown, opened, heard through the receiving processor's audio callback
// and kept as a take.
#include "../UiTestSupport.h"
#include "PlainKitLoop.h"
#include "SentTakePack.h"
#include "MessageLoop.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;
using namespace dusker::testsupport;

namespace
{
// Checks the take packs view twice over: alone, with rows handed to it and callbacks collected in
// lists, and inside two real editors that pass a pack from one to the other. In the second part a
// sender builds a zip, which is copied out before the sender is destroyed, and a receiver gets it
// as a dropped file. From there the test follows one pack through opening, playing, keeping and
// removal, each step relying on the state left by the one before. Work that finishes later is
// awaited by running the message loop with a time limit.
void press (juce::Component& c, juce::Point<int> at, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
{
    c.mouseDown (test::mouseAt (c, at.x, at.y, mods));
    c.mouseUp (test::mouseAt (c, at.x, at.y, mods));
}

// Fills in a count of two takes but loads none, as for a pack that has been listed and not yet
// opened.
PackRow row (const juce::String& id, const juce::String& name)
{
    PackRow r;
    r.id = id;
    r.name = name;
    r.takeCount = 2;
    return r;
}

// Calls the audio callback directly on the test's thread and returns the loudest sample of the
// first channel. Playback advances by blocks x 480 samples, so a call also moves the sound along;
// ten blocks are 4800 samples.
float peakOfBlocks (DuskerProcessor& p, int blocks)
{
    float peak = 0.0f;
    juce::AudioBuffer<float> buffer (p.getTotalNumOutputChannels(), 480);
    for (int b = 0; b < blocks; ++b)
    {
        // Emptied before each block, so that sound left from the previous one cannot count as new
        // output.
        buffer.clear();
        juce::MidiBuffer midi;
        p.processBlock (buffer, midi);
        peak = juce::jmax (peak, buffer.getMagnitude (0, 0, 480));
    }
    return peak;
}
} // namespace

TEST (TakePacksView, GridAndPageGeometryFollowTheWidth)
{
    struct Case
    {
        int width, gridColumns, tileWidth, pageColumns;
    };
    // The tile widths fit 10 px held back and gaps of 12: at 600, (600 - 10 - 3 x 12) / 4 is
    // 138.5, cut to 138. At width 1 the columns and the tile still stay at 1, never 0.
    const Case cases[] = { { 1, 1, 1, 1 }, { 160, 1, 150, 1 }, { 320, 2, 149, 2 }, { 600, 4, 138, 5 }, { 770, 5, 142, 7 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.width);
        TakePacksView view;
        view.setSize (c.width, 400);
        EXPECT_EQ (view.gridColumns(), c.gridColumns);
        EXPECT_EQ (view.tileWidth(), c.tileWidth);
        EXPECT_EQ (view.pageColumns(), c.pageColumns);
        // Indexes start at 0, so the column count is the index of the first item in the second
        // row. At width 600 tile 4 starts at y = 48 + 138 + 40 = 226.
        EXPECT_EQ (view.tileArt (c.gridColumns), juce::Rectangle<int> (0, 48 + c.tileWidth + 40, c.tileWidth, c.tileWidth));
        EXPECT_EQ (view.discBox (c.pageColumns), juce::Rectangle<int> (136, 52 + 84, 54, 54));
    }
}

TEST (TakePacksView, HintsPressesSortingAndTheWayBack)
{
    TakePacksView view;
    view.setSize (600, 400);
    juce::StringArray opened, menus, hints;
    view.onOpenPack = [&] (const juce::String& id) { opened.add (id); };
    view.onPackMenu = [&] (const juce::String& id, juce::Rectangle<int>) { menus.add (id); };
    view.onHint = [&] (const juce::String& t) { hints.add (t); };

    // No packs: the placeholder row, and presses do nothing.
    press (view, view.tileArt (0).getCentre());
    press (view, view.sortChip (true).getCentre());
    EXPECT_TRUE (opened.isEmpty());
    EXPECT_FALSE (view.sortByName);
    const auto empty = test::snapshot (view);
    EXPECT_GT (test::paintedPixels (empty), 0);

    view.setPacks ({ row ("p1", "zebra"), row ("p2", "Alpha"), row ("p3", "mango") });
    EXPECT_EQ (view.shownRows()[0].id, "p1");
    // By name the order is Alpha, mango, zebra; switching back has to restore the order in which
    // the rows were handed in.
    press (view, view.sortChip (true).getCentre());
    EXPECT_EQ (view.shownRows()[0].name, "Alpha");
    EXPECT_EQ (view.shownRows()[2].name, "zebra");
    press (view, view.sortChip (false).getCentre());
    EXPECT_EQ (view.shownRows()[0].id, "p1");

    struct Case
    {
        juce::Point<int> at;
        juce::String hint;
    };
    // The rows are back in their given order here, so tile 1 is Alpha. The last point lies above
    // the tiles, which start at y 48, and must clear the hint left by the case before it.
    const Case cases[] = { { view.tileArt (1).getCentre(), "OPEN ALPHA" },
                           { view.optionsButton (2).getCentre(), "PACK OPTIONS" },
                           { { 5, 20 }, "" } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.hint);
        view.mouseMove (test::mouseAt (view, c.at.x, c.at.y));
        EXPECT_EQ (view.hintText, c.hint);
    }

    // A right press anywhere on a tile asks for its menu; a plain press opens it.
    press (view, view.tileArt (2).getCentre(), juce::ModifierKeys::rightButtonModifier);
    EXPECT_EQ (menus, juce::StringArray ("p3"));
    press (view, view.tileArt (0).getCentre());
    // The list holds p1 alone, which also proves that the right press before it opened nothing.
    EXPECT_EQ (opened, juce::StringArray ("p1"));
    EXPECT_EQ (view.openPackId, "p1");
    EXPECT_TRUE (view.keepButton().isEmpty()); // nothing selected: no KEEP

    PackTakeTile tile;
    tile.name = "Beat";
    // A count above zero gives the take a missing button, whose place beside the keep button is
    // checked below.
    tile.missing = 2;
    view.showPackTakes ("p1", { tile, tile });
    view.selectedTake = 1;
    EXPECT_FALSE (view.keepButton().isEmpty());
    EXPECT_LT (view.missingButton().getRight(), view.keepButton().getX());
    view.mouseMove (test::mouseAt (view, view.discBox (0).getCentre().x, view.discBox (0).getCentre().y));
    EXPECT_EQ (view.hintText, "HEAR BEAT");
    // Take 1 is the selected one, so while playing its disc offers to stop instead of to play.
    view.playing = true;
    view.mouseMove (test::mouseAt (view, view.discBox (1).getCentre().x, view.discBox (1).getCentre().y));
    EXPECT_EQ (view.hintText, "STOP");

    // A refresh that keeps the pack keeps its loaded takes; one without it goes back to the grid.
    view.setPacks ({ row ("p1", "zebra"), row ("p2", "Alpha") });
    EXPECT_EQ (view.openPackId, "p1");
    ASSERT_NE (view.selectedTakeTile(), nullptr);
    EXPECT_EQ (view.selectedTakeTile()->name, "Beat");
    press (view, view.backZone().getCentre());
    EXPECT_EQ (view.openPackId, "");
    EXPECT_EQ (hints[hints.size() - 1], "");
    view.openPack ("p2");
    // The open pack p2 is gone from the new rows, so neither its id nor a selection may remain; -1
    // means no take is selected.
    view.setPacks ({ row ("p1", "zebra") });
    EXPECT_EQ (view.openPackId, "");
    EXPECT_EQ (view.selectedTake, -1);
}

TEST (TakePacksView, AReceivedPackOpensPlaysThroughTheProcessorAndIsKept)
{
    // Declared outside the sender's scope, since the zip is all that passes from one editor to the
    // other.
    juce::TemporaryFile received ("received.zip");
    {
        test::EditorRig sender;
        test::buildSentTakePack (sender);
        // A fatal failure inside the helper returns from the helper alone, so the test has to ask
        // for it and stop here.
        if (HasFatalFailure())
            return;
        auto& card = sender.ed().takesSection().takePackCard();
        // A cover larger than the view keeps: the receiver shows it at 512 px.
        juce::Image picture (juce::Image::RGB, 600, 600, true);
        picture.clear (picture.getBounds(), juce::Colours::orange);
        const auto coverFile = sender.root.root().getChildFile ("cover.png");
        {
            juce::FileOutputStream out (coverFile);
            ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (picture, out));
        }
        ASSERT_TRUE (card.setCover (coverFile));
        sender.ed().takesSection().requestPackBuild();
        ASSERT_EQ (card.state, TakePackCard::building);
        // Waiting for either outcome lets a failed build end the wait at once, and the next check
        // then prints its message instead of a plain timeout.
        ASSERT_TRUE (runMessageLoopUntil ([&] { return card.state == TakePackCard::built || card.state == TakePackCard::failed; },
                                          20000));
        ASSERT_EQ (card.state, TakePackCard::built) << card.message;
        // Copied while the sender still exists, because the built file comes from its processor's
        // builder.
        ASSERT_TRUE (fieldsOf (sender.p()).takePackBuilder.result().copyFileTo (received.getFile()));
    }

    test::EditorRig receiver;
    auto& ed = receiver.ed();
    auto& view = ed.takesSection().takePacksView();
    // A known size gives the tiles and discs real places for the presses below.
    view.setSize (600, 400);
    ed.takesSection().refreshTakePacks (true);
    EXPECT_TRUE (view.shownRows().empty());
    ed.filesDropped ({ received.getFile().getFullPathName() }, 500, 300);
    // The drop returns before the pack is on the shelf; the row appears once the message loop has
    // run. The caption is printed on failure because it may tell the reason.
    ASSERT_TRUE (runMessageLoopUntil ([&] { return ! view.shownRows().empty(); }, 20000)) << ed.chromeSection().caption().getText();
    const auto& shown = view.shownRows().front();
    EXPECT_FALSE (shown.opened);
    EXPECT_EQ (shown.takeCount, 1);
    EXPECT_GT (test::hitCount (shown.firstTake), 0);
    ASSERT_TRUE (shown.cover.isValid());
    EXPECT_EQ (shown.cover.getWidth(), 512);
    const auto middle = shown.cover.getPixelAt (256, 256); // the pack may carry it as a JPEG
    EXPECT_NEAR (middle.getRed(), 255, 8);
    EXPECT_NEAR (middle.getGreen(), 165, 8);
    EXPECT_NEAR (middle.getBlue(), 0, 8);

    press (view, view.tileArt (0).getCentre());
    // Looked up on the processor's shelf, to show that opening is recorded there and not just in
    // the view.
    const auto* pack = fieldsOf (receiver.p()).takePackShelf.find (view.openPackId);
    ASSERT_NE (pack, nullptr);
    EXPECT_TRUE (pack->opened);
    ASSERT_EQ (view.shownRows().front().takes.size(), 1u);
    const auto& tile = view.shownRows().front().takes.front();
    EXPECT_TRUE (tile.hasAudio);
    EXPECT_EQ (tile.missing, 0);
    // Kept as a number, so the comparison after keeping the take does not depend on a reference
    // into the view's rows.
    const int packHits = test::hitCount (tile.pattern);
    EXPECT_GT (packHits, 0);

    // Pressing the take plays its recorded audio through the receiver's audio callback.
    press (view, view.discBox (0).getCentre());
    EXPECT_EQ (view.selectedTake, 0);
    EXPECT_TRUE (view.playing);
    // Each check pulls ten more blocks, with the message loop running in between, so the sound may
    // start some time after the press.
    EXPECT_TRUE (runMessageLoopUntil ([&] { return peakOfBlocks (receiver.p(), 10) > 0.001f; }, 10000));
    EXPECT_TRUE (view.playing) << ed.chromeSection().caption().getText();
    // Pressing it again stops it; the selection stays.
    press (view, view.discBox (0).getCentre());
    EXPECT_FALSE (view.playing);
    EXPECT_EQ (view.selectedTake, 0);
    // The first ten blocks are thrown away to let any tail of the stopped sound run out; the
    // silence is measured on the twenty after them.
    peakOfBlocks (receiver.p(), 10);
    EXPECT_LT (peakOfBlocks (receiver.p(), 20), 1.0e-4f);

    const auto before = fieldsOf (receiver.p()).takes.size();
    press (view, view.keepButton().getCentre());
    ASSERT_EQ (fieldsOf (receiver.p()).takes.size(), before + 1);
    EXPECT_EQ (test::hitCount (fieldsOf (receiver.p()).takes.back().pattern), packHits);
    // The number is the take's place in the list counted from 1: with no takes before, the caption
    // ends in TAKE 1.
    EXPECT_TRUE (ed.chromeSection().caption().getText().endsWith (" IS NOW TAKE " + juce::String ((int) before + 1))) << ed.chromeSection().caption().getText();

    // It has every sound it needs: the caption says so and no menu opens.
    ed.takesSection().showPackMissing (view.openPackId, 0, { 10, 10, 20, 20 });
    EXPECT_EQ (ed.chromeSection().caption().getText(), "IT HAS EVERYTHING IT NEEDS");
    EXPECT_FALSE (ed.inkMenu().isVisible());

    // Removing the open pack from its menu takes it off the shelf and the view back to the grid.
    const auto id = view.openPackId;
    press (view, view.backZone().getCentre());
    press (view, view.tileArt (0).getCentre(), juce::ModifierKeys::rightButtonModifier);
    ASSERT_TRUE (ed.inkMenu().isVisible());
    // Copied out of the menu, so the row's action can still be called after the menu is dismissed.
    const auto rows = ed.inkMenu().getLevels().front().items;
    ASSERT_EQ (rows.size(), 2u);
    EXPECT_EQ (rows[0].text, "Show in File Manager");
    EXPECT_EQ (rows[1].text, "Remove pack...");
    EXPECT_TRUE (rows[1].separatorBefore);
    // The menu was asked for from the grid; opening the pack again makes this the removal of a
    // pack that is on show.
    view.openPack (id);
    ed.inkMenu().dismiss(); // as a press on the row does before it acts
    rows[1].action();
    // The row's action does not remove the pack yet. It brings up a second menu by way of the
    // message loop, and the first row there confirms.
    ASSERT_TRUE (runMessageLoopUntil ([&] { return ed.inkMenu().isVisible(); }, 5000));
    const auto confirm = ed.inkMenu().getLevels().front().items;
    ASSERT_FALSE (confirm.empty());
    EXPECT_TRUE (confirm[0].text.startsWith ("Remove "));
    confirm[0].action();
    EXPECT_EQ (fieldsOf (receiver.p()).takePackShelf.find (id), nullptr);
    EXPECT_TRUE (view.shownRows().empty());
    EXPECT_EQ (view.openPackId, "");
}
