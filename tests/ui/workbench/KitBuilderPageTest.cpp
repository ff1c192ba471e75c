// The workbench page on a real kit builder in a temporary folder, driven by synthetic mouse,
// wheel and key events: hints, the two-step removal, refreshes, scrolling and the name field.
#include "../UiTestSupport.h"
#include "TempFolder.h"
#include "WorkbenchAudio.h"
#include "processor/BuiltSoundRender.h"
#include "ui/workbench/KitBuilderPage.h"
#include <gtest/gtest.h>

using namespace dusker;

namespace
{
// The spaces are part of the separator, so hints are built by plain joining. The bytes go through
// CharPointer_UTF8 because a juce::String made from a bare char literal expects ASCII.
juce::String dash() { return juce::String (juce::CharPointer_UTF8 (" \xe2\x80\x94 ")); }
juce::String dot() { return juce::String (juce::CharPointer_UTF8 (" \xc2\xb7 ")); }

// Stands in for the editor around one page. The page's callbacks only append to string lists, so a
// test reads what the page asked for while the project stays as it was: a sound reported as
// removed or moved is still in its column afterwards.
struct Page : ::testing::Test
{
    Page()
    {
        kit::KitBuilderSetup setup;
        setup.render = kit::renderBuiltSound;
        // Service and page read the same clock member, which a test moves by hand. Limits of 380
        // ms or 3 s are therefore crossed exactly and without waiting.
        setup.clock = [this] { return clock; };
        setup.startTimer = false;
        service = std::make_unique<kit::KitBuilderService> (temp.path().getChildFile ("Built Kits"), KitBuilderHooks {}, std::move (setup));
        service->startNew ({});
        page.service = service.get();
        // The literal points in the tests, such as { 400, 300 } in the kicks column or { 1060, 385
        // } on the rail, depend on this size. A change here moves the regions away from them.
        page.setBounds (0, 44, 1100, 422);
        page.nowMs = [this] { return clock; };
        page.onHint = [this] (const juce::String& t) { hints.add (t); };
        page.onRemoveSound = [this] (const juce::String& id) { removed.add (id); };
        page.onSelectSound = [this] (const juce::String& id) { selected.add (id); };
        page.onCreateSound = [this] (const juce::String& column, const juce::String& name) {
            created.add (column + "/" + name);
        };
        // Forced, since this first fill must happen whatever the service's change counter says.
        page.refresh (true);
    }

    // A sound named so, blank or holding a real file.
    juce::String addSound (const juce::String& column, const juce::String& name, bool audible)
    {
        // The two ways differ in what the sound holds. A dropped file makes it audible, while
        // makeSound leaves it blank, placed at the index countIn gives, which is the end of the
        // column. The file is named after the sound, so audible sounds of one test need different
        // names.
        juce::String id;
        if (audible)
            id = service->dropFiles ({ test::writeHit (temp.path().getChildFile (name + ".wav")).getFullPathName() }, column, {}, 0)[0];
        else
            service->edit ("NEW", [&] (kit::KitProject& p) { id = p.makeSound (column, p.countIn (column))->id; }, {}, false);
        // Both ways end in this rename, so the sound carries exactly the name asked for, whatever
        // the drop or makeSound gave it.
        service->edit ("RENAME", [&] (kit::KitProject& p) { p.findSound (id)->name = name; }, {}, false);
        // An unforced refresh is enough here because the change went through the service, which
        // moves its counter.
        page.refresh (false);
        return id;
    }
    void move (juce::Point<int> p) { page.mouseMove (test::mouseAt (page, p.x, p.y)); }
    void click (juce::Point<int> p, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        // No mouseMove comes first. The page acts on the button it knows to be hovered, so a test
        // that means to press a tile's button must call move() before click().
        page.mouseDown (test::mouseAt (page, p.x, p.y, mods));
        page.mouseUp (test::mouseAt (page, p.x, p.y, mods));
    }
    // The marker keeps "no hint was given" apart from a hint with empty text.
    juce::String lastHint() const { return hints.isEmpty() ? juce::String ("<none>") : hints[hints.size() - 1]; }

    // The order of these members matters. JUCE is initialised before the page, a component, is
    // built, and destruction runs backwards: the page goes before the service it points to, the
    // service before its temporary folder, and JUCE last.
    juce::ScopedJuceInitialiser_GUI gui;
    testsupport::TempFolder temp;
    juce::uint32 clock = 1000;
    std::unique_ptr<kit::KitBuilderService> service;
    KitBuilderPage page;
    juce::StringArray hints, removed, selected, created;
};
} // namespace

TEST_F (Page, ColumnsFollowTheProjectAndRefreshOnlyWhenItChanged)
{
    // Held by reference, so the checks below see the columns as each addSound's refresh leaves
    // them.
    const auto& cols = page.getColumns();
    ASSERT_EQ (cols.size(), 10u) << "RECORDINGS and the nine categories";
    EXPECT_TRUE (cols[0].isRecordings);
    EXPECT_EQ (cols[1].name, "KICKS");
    EXPECT_EQ (cols[1].kind, "KICK");
    EXPECT_EQ (page.getExportableCount(), 0);
    addSound ("kicks", "Boom", true);
    addSound ("kicks", "Later", false);
    addSound (kit::takesId, "Take", true);
    EXPECT_EQ (cols[1].sounds.size(), 2u);
    EXPECT_EQ (cols[1].audibleCount, 1);
    EXPECT_EQ (page.getExportableCount(), 1) << "takes are not exported";
    EXPECT_FALSE (page.rail().track.isEmpty()) << "nine categories need the rail";

    // The service changes behind the page: nothing until its counter moved.
    const auto before = page.getColumns()[1].sounds.size();
    // Changing the project directly, not through edit(), leaves the counter where it was. The
    // unforced refresh then does nothing, and only the forced one shows the third kick.
    service->getProject().makeSound ("kicks", 0);
    page.refresh (false);
    EXPECT_EQ (page.getColumns()[1].sounds.size(), before);
    page.refresh (true);
    EXPECT_EQ (page.getColumns()[1].sounds.size(), before + 1);
}

TEST_F (Page, HintsNameTheRegionUnderThePointerOnce)
{
    const auto boom = addSound ("kicks", "Boom", true);
    const auto blank = addSound ("kicks", "Later", false);
    const auto take = addSound (kit::takesId, "Take", true);
    const auto boomTile = page.tileBounds (boom);
    const auto blankTile = page.tileBounds (blank);
    const auto takeTile = page.tileBounds (take);
    struct Case
    {
        const char* name;
        juce::Point<int> at;
        int code;
        juce::String hint;
    };
    // Code and hint are both checked because one code can cover several hints: 6 is a tile, and
    // the audible, blank and take tiles each say something else. At x 280 the pointer is in
    // RECORDINGS, at x 400 in KICKS. The shift of 30 pixels left of a tile's centre keeps clear of
    // the more and x buttons at its right end, which answer with 7 and 8.
    const Case cases[] {
        { "export", page.exportButton().getCentre(), 1, "THE KIT AS ONE FILE" },
        { "new category", page.newCategoryButton().getCentre(), 10, "A NEW COLUMN OF ITS OWN SOUNDS" },
        { "recordings head", { 280, 60 }, 4, "RECORDINGS TO CHOP" + dash() + "DRAG THEIR CHOPS INTO THE COLUMNS" },
        { "category head", { 400, 60 }, 4, "DOUBLE-CLICK TO RENAME" + dot() + "RIGHT-CLICK FOR MORE" },
        { "record slot", { 280, 90 }, 5, "RECORD ANYTHING" + dash() + "CHOP IT AFTER" },
        { "new-sound slot", { 400, 90 }, 5, "NAME A NEW KICK, THEN RECORD INTO IT" },
        { "audible tile", boomTile.getCentre().translated (-30, 0), 6,
          "CLICK TO HEAR IT" + dot() + "DOUBLE-CLICK TO RENAME" + dot() + "DRAG TO ANOTHER COLUMN" },
        { "blank tile", blankTile.getCentre().translated (-30, 0), 6, "NOTHING IN IT YET" + dash() + "RECORD OR DROP A FILE ON THE BAND" },
        { "take tile", takeTile.getCentre().translated (-30, 0), 6, "CLICK TO CHOP IT BELOW" + dot() + "DOUBLE-CLICK TO RENAME" },
        { "x of an audible tile", { boomTile.getRight() - 14, boomTile.getY() + 13 }, 8, "REMOVE THIS SOUND" },
        { "x of a blank tile", { blankTile.getRight() - 14, blankTile.getY() + 13 }, 8,
          "REMOVE THIS SOUND" + dash() + "CTRL+Z BRINGS IT BACK" },
        { "more button", { boomTile.getRight() - 37, boomTile.getY() + 13 }, 7, "RENAME, MOVE, DUPLICATE, REMOVE" },
        { "empty column space", { 400, 300 }, 9, "CLICK TO NAME A NEW KICK" + dot() + "DROP FILES TO ADD THEM AS THEY ARE" },
        { "empty recordings space", { 280, 300 }, 9, "DROP A RECORDING HERE TO CHOP IT" },
        { "rail thumb", { 400, 385 }, 11, "DRAG ACROSS 9 CATEGORIES" },
        { "rail after the thumb", { 1060, 385 }, 12, "SHOW LATER CATEGORIES" },
        { "nothing", { 100, 300 }, 0, "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Leaving for a far corner makes each case enter its region afresh, since a region speaks
        // only on entry. Clearing afterwards drops anything that move itself said.
        move ({ 5, 5 });
        hints.clear();
        move (c.at);
        EXPECT_EQ (page.getHoverCode(), c.code);
        // For code 0 the list must still be empty: no callback at all, not one with empty text.
        EXPECT_EQ (lastHint(), c.code == 0 ? juce::String ("<none>") : c.hint);
        const int said = hints.size();
        move (c.at.translated (1, 0));
        EXPECT_EQ (hints.size(), said) << "the same region says it once";
    }
    EXPECT_FALSE (page.hitTest (100, 300)) << "outside its regions the page lets the editor have the mouse";
    EXPECT_TRUE (page.hitTest (400, 300));
}

TEST_F (Page, RemovalAsksTwiceForAudioAndExpires)
{
    const auto boom = addSound ("kicks", "Boom", true);
    const auto blank = addSound ("kicks", "Later", false);
    const auto tile = page.tileBounds (boom);
    const juce::Point<int> cross { tile.getRight() - 14, tile.getY() + 13 };
    // About where the more button lies on an unarmed tile. The second click lands here, not on the
    // x, to show that an armed tile takes it as the confirmation.
    const juce::Point<int> pill { tile.getRight() - 40, tile.getY() + 12 };

    // Never hovered: the click selects, whatever button lies under it.
    click (cross);
    EXPECT_EQ (selected, juce::StringArray { boom });
    EXPECT_TRUE (page.armedRemovalId.isEmpty());

    move (cross);
    click (cross);
    EXPECT_EQ (page.armedRemovalId, boom);
    EXPECT_EQ (lastHint(), "CLICK AGAIN TO REMOVE BOOM");
    EXPECT_TRUE (removed.isEmpty());
    // The clock stands still during these ticks, so the three-second limit is not reached and the
    // arming must survive them.
    for (int i = 0; i < 8; ++i)
        page.tickRemoval();
    move (pill);
    click (pill);
    // The page only reports the removal. Boom stays in the project, which is why the cases below
    // can arm the same tile again.
    EXPECT_EQ (removed, juce::StringArray { boom });

    // Disarmed by time, by moving off the tile and by a click elsewhere.
    struct Case
    {
        const char* name;
        std::function<void()> disarm;
    };
    // 3001 ms is one past the limit. { 400, 300 } is still in the kicks column but off the tile,
    // and { 100, 300 } lies in no region, so a click on nothing disarms too.
    const Case cases[] {
        { "3 s later", [&] { clock += 3001; page.tickRemoval(); } },
        { "moved off", [&] { move ({ 400, 300 }); } },
        { "clicked elsewhere", [&] { click ({ 100, 300 }); } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        move (cross);
        click (cross);
        ASSERT_EQ (page.armedRemovalId, boom);
        c.disarm();
        EXPECT_TRUE (page.armedRemovalId.isEmpty());
    }

    // The Delete key's arming is not disarmed by the pointer.
    page.confirmRemoval (boom, false);
    EXPECT_EQ (lastHint(), "DELETE AGAIN TO REMOVE BOOM");
    move ({ 400, 300 });
    EXPECT_EQ (page.armedRemovalId, boom);
    page.clearHint();

    // A blank sound goes at once.
    removed.clear();
    const auto blankTile = page.tileBounds (blank);
    move ({ blankTile.getRight() - 14, blankTile.getY() + 13 });
    click ({ blankTile.getRight() - 14, blankTile.getY() + 13 });
    EXPECT_EQ (removed, juce::StringArray { blank });
}

TEST_F (Page, TheStripRestsOnWholeColumnsAndListsScrollInRows)
{
    EXPECT_EQ (page.categoryCount(), 9);
    // A notched wheel outside the lists moves the strip by one column.
    page.mouseWheelMove (test::mouseAt (page, 400, 60), test::wheel (-1.0f));
    // tick() returns true while something still glides, so the loop runs until the strip rests.
    // The cap of 200 ticks turns a glide that never ends into a failed check, not a hang.
    for (int i = 0; i < 200 && page.tick (16.0f); ++i) {}
    EXPECT_EQ (page.getScrollX(), 121);
    // Right of the thumb: six columns, coming to rest at the end.
    const auto rail = page.rail();
    click ({ (int) rail.thumb.getRight() + 5, 385 });
    for (int i = 0; i < 200 && page.tick (16.0f); ++i) {}
    // Six columns on from 121 would be 121 + 6 * 121 = 847. The strip stops at 363, which is the
    // three columns of 121 that do not fit when nine categories share a view of six.
    EXPECT_EQ (page.getScrollX(), 363);
    // Revealing the first category jumps there.
    page.revealColumn (1);
    // Read without a tick in between, so a glide to the first category would fail here.
    EXPECT_EQ (page.getScrollX(), 0);

    for (int i = 0; i < 9; ++i)
        addSound ("kicks", "K" + juce::String (i), false);
    page.mouseWheelMove (test::mouseAt (page, 400, 200), test::wheel (-1.0f));
    for (int i = 0; i < 200 && page.tick (16.0f); ++i) {}
    // One notch over a list is one row of 38 pixels, and the strip is left alone.
    EXPECT_EQ (page.listScrollOf ("kicks"), 38.0f);
    page.mouseWheelMove (test::mouseAt (page, 400, 200), test::wheel (-1.0f));
    page.mouseWheelMove (test::mouseAt (page, 400, 200), test::wheel (-1.0f));
    // Two more notches would ask for 3 * 38 = 114, but the list ends at 76.
    for (int i = 0; i < 200 && page.tick (16.0f); ++i) {}
    EXPECT_EQ (page.listScrollOf ("kicks"), 76.0f) << "nine sounds scroll two rows";

    // Going down to six categories puts the strip back at 0 and takes the rail away.
    page.setScroll (242.0f);
    service->edit ("X", [] (kit::KitProject& p) {
        p.removeCategory ("vox");
        p.removeCategory ("foley");
        p.removeCategory ("ambiance");
    }, {}, false);
    page.refresh (false);
    EXPECT_EQ (page.getScrollX(), 0);
    EXPECT_TRUE (page.rail().track.isEmpty());
}

TEST_F (Page, AnItemDraggedToAnEdgeScrollsTheStripOneColumnAtMostEvery380Ms)
{
    struct Case
    {
        const char* what;
        juce::uint32 later;
        int x, y;
        int scrollX;
    };
    // The cases share one page and one clock, so their order counts and each delay adds to the
    // last. From 1000 the first move scrolls to 121; at 1380 exactly 380 ms have passed and
    // nothing happens; at 1381 the strip goes on to 242. The right edge begins at x 1042, as 1041
    // does nothing, and at 363 further moves change nothing.
    const Case cases[] {
        { "the right edge scrolls one column", 0, 1050, 200, 121 },
        { "380 ms later is too soon", 380, 1050, 200, 121 },
        { "a moment more, one more column", 1, 1042, 200, 242 },
        { "inside the strip nothing", 400, 1041, 200, 242 },
        { "the last column and no further", 400, 1063, 200, 363 },
        { "", 400, 1063, 200, 363 },
        { "the left edge scrolls back", 400, 366, 200, 242 },
        { "left of the strip nothing", 400, 342, 200, 242 },
        { "below the columns nothing", 400, 1050, 414, 242 },
        { "above them nothing", 400, 366, 9, 242 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        clock += c.later;
        page.itemDragMove ({ "tolva-kitchop:1:0", &page, { c.x, c.y } });
        // These ticks only advance the glide. The clock does not move with them, so they do not
        // use up the 380 ms.
        for (int i = 0; i < 200 && page.tick (16.0f); ++i) {}
        EXPECT_EQ (page.getScrollX(), c.scrollX);
    }
}

TEST_F (Page, NamingANewSoundTakesTheSuggestionOrTheTypedNameAndSaysWhenTaken)
{
    addSound ("kicks", "Boom", true);
    struct Case
    {
        const char* name;
        juce::String typed;
        std::function<void()> end;
        juce::String created;
    };
    // An expected value of "kicks/" stands for the suggested name, which is known only once the
    // field is open; the loop completes it. An empty one means that no sound may be asked for.
    const Case cases[] {
        { "Return on nothing takes the suggestion", "", [&] { page.textEditorReturnKeyPressed (page.nameEditor()); }, "kicks/" },
        { "Escape makes nothing", "Snap", [&] { page.textEditorEscapeKeyPressed (page.nameEditor()); }, "" },
        { "a click elsewhere with nothing typed makes nothing", "", [&] { click ({ 100, 300 }); }, "" },
        { "a click elsewhere keeps what was typed", "Thud", [&] { click ({ 100, 300 }); }, "kicks/Thud" },
        { "Return on typed text", "Knock", [&] { page.textEditorReturnKeyPressed (page.nameEditor()); }, "kicks/Knock" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        created.clear();
        click ({ 400, 300 });
        ASSERT_EQ (page.getEditMode(), KitBuilderPage::editNew);
        const auto suggestion = page.getSuggestedName();
        EXPECT_EQ (lastHint(), "ENTER MAKES " + suggestion.toUpperCase() + dot() + "TAB EDITS IT");
        // The false argument keeps the field from telling its listeners, so the page learns of the
        // text only when the edit ends.
        page.nameEditor().setText (c.typed, false);
        c.end();
        EXPECT_EQ (page.getEditMode(), KitBuilderPage::editNone);
        const juce::String expected = juce::String (c.created) == "kicks/" ? "kicks/" + suggestion : c.created;
        // Joining the whole list also catches a name reported twice, for instance by Return and
        // again by the closing field.
        EXPECT_EQ (created.joinIntoString (","), expected);
    }

    // A taken name is named for what it becomes.
    click ({ 400, 300 });
    page.nameEditor().setText ("Boom", false);
    // Called by hand because setText was told not to notify; without it the hint about the taken
    // name would not appear.
    page.textEditorTextChanged (page.nameEditor());
    EXPECT_EQ (lastHint(), "TAKEN" + dot() + "ENTER MAKES " + page.resolvedName().toUpperCase());
    EXPECT_NE (page.resolvedName(), "Boom");
    // Tab fills in the suggestion only while nothing is typed.
    page.nameEditor().setText ({}, false);
    EXPECT_TRUE (page.nameEditor().keyPressed (juce::KeyPress (juce::KeyPress::tabKey)));
    EXPECT_EQ (page.nameEditor().getText(), page.getSuggestedName());
    // Closes the open field, so that the mode checks below start from editNone.
    page.cancelEdit (false);

    // Column names are reported in upper case; RECORDINGS is not renamed.
    juce::StringArray renamed;
    page.onRenameColumn = [&] (const juce::String& id, const juce::String& name) { renamed.add (id + "/" + name); };
    page.mouseDoubleClick (test::mouseAt (page, 280, 60));
    EXPECT_EQ (page.getEditMode(), KitBuilderPage::editNone);
    page.mouseDoubleClick (test::mouseAt (page, 400, 60));
    ASSERT_EQ (page.getEditMode(), KitBuilderPage::editColumn);
    page.nameEditor().setText ("big kicks", false);
    page.textEditorReturnKeyPressed (page.nameEditor());
    EXPECT_EQ (renamed, juce::StringArray { "kicks/BIG KICKS" });
}

TEST_F (Page, TilesDragBetweenColumnsAndRecordingsStayInside)
{
    const auto boom = addSound ("kicks", "Boom", true);
    const auto take = addSound (kit::takesId, "Take", true);
    juce::StringArray moves;
    // Only notes the move. Boom therefore stays under its old tile, and the later drags can start
    // from the same point.
    page.onMoveSound = [&] (const juce::String& id, const juce::String& column, int index) {
        moves.add (id + ">" + column + "@" + juce::String (index));
    };
    int outs = 0;
    page.onDragSoundOut = [&] (const juce::String&, const juce::Image& image, juce::Point<int>, juce::Rectangle<int>) {
        ++outs;
        // The drag picture is the tile, 117 - 6 = 111 pixels wide, drawn at twice its size: 222.
        EXPECT_EQ (image.getWidth(), (117 - 6) * 2);
    };
    const auto from = page.tileBounds (boom).getCentre().translated (-30, 0);
    // Five pixels only select it.
    page.mouseDown (test::mouseAt (page, from.x, from.y));
    page.mouseDrag (test::mouseAt (page, from.x + 5, from.y));
    page.mouseUp (test::mouseAt (page, from.x + 5, from.y));
    EXPECT_TRUE (moves.isEmpty());
    // Six over another column move it there.
    const auto snares = page.columnBounds (2).getCentre();
    page.mouseDown (test::mouseAt (page, from.x, from.y));
    // This first drag only crosses the six-pixel threshold that turns a press into a drag; the
    // next one carries the tile to the other column.
    page.mouseDrag (test::mouseAt (page, from.x + 6, from.y));
    page.mouseDrag (test::mouseAt (page, snares.x, 120));
    page.mouseUp (test::mouseAt (page, snares.x, 120));
    EXPECT_EQ (moves, juce::StringArray { boom + ">snares@0" });
    // Below the columns a sound leaves the page; a take says why it may not, once.
    page.mouseDown (test::mouseAt (page, from.x, from.y));
    // The sound is handed over during the drag, as soon as it is below the columns. No mouseUp is
    // sent, and the checks expect the callback and outgoingDragId already at this point.
    page.mouseDrag (test::mouseAt (page, from.x, 400));
    EXPECT_EQ (outs, 1);
    EXPECT_EQ (page.outgoingDragId, boom);
    hints.clear();
    const auto takeAt = page.tileBounds (take).getCentre().translated (-30, 0);
    page.mouseDown (test::mouseAt (page, takeAt.x, takeAt.y));
    page.mouseDrag (test::mouseAt (page, takeAt.x, 400));
    // A second move below the columns, to show that the refusal is said once per drag and not on
    // each move.
    page.mouseDrag (test::mouseAt (page, takeAt.x, 410));
    page.mouseUp (test::mouseAt (page, takeAt.x, 410));
    EXPECT_EQ (outs, 1);
    EXPECT_EQ (hints.joinIntoString ("|"), "CHOP A TAKE BEFORE THE BEAT");
}
