// A sound renamed in place on the real editor's workbench (double-click on its tile, typing,
// Return), and the column menu's PLAYS AS and COLOUR rows clicked through the real menu: each
// change is one step of the kit and shows on the page and on the column's sounds.
#include "../editor/MenuAndField.h"
#include "WorkbenchAudio.h"
#include "WorkbenchRig.h"
#include "core/RoleTables.h"

using namespace dusker;

namespace
{
// Both tests work on the column "kicks" of a freshly started kit. GoogleTest builds a new fixture
// for each test, so no sound, name or undo step carries over from one to the other.
struct Column : test::WorkbenchRig
{
    Column()
    {
        rig.ed().workbenchSection().startBuiltKit();
        rig.tick();
    }
    InkMenu& menu() { return rig.ed().inkMenu(); }
    juce::String drop (const juce::String& column, const juce::String& name)
    {
        // The file name becomes the sound's name: a drop of "Boom" writes Boom.wav, and the rename
        // test then finds "Boom" in the field.
        const auto file = test::writeHit (rig.root.root().getChildFile ("drops").getChildFile (name + ".wav"));
        const auto ids = service().dropFiles ({ file.getFullPathName() }, column, {}, 0);
        // The tests ask for tile bounds and columns right after a drop, with no tick between, so
        // the page is refreshed here.
        page().refresh (true);
        // Anything but exactly one new sound gives an empty id, which the callers assert against.
        return ids.size() == 1 ? ids[0] : juce::String();
    }
    // Gives -1 for an unknown id. Callers that cast the result to size_t must therefore name a
    // column that exists, or they would index far outside the list.
    int columnIndex (const juce::String& id)
    {
        const auto& columns = page().getColumns();
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i].id == id)
                return (int) i;
        return -1;
    }
    // A right-click on the column's head, then a click on row `row` of the submenu `submenu`.
    bool chooseFromColumnMenu (const juce::String& columnId, const juce::String& submenu, int row)
    {
        // Only x comes from the column's centre. The fixed y keeps the click on the head, since
        // the centre of the bounds lies further down the column.
        const auto head = page().columnBounds (columnIndex (columnId)).getCentre().withY (60);
        page().mouseDown (test::mouseAt (page(), head.x, head.y, juce::ModifierKeys::rightButtonModifier));
        page().mouseUp (test::mouseAt (page(), head.x, head.y, juce::ModifierKeys::rightButtonModifier));
        if (! menu().isVisible())
            return false;
        const auto& top = menu().getLevels()[0].items;
        // The submenu is found by its text, so its place in the top level doesn't matter, while
        // `row` inside it is a plain index. `top` refers into the menu's own levels, so the
        // position is worked out before the submenu opens and not used afterwards.
        const auto it = std::find_if (top.begin(), top.end(), [&] (const InkMenu::Item& i) { return i.text == submenu; });
        if (it == top.end() || ! menu().openSubmenu (0, (int) (it - top.begin())))
            return false;
        // Level 0 is the column menu itself and level 1 the submenu just opened.
        const auto at = menu().rowBounds (1, row).getCentre();
        menu().mouseMove (test::mouseAt (menu(), at.x, at.y));
        menu().mouseDown (test::mouseAt (menu(), at.x, at.y));
        menu().mouseUp (test::mouseAt (menu(), at.x, at.y));
        // True means only that the menu closed on the click. What the row did is for the caller to
        // check.
        return ! menu().isVisible();
    }
};
} // namespace

TEST_F (Column, ADoubleClickOnATileRenamesTheSoundByTypingAsOneStep)
{
    const auto id = drop ("kicks", "Boom");
    ASSERT_TRUE (id.isNotEmpty());
    const auto tile = page().tileBounds (id);
    page().mouseDoubleClick (test::mouseAt (page(), tile.getX() + 30, tile.getCentreY(), juce::ModifierKeys::leftButtonModifier, 2));
    ASSERT_EQ (page().getEditMode(), KitBuilderPage::editSound);
    auto& field = page().nameEditor();
    ASSERT_TRUE (field.isVisible());
    EXPECT_EQ (field.getText(), "Boom") << "the field opens on the sound's name";

    // Counted after the drop, so that only the rename can account for the one step expected below.
    const auto steps = service().getUndoSteps().size();
    // With the old name selected, the first typed letter replaces it; otherwise "Thud" would be
    // added to "Boom".
    field.selectAll();
    // The third argument is the text character, which is what a JUCE TextEditor inserts.
    for (auto c : juce::String ("Thud"))
        field.keyPressed (juce::KeyPress (c, {}, c));
    EXPECT_EQ (field.getText(), "Thud");
    field.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    // The field hands Return on through the message loop.
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return page().getEditMode() == KitBuilderPage::editNone; }));

    const auto* sound = service().getProject().findSound (id);
    ASSERT_NE (sound, nullptr);
    EXPECT_EQ (sound->name, "Thud");
    EXPECT_EQ (sound->lane.customName, "Thud") << "the lane it plays on is named so too";
    // Four letters and a Return still add up to a single step.
    EXPECT_EQ (service().getUndoSteps().size(), steps + 1);
    EXPECT_EQ (service().getUndoSteps().back().label, "RENAME THUD");
    EXPECT_FALSE (field.isVisible());
    rig.tick();
    const auto& kicks = page().getColumns()[(size_t) columnIndex ("kicks")];
    ASSERT_EQ (kicks.sounds.size(), 1u);
    EXPECT_EQ (kicks.sounds[0]->name, "Thud") << "the tile shows the new name";

    // A name that is taken becomes a free one; Ctrl+Z takes the rename back.
    const auto other = drop ("kicks", "Knock");
    // This half calls the page's Return handler directly, so the result can be read on the next
    // line without running the message loop.
    page().startRenameSound (other);
    page().nameEditor().setText ("Thud", false);
    page().textEditorReturnKeyPressed (page().nameEditor());
    EXPECT_NE (service().getProject().findSound (other)->name, "Thud");
    EXPECT_TRUE (rig.ed().keyPressed (juce::KeyPress ('z', juce::ModifierKeys::commandModifier, 'z')));
    // Getting "Knock" back also shows that the undo stopped at the rename and left the drop in
    // place.
    EXPECT_EQ (service().getProject().findSound (other)->name, "Knock");
}

TEST_F (Column, EveryPlaysAsAndColourRowOfTheColumnMenuIsOneStepOnTheColumnAndItsSounds)
{
    const auto boom = drop ("kicks", "Boom");
    const auto thud = drop ("kicks", "Thud");
    ASSERT_TRUE (boom.isNotEmpty() && thud.isNotEmpty());
    // Returns a copy looked up anew on each call, so no reference to the column is held while the
    // kit changes.
    const auto column = [&] { return *service().getProject().findCategory ("kicks"); };

    struct Kind
    {
        const char* text;
        int kind;
    };
    // The index in this table is the row in the submenu, so the order matters: row 5 is CLOSED HAT
    // and must set kind 11. The text serves only to name the row when a check fails.
    const Kind kinds[] { { "KICK", 1 },  { "808", 2 },        { "SNARE", 3 },     { "CLAP", 7 },     { "RIM", 9 },      { "CLOSED HAT", 11 },
                         { "OPEN HAT", 13 }, { "RIDE", 14 },    { "CRASH", 16 },    { "TOM", 19 },     { "PERC", 33 },    { "SHAKER", 21 },
                         { "COWBELL", 34 }, { "FX", 44 },      { "VOX", 47 },      { "AMBIANCE", 50 } };
    for (int row = 15; row >= 0; --row) // from the last, so that every row changes something
    {
        const auto& k = kinds[row];
        SCOPED_TRACE (k.text);
        const auto steps = service().getUndoSteps().size();
        // Printing left over from the drops or the previous row must end first, or isPrinting()
        // below could be true without this choice having started anything.
        service().finishPending (4000);
        ASSERT_FALSE (service().isPrinting());
        ASSERT_TRUE (chooseFromColumnMenu ("kicks", "PLAYS AS", row));
        EXPECT_EQ (menu().isVisible(), false);
        EXPECT_EQ ((int) column().plays, k.kind);
        EXPECT_EQ (service().getUndoSteps().size(), steps + 1);
        EXPECT_EQ (service().getUndoSteps().back().label, "PLAYS AS");
        EXPECT_TRUE (service().isPrinting()) << "the column's sounds are printed again for their new role";
        for (const auto& id : { boom, thud })
            EXPECT_EQ (service().getProject().findSound (id)->lane.role, roleForKind ((SoundKind) k.kind));
    }
    // The loop ends on row 0, KICK, and the check after the undo relies on this value too.
    EXPECT_EQ ((int) column().plays, 1);

    // Listed in menu order as ARGB with full alpha; the index is again the row.
    const std::uint32_t colours[] { 0xffe2553d, 0xff3fb6a4, 0xff5a9bc7, 0xffe0aa3c, 0xff8fa347, 0xff9d7854, 0xffc46a92,
                                    0xffc797fd, 0xffe08a4a, 0xff6bb589, 0xff81d3fd, 0xffd94673, 0xffe2d284 };
    for (int row = 12; row >= 0; --row)
    {
        SCOPED_TRACE (row);
        const auto steps = service().getUndoSteps().size();
        ASSERT_TRUE (chooseFromColumnMenu ("kicks", "COLOUR", row));
        EXPECT_EQ (column().colour, colours[row]);
        EXPECT_EQ (service().getUndoSteps().size(), steps + 1);
        EXPECT_EQ (service().getUndoSteps().back().label, "COLOUR");
        for (const auto& id : { boom, thud })
            EXPECT_EQ (service().getProject().findSound (id)->lane.colour, colours[row]);
        EXPECT_EQ (page().getColumns()[(size_t) columnIndex ("kicks")].colour, colours[row]) << "the page paints it";
    }

    // Each choice is undone on its own.
    EXPECT_TRUE (rig.ed().keyPressed (juce::KeyPress ('z', juce::ModifierKeys::commandModifier, 'z')));
    // Row 0 was chosen last and row 1 just before it, so one undo returns to colours[1]. The PLAYS
    // AS steps lie further back and stay untouched.
    EXPECT_EQ (column().colour, colours[1]);
    EXPECT_EQ ((int) column().plays, 1);
}
