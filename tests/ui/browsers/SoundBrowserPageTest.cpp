// The sound browser page: its click map, clicks on cards and chips, the download disc, the
// cached layer and scrolling, driven by synthetic mouse events.
#include <gtest/gtest.h>

#include "SoundBrowserPageFixture.h"
#include "../UiTestSupport.h"
#include "ui/browsers/KitCardPaint.h"

using namespace dusker;
using Region = SoundBrowserModel::Region;

namespace
{
// Each test declares one before its fixture, so JUCE is up before the page is built and shuts down
// only after the page is gone.
struct Gui
{
    juce::ScopedJuceInitialiser_GUI gui;
};
} // namespace

TEST (SoundBrowserPage, clickMap)
{
    Gui gui;
    test::SoundBrowserPageFixture f;
    // The table relies on all seven cards being listed and on two chips, so a different setup
    // stops here rather than failing row by row.
    ASSERT_EQ (f.model.kitCards.size(), 7u);
    ASSERT_EQ (f.model.filterChipLabels.size(), 2);
    const auto cover = [&] (const char* name) { return f.page.cardOnPage (f.cardOf (name)); };
    struct Case { const char* name; juce::Point<int> at; Region region; int index; };
    const auto own = cover ("Own Kit"), remote = cover ("Remote"), lanes = cover ("Lanes Kit");
    // The button spots lie 12 px below a cover's top and the action strip 20 px above its bottom.
    // Where a control doesn't apply, the same spot falls through to the card: Remote has no star
    // because it isn't on the device, and Lanes Kit has no strip because the lanes already hold
    // it. The index is the position among the cards or chips, and -1 when nothing is hit.
    const Case cases[] = {
        { "card middle", own.getCentre(), SoundBrowserModel::kitCard, f.cardOf ("Own Kit") },
        { "card caption", { own.getCentreX(), own.getBottom() + 10 }, SoundBrowserModel::kitCard, f.cardOf ("Own Kit") },
        { "menu button", { own.getRight() - 30, own.getY() + 12 }, SoundBrowserModel::cardMenu, f.cardOf ("Own Kit") },
        { "star button", { own.getX() + 12, own.getY() + 12 }, SoundBrowserModel::cardStar, f.cardOf ("Own Kit") },
        { "use kit strip", { own.getCentreX(), own.getBottom() - 20 }, SoundBrowserModel::cardAction, f.cardOf ("Own Kit") },
        { "no star off the device", { remote.getX() + 12, remote.getY() + 12 }, SoundBrowserModel::kitCard, f.cardOf ("Remote") },
        { "download strip", { remote.getCentreX(), remote.getBottom() - 20 }, SoundBrowserModel::cardAction, f.cardOf ("Remote") },
        { "no use kit on the lanes", { lanes.getCentreX(), lanes.getBottom() - 20 }, SoundBrowserModel::kitCard, f.cardOf ("Lanes Kit") },
        { "first chip", f.page.chipBounds (0).getCentre(), SoundBrowserModel::filterChip, 0 },
        { "second chip", f.page.chipBounds (1).getCentre(), SoundBrowserModel::filterChip, 1 },
        { "head", { 100, 20 }, SoundBrowserModel::none, -1 },
        { "left of the grid", { 100, 300 }, SoundBrowserModel::none, -1 },
        { "outside", { -5, 300 }, SoundBrowserModel::none, -1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto hit = f.page.regionAt (c.at);
        EXPECT_EQ (hit.region, c.region);
        EXPECT_EQ (hit.index, c.index);
    }
}

TEST (SoundBrowserPage, clickingAKitOpensItAndBackClosesIt)
{
    Gui gui;
    test::SoundBrowserPageFixture f;
    const auto own = f.page.cardOnPage (f.cardOf ("Own Kit"));
    test::clickAt (f.page, { own.getCentreX(), own.getCentreY() });
    EXPECT_EQ (f.model.openKitKey, "own-kit:k");
    // An open kit swaps the body: the cards are emptied and the cells filled with its sounds.
    // Anything that reads kitCards, such as cardOf, finds no card until the kit is closed.
    EXPECT_TRUE (f.model.kitCards.empty());
    EXPECT_EQ (f.model.soundCells.size(), 8u) << "one chip per sound in the category columns";
    EXPECT_EQ (f.model.headTitle, "OWN KIT");

    // A sound chip auditions its sound; a drag past the threshold starts the drag of that sound.
    int auditioned = -1, dragged = -1;
    f.page.onAudition = [&] (int s) { auditioned = s; };
    f.page.onDragSound = [&] (int s, const juce::Image&, juce::Point<int>) { dragged = s; };
    // soundOnPage takes the position of a cell, while the callbacks receive that cell's index into
    // model.sounds, which is why the checks go through soundCells[2].index.
    const auto chip = f.page.soundOnPage (2);
    EXPECT_EQ (f.page.regionAt (chip.getCentre()).region, SoundBrowserModel::soundCell);
    test::clickAt (f.page, { chip.getCentreX(), chip.getCentreY() });
    EXPECT_EQ (auditioned, f.model.soundCells[2].index);
    // Builds an event dx pixels to the right of the press, with the mouse-down position held at
    // the chip's centre, so the page sees a drag distance of exactly dx.
    const auto at = [&] (int dx) {
        const auto now = juce::Time::getCurrentTime();
        const auto down = chip.getCentre().toFloat();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), down + juce::Point<float> ((float) dx, 0.0f),
                                 juce::ModifierKeys::leftButtonModifier, 1.0f, 0, 0, 0, 0, &f.page, &f.page, now, down, now, 1, false);
    };
    f.page.mouseDown (at (0));
    f.page.mouseDrag (at (3));
    EXPECT_EQ (dragged, -1) << "3 px is still a click";
    f.page.mouseDrag (at (8));
    EXPECT_EQ (dragged, f.model.soundCells[2].index);
    // The release ends this press, so the click on the back button starts a new one.
    f.page.mouseUp (at (8));

    test::clickAt (f.page, f.page.backButton().getCentre());
    EXPECT_TRUE (f.model.openKitKey.isEmpty());
    EXPECT_EQ (f.model.kitCards.size(), 7u);
}

TEST (SoundBrowserPage, chipOpensItsMenuAndTheChoiceReorders)
{
    Gui gui;
    test::SoundBrowserPageFixture f;
    juce::StringArray shown;
    int selected = -1;
    std::function<void (int)> choose;
    // The stub only keeps what it was given. The choice is made later through the stored callback,
    // after the click has returned, as with a real menu.
    f.model.onShowMenu = [&] (const juce::StringArray& items, int sel, juce::Rectangle<int>, std::function<void (int)> cb) {
        shown = items;
        selected = sel;
        choose = cb;
    };
    const auto chip = f.page.chipBounds (1).getCentre();
    test::clickAt (f.page, { chip.x, chip.y });
    EXPECT_EQ (shown.joinIntoString (","), "RECENTLY USED,RECENTLY ADDED,A TO Z");
    EXPECT_EQ (selected, 0);
    ASSERT_TRUE (choose != nullptr);
    // Choices count from 0, so 2 is "A TO Z". Failed then leads the seven names, ahead of
    // Identifying and Installing.
    choose (2);
    EXPECT_EQ (f.model.filterChipLabels[1], "A TO Z");
    EXPECT_EQ (f.model.kits[(size_t) f.model.kitCards[0].index].name, "Failed");
}

TEST (SoundBrowserPage, downloadStartsTheDiscAndTheClockOpensIt)
{
    Gui gui;
    test::SoundBrowserPageFixture f;
    // The page reads this variable instead of the real time, and the test calls timerCallback
    // itself, so the animation runs the same on any machine. It is set before the click, so the
    // disc starts on this clock too.
    double t = 1000.0;
    f.page.now = [&] { return t; };
    juce::String asked;
    f.page.onDownload = [&] (const juce::String& pack) { asked = pack; };
    const auto remote = f.page.cardOnPage (f.cardOf ("Remote"));
    test::clickAt (f.page, { remote.getCentreX(), remote.getBottom() - 20 });
    // The download is asked for by pack id, but the disc is tied to the kit's key.
    EXPECT_EQ (asked, "remote");
    EXPECT_EQ (f.page.disc().kitKey, "remote:k");
    ASSERT_TRUE (f.page.cardClock().isRunning());
    // Sixty ticks of 16 ms make 960 ms, by which time the disc has settled at its small opening of
    // about 0.22.
    for (int i = 0; i < 60; ++i)
    {
        t += 16.0;
        f.page.cardClock().timerCallback();
    }
    EXPECT_NEAR (f.page.disc().open, 0.22f, 0.01f) << "no progress yet: the disc opens a little";
    // The download reports progress and then installs: the disc opens further and closes.
    f.model.setKitProgress ("remote", 1.0f, 40 * 1024 * 1024);
    for (int i = 0; i < 60; ++i)
    {
        t += 16.0;
        f.page.cardClock().timerCallback();
    }
    EXPECT_GT (f.page.disc().open, 0.8f);
    auto kits = f.model.kits;
    // Index 4 is Remote, the fifth kit the fixture adds. Marking it as on the device and putting
    // progress back to -1 is how an install shows up in the model.
    kits[4].availability = 0;
    kits[4].progress = -1.0f;
    auto sounds = f.model.sounds;
    f.model.setLibrary (std::move (kits), std::move (sounds));
    // The loop ends as soon as the clock stops and gives up after 40 ticks, or 640 ms, so a disc
    // that never closed would fail the checks below instead of hanging the test.
    for (int i = 0; i < 40 && f.page.cardClock().isRunning(); ++i)
    {
        t += 16.0;
        f.page.cardClock().timerCallback();
    }
    EXPECT_TRUE (f.page.disc().kitKey.isEmpty());
    EXPECT_FALSE (f.page.cardClock().isRunning()) << "the clock stops once the disc has closed";
}

TEST (SoundBrowserPage, cachedLayerAndScrolling)
{
    Gui gui;
    test::SoundBrowserPageFixture f (193); // 200 kits
    ASSERT_EQ (f.model.kitCards.size(), 200u);
    (void) test::snapshot (f.page);
    // Read after a first snapshot, so the layer is already cached and later paints count from
    // there.
    const int first = f.page.layerPaints();
    const auto own = f.page.cardOnPage (f.cardOf ("Own Kit"));
    f.page.mouseMove (test::mouseAt (f.page, own.getCentreX(), own.getCentreY()));
    // The snapshot makes the page paint while the card is hovered. Without it the count below
    // could not rise, and the check would show nothing.
    const auto hovered = test::snapshot (f.page);
    EXPECT_EQ (f.page.layerPaints(), first) << "hovering a card draws it over the cached layer";
    EXPECT_EQ (f.page.hovered().region, SoundBrowserModel::kitCard);

    f.page.mouseWheelMove (test::mouseAt (f.page, 500, 400), test::wheel (-1.0f));
    // One notch of the wheel moves the list by 240 px.
    EXPECT_EQ (f.model.listScroll, 240);
    (void) test::snapshot (f.page);
    EXPECT_EQ (f.page.layerPaints(), first + 1);
    // A hundred more notches ask for up to 24000 px, so the end of the list has to stop them.
    for (int i = 0; i < 100; ++i)
        f.page.mouseWheelMove (test::mouseAt (f.page, 500, 400), test::wheel (-1.0f));
    // With a listTop of 100, a contentHeight of 5000 and a view ending at 650, for example, the
    // limit would be 4450.
    EXPECT_EQ (f.model.listScroll, f.model.listTop + f.model.contentHeight - f.page.listViewBottom())
        << "clamped where the last row clears the bottom row";
    f.page.mouseWheelMove (test::mouseAt (f.page, 500, 400), test::wheel (100.0f));
    EXPECT_EQ (f.model.listScroll, 0);
}

TEST (SoundBrowserPage, cardStatesPaint)
{
    Gui gui;
    test::SoundBrowserPageFixture f;
    const auto image = test::snapshot (f.page);
    // The lanes kit's gold ring, the failed download's red TRY AGAIN, the new kit's gold dot.
    const auto lanes = f.page.cardOnPage (f.cardOf ("Lanes Kit"));
    // One pixel in from the left edge, on the middle row, the probe lands on the ring rather than
    // on the cover.
    EXPECT_TRUE (test::near (image.getPixelAt (lanes.getX() + 1, lanes.getCentreY()), juce::Colour (0xffd2a951), 40));
    const auto failed = f.page.cardOnPage (f.cardOf ("Failed"));
    // Only a clear lead of red over green is asked for, not an exact colour.
    const auto again = image.getPixelAt (failed.getX() + 20, failed.getBottom() - 23);
    EXPECT_GT (again.getRed(), again.getGreen() + 60) << again.toDisplayString (true);
    const auto own = f.page.cardOnPage (f.cardOf ("Own Kit"));
    EXPECT_TRUE (test::near (image.getPixelAt (own.getRight() - 3, own.getY() + 3), juce::Colour (0xffd2a951), 30));
    // The identification bar: paper for the 75 % done, dark for the rest.
    const auto ident = f.page.cardOnPage (f.cardOf ("Identifying"));
    // The fixture has 5 of 20 sounds pending, so 15 are done, or 75 %. On a card 200 px wide the
    // bar would change at 150, and the probes at 100 and 180 fall on either side.
    const auto done = image.getPixelAt (ident.getX() + ident.getWidth() / 2, ident.getBottom() - 2);
    const auto rest = image.getPixelAt (ident.getX() + ident.getWidth() * 9 / 10, ident.getBottom() - 2);
    EXPECT_GT (done.getBrightness(), rest.getBrightness() + 0.2f);
}

TEST (SoundBrowserPage, hoverHelpSaysWhatTheClickDoes)
{
    Gui gui;
    test::SoundBrowserPageFixture f;
    juce::String help;
    f.page.onHoverHelp = [&] (const juce::String& t) { help = t; };
    // dy counts from the cover's bottom edge: -20 lands on the action strip, -80 on the cover
    // above it. Own Kit appears with both, so its two texts depend on the height alone.
    struct Case { const char* kit; int dy; const char* text; };
    const Case cases[] = {
        { "Own Kit", -20, "LOAD KIT" },
        { "Remote", -20, "DOWNLOAD KIT" },
        { "Failed", -20, "TRY THE DOWNLOAD AGAIN" },
        { "Own Kit", -80, "OPEN KIT" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.kit) + " " + c.text);
        const auto cover = f.page.cardOnPage (f.cardOf (c.kit));
        f.page.mouseMove (test::mouseAt (f.page, cover.getCentreX(), cover.getBottom() + c.dy));
        EXPECT_EQ (help, c.text);
        // Leaving the page has to send an empty text, which also stops one row's help from being
        // carried into the next.
        f.page.mouseExit (test::mouseAt (f.page, 0, 0));
        EXPECT_EQ (help, "");
    }
}

// The right button opens menus instead of acting: a kit card's menu over the card, the sound
// menu of a placeable sound over its cell; a sound with no choice (not on this device) opens none.
TEST (SoundBrowserPage, theRightButtonOpensTheKitAndSoundMenus)
{
    Gui gui;
    test::SoundBrowserPageFixture f;
    juce::String kitMenu;
    juce::Rectangle<int> anchor;
    int soundMenu = -1, auditioned = -1;
    f.page.onKitMenu = [&] (const juce::String& key, juce::Rectangle<int> at) { kitMenu = key; anchor = at; };
    f.page.onSoundMenu = [&] (int choice, juce::Rectangle<int> at) { soundMenu = choice; anchor = at; };
    f.page.onAudition = [&] (int s) { auditioned = s; };
    const auto right = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);

    // Each spot is worked out from the card's rectangle by a lambda that captures nothing, so a
    // plain function pointer can hold it.
    struct Case
    {
        const char* name;
        juce::Point<int> (*at) (const juce::Rectangle<int>&);
    };
    const Case cardSpots[] = {
        { "card middle", [] (const juce::Rectangle<int>& r) { return r.getCentre(); } },
        { "menu button", [] (const juce::Rectangle<int>& r) { return juce::Point<int> (r.getRight() - 30, r.getY() + 12); } },
        { "star button", [] (const juce::Rectangle<int>& r) { return juce::Point<int> (r.getX() + 12, r.getY() + 12); } },
        { "action strip", [] (const juce::Rectangle<int>& r) { return juce::Point<int> (r.getCentreX(), r.getBottom() - 20); } },
    };
    const auto own = f.page.cardOnPage (f.cardOf ("Own Kit"));
    for (const auto& c : cardSpots)
    {
        SCOPED_TRACE (c.name);
        // Cleared on each round, so a key left by the previous spot can't satisfy the check.
        kitMenu.clear();
        const auto p = c.at (own);
        f.page.mouseMove (test::mouseAt (f.page, p.x, p.y)); // the card's buttons show while it is hovered
        // Only the press is sent: the menu opens on the way down, unlike a left click, which acts
        // on the release.
        f.page.mouseDown (test::mouseAt (f.page, p.x, p.y, right));
        EXPECT_EQ (kitMenu, "own-kit:k");
        // The anchor is the whole cover, even when the press lands on one of its small buttons.
        EXPECT_EQ (anchor, own);
        EXPECT_TRUE (f.model.openKitKey.isEmpty()) << "the card does not open";
        // Own Kit is the only starred kit, so a press that toggled the star would leave this list
        // empty.
        EXPECT_FALSE (f.model.starredKits.isEmpty());
    }

    test::clickAt (f.page, { own.getCentreX(), own.getCentreY() });
    ASSERT_EQ (f.model.openKitKey, "own-kit:k");
    const auto chip = f.page.soundOnPage (1);
    f.page.mouseDown (test::mouseAt (f.page, chip.getCentreX(), chip.getCentreY(), right));
    // The callback gets the sound's choice, not its index in model.sounds. The two are separate
    // fields, and a choice of -1 is what suppresses the menu further down.
    EXPECT_EQ (soundMenu, f.model.sounds[(size_t) f.model.soundCells[1].index].choice);
    EXPECT_EQ (anchor, chip);
    EXPECT_EQ (auditioned, -1) << "the right button does not audition";

    // Reset first, because the check below takes -1 to mean that no menu was opened.
    soundMenu = -1;
    f.model.sounds[(size_t) f.model.soundCells[1].index].choice = -1;
    f.page.mouseDown (test::mouseAt (f.page, chip.getCentreX(), chip.getCentreY(), right));
    EXPECT_EQ (soundMenu, -1);
}

// A press on a sound that moves 5 px and is released plays it; 6 px starts a drag and the release
// then does nothing; a release over another card than the pressed one does nothing.
TEST (SoundBrowserPage, dragThresholdAndReleaseOverTheSameRegion)
{
    Gui gui;
    test::SoundBrowserPageFixture f;
    // Opens the kit directly through the model, so no mouse press comes before the cases.
    f.model.openKit ("own-kit:k", -1, true);
    const auto chip = f.page.soundOnPage (2).getCentre();
    struct Case { const char* name; int dx; bool plays, drags; };
    // 5 and 6 px sit on either side of the threshold, so moving it by a single pixel either way
    // fails a row.
    const Case cases[] = { { "still", 0, true, false }, { "5 px", 5, true, false }, { "6 px", 6, false, true }, { "12 px", 12, false, true } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        int played = 0, dragged = 0;
        f.page.onAudition = [&] (int) { ++played; };
        f.page.onDragSound = [&] (int, const juce::Image&, juce::Point<int>) { ++dragged; };
        const auto now = juce::Time::getCurrentTime();
        // The press position stays at the chip's centre for all three events, and only the current
        // position moves by dx.
        const auto event = [&] (int dx) {
            return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), (chip + juce::Point<int> (dx, 0)).toFloat(),
                                     juce::ModifierKeys::leftButtonModifier, 1.0f, 0, 0, 0, 0, &f.page, &f.page, now,
                                     chip.toFloat(), now, 1, false);
        };
        f.page.mouseDown (event (0));
        f.page.mouseDrag (event (c.dx));
        f.page.mouseUp (event (c.dx));
        // Counting the calls, rather than noting that one came, also catches a sound played twice
        // or a drag that plays on release.
        EXPECT_EQ (played, c.plays ? 1 : 0);
        EXPECT_EQ (dragged, c.drags ? 1 : 0);
    }

    f.model.closeKit();
    const auto own = f.page.cardOnPage (f.cardOf ("Own Kit")).getCentre();
    const auto remote = f.page.cardOnPage (f.cardOf ("Remote")).getCentre();
    // The press arms Own Kit and the release lands on Remote. Neither may open, because both ends
    // must hit the same card.
    f.page.mouseDown (test::mouseAt (f.page, own.x, own.y));
    f.page.mouseUp (test::mouseAt (f.page, remote.x, remote.y));
    EXPECT_TRUE (f.model.openKitKey.isEmpty()) << "released over another card";
}

// A sideways notched wheel over an open kit of more than seven columns moves them one column, the
// page clock glides them there and the cells move with them; the last column stops the turns.
TEST (SoundBrowserPage, sidewaysWheelPagesTheKindColumns)
{
    Gui gui;
    test::SoundBrowserPageFixture f;
    // The fixture's eight kinds and these four give the open kit more columns than the seven that
    // fit, and without that there would be nothing to page.
    f.addFourKinds();
    f.model.openKit ("own-kit:k", -1, true);
    const auto columns = f.model.kindShelves.size();
    ASSERT_GT (columns, 7u);
    const int firstX = f.model.soundCells[0].bounds.getX();
    // The vertical part is zero, so any movement of the list further down could only come from the
    // sideways turn.
    juce::MouseWheelDetails w = test::wheel (0.0f);
    w.deltaX = -0.3f;
    const auto at = test::mouseAt (f.page, 600, f.model.listTop + 10);
    f.page.mouseWheelMove (at, w);
    // A notch sets only the target, one column of 121 px away. The position follows as stepColumns
    // is called.
    EXPECT_EQ (f.model.columnScrollTarget, 121.0f);
    EXPECT_EQ (f.model.columnScroll, 0.0f) << "the columns glide on the clock";
    // Stands in for the page clock: forty steps of 10 are ample for the glide to land exactly on
    // its target.
    for (int i = 0; i < 40; ++i)
        f.page.stepColumns (10.0f);
    EXPECT_EQ (f.model.columnScroll, 121.0f);
    EXPECT_EQ (f.model.soundCells[0].bounds.getX(), firstX - 121);
    EXPECT_EQ (f.model.listScroll, 0) << "a sideways turn never scrolls the list";
    // Together with the first turn these ask for seven columns. The target stops where the last
    // seven are in view: twelve columns would give (12 - 7) * 121 = 605, not 847.
    for (int i = 0; i < 6; ++i)
        f.page.mouseWheelMove (at, w);
    EXPECT_EQ (f.model.columnScrollTarget, 121.0f * (float) (columns - 7)) << "the last column stops the turns";
    w.deltaX = 0.3f;
    // Six turns back are enough to return from that far end, and the target stops at 0 instead of
    // going negative.
    for (int i = 0; i < 6; ++i)
        f.page.mouseWheelMove (at, w);
    EXPECT_EQ (f.model.columnScrollTarget, 0.0f);
    // A trackpad moves them with the finger.
    w.deltaX = -0.1f;
    // A smooth wheel moves the columns directly by its delta, here 51.2 px for 0.1, rather than by
    // whole columns.
    w.isSmooth = true;
    // Lets the glide back to 0 finish first, so that the 51.2 is measured from the start.
    for (int i = 0; i < 40; ++i)
        f.page.stepColumns (10.0f);
    f.page.mouseWheelMove (at, w);
    EXPECT_NEAR (f.model.columnScroll, 51.2f, 0.01f);
    // Target and position have to agree after a finger move, or the clock would go on to glide the
    // columns away from where the finger left them.
    EXPECT_EQ (f.model.columnScrollTarget, f.model.columnScroll);
}
