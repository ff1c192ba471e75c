// The kit card on its own: what its fields commit, Escape, the locked cover, the design
// stepper, the die and the swatch, the foot's heights, chips and two-press REMOVE, picture drops.
#include "../UiTestSupport.h"
#include "MessageLoop.h"
#include "ui/takes/KitCard.h"
#include <gtest/gtest.h>

using namespace dusker;
using testsupport::runMessageLoopUntil;

namespace
{
// Drives one card with synthetic mouse events and records what its callbacks report, so a test
// acts first and then reads plain fields. The callbacks capture this rig's address, so build it in
// place and don't copy or move it.
struct KitCardRig
{
    KitCardRig()
    {
        parent.setBounds (0, 0, 1100, 668);
        // addChildComponent leaves the card hidden, so a visible card later in a test proves that
        // open() showed it.
        parent.addChildComponent (card);
        card.onHint = [this] (const juce::String& t) { hint = t; };
        card.onCommit = [this] (const juce::String& n, const juce::String& a) { commits.push_back ({ n, a }); };
        card.onLookChanged = [this] (const CoverLook& l) { looks.push_back (l); };
        card.onChooseImage = [this] { ++chooses; };
        card.onRemove = [this] { ++removes; };
        card.onImageDropped = [this] (const juce::File& f) { dropped = f; };
        card.onPickColour = [this] (juce::Rectangle<int> r, float h) { swatch = r; pickedHue = h; };
    }
    // The anchor rectangle is the same in all tests. Their expected areas are relative to the
    // slab, so they don't depend on where the card places it.
    void open (const KitCardState& s, bool focusArtist = false) { card.open ({ 300, 200, 40, 24 }, s, focusArtist); }
    // Areas are given relative to the slab, but mouse events are relative to the card, so the
    // slab's position is added to the centre. previousArrow, for example, has its centre at (244 +
    // 9, 156 + 11) = (253, 167) before the slab's offset.
    juce::Point<int> at (juce::Rectangle<int> local) { return local.getCentre() + card.getSlab().getPosition(); }
    void press (juce::Rectangle<int> local)
    {
        // Worked out once, before the press, so the release lands on the same point even if
        // mouseDown closes or resizes the slab.
        const auto c = at (local);
        card.mouseDown (test::mouseAt (card, c.x, c.y));
        card.mouseUp (test::mouseAt (card, c.x, c.y));
    }
    void move (juce::Rectangle<int> local)
    {
        const auto c = at (local);
        card.mouseMove (test::mouseAt (card, c.x, c.y));
    }

    // Declared before the card so that it is destroyed after it: the card can still leave its
    // parent in its own destructor.
    juce::Component parent;
    KitCard card;
    juce::String hint;
    std::vector<std::pair<juce::String, juce::String>> commits;
    std::vector<CoverLook> looks;
    int chooses = 0, removes = 0;
    juce::File dropped;
    juce::Rectangle<int> swatch;
    // Starts at a value no test passes as a hue, so a callback that did not fire can be told
    // apart. 0 is a real hue, and -1 is what the cover specs use for a hue taken from the kit id.
    float pickedHue = -2.0f;
};

// Sets just the name, artist and id; a test changes other fields itself before opening. The artist
// "Mo" is relied on by the cover test, which expects "BY Mo".
KitCardState named (const juce::String& name, const juce::String& kitId = "user.built.k1")
{
    KitCardState s;
    s.name = name;
    s.artist = "Mo";
    s.kitId = kitId;
    return s;
}

// Fixed slab positions of controls for which these tests call no accessor, so they must follow any
// change to the card's layout. The two arrows touch: 244 + 19 = 263, where the next one begins.
const juce::Rectangle<int> previousArrow { 244, 156, 19, 22 }, nextArrow { 263, 156, 19, 22 }, dieKey { 334, 156, 22, 22 };
} // namespace

TEST (KitCard, TheFieldsCommitTrimmedAndAnEmptyNameKeepsTheOldOne)
{
    struct Case
    {
        const char* name;
        juce::String typedName, typedArtist;
        bool viaDone;
        juce::String committedName, committedArtist;
    };
    // The two fields treat empty text differently. An empty name falls back to the one the card
    // was opened with, "Dusty", while an empty artist is a valid answer and is committed as "".
    const Case cases[] = { { "cleared name, Return", "", "Mo", false, "Dusty", "Mo" },
                           { "cleared artist, DONE", "Dusty", "", true, "Dusty", "" },
                           { "typed both with spaces", "  Crates  ", " Kay ", false, "Crates", "Kay" } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A new rig for each case, so the single commit expected below belongs to this case's
        // closing.
        KitCardRig rig;
        rig.open (named ("Dusty"));
        ASSERT_TRUE (rig.card.isVisible());
        rig.card.nameEditor().setText (c.typedName);
        rig.card.artistEditor().setText (c.typedArtist);
        if (c.viaDone)
            rig.press (rig.card.doneArea());
        else
        {
            // The field answers Return and Escape through the message loop.
            rig.card.nameEditor().keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
            // Runs the queued messages until the card hides; without this the checks below could
            // run before the key was answered. The DONE path needs no wait, because its press
            // closes the card directly.
            EXPECT_TRUE (runMessageLoopUntil ([&rig] { return ! rig.card.isVisible(); }));
        }
        EXPECT_FALSE (rig.card.isVisible());
        // Closing must commit once, not a second time as the fields go away. ASSERT stops here on
        // failure because the next lines index commits[0].
        ASSERT_EQ (rig.commits.size(), 1u);
        EXPECT_EQ (rig.commits[0].first, c.committedName);
        EXPECT_EQ (rig.commits[0].second, c.committedArtist);
    }
}

TEST (KitCard, EscapeInEitherFieldClosesWithoutCommitting)
{
    for (const bool artist : { false, true })
    {
        SCOPED_TRACE (artist ? "artist" : "name");
        KitCardRig rig;
        // The flag opens the card with the artist field focused, so both ways of opening are
        // covered along with both fields.
        rig.open (named ("Dusty"), artist);
        auto& field = artist ? rig.card.artistEditor() : rig.card.nameEditor();
        field.setText ("Other");
        // Sent straight to the field, so the test doesn't depend on the window having real
        // keyboard focus.
        field.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
        EXPECT_TRUE (runMessageLoopUntil ([&rig] { return ! rig.card.isVisible(); }));
        EXPECT_FALSE (rig.card.isVisible());
        EXPECT_TRUE (rig.commits.empty());
        // The next opening commits again.
        rig.open (named ("Dusty"));
        // The same card is used again on purpose: a cancel that left a flag behind would swallow
        // this commit or add another.
        rig.press (rig.card.doneArea());
        EXPECT_EQ (rig.commits.size(), 1u);
    }
}

TEST (KitCard, ALockedCoverRefusesDropsAndOnlyDoneReacts)
{
    KitCardRig rig;
    auto s = named ("Chops", "user.chops");
    s.coverLocked = true;
    rig.open (s);
    juce::TemporaryFile png (".png");
    ASSERT_TRUE (png.getFile().replaceWithText ("x"));
    // An unlocked card accepts a .png path, as the drop test shows, so the extension is not what
    // makes it refuse here.
    EXPECT_FALSE (rig.card.isInterestedInFileDrag ({ png.getFile().getFullPathName() }));
    // Five presses on the same open card, with no reopening between them. The counters below then
    // show that no press asked for a picture or changed the look, and the visibility check that
    // none closed the card.
    for (const auto r : { juce::Rectangle<int> (16, 46, 132, 132), juce::Rectangle<int> (16, 190, 132, 26), nextArrow, dieKey,
                          KitCard::swatchArea() })
        rig.press (r);
    EXPECT_EQ (rig.chooses, 0);
    EXPECT_TRUE (rig.looks.empty());
    EXPECT_TRUE (rig.card.isVisible());
    // The lock covers the look, not the card as a whole: DONE still closes it and commits the name
    // and artist.
    rig.press (rig.card.doneArea());
    EXPECT_FALSE (rig.card.isVisible());
    EXPECT_EQ (rig.commits.size(), 1u);
}

TEST (KitCard, ThePhoneKitStepsThroughSevenDesignsFromPhoneWithoutSwatchOrDieOnPhone)
{
    KitCardRig rig;
    auto s = named ("Phone", "user.phone");
    rig.open (s);
    // The state names no design, so the kit id alone makes the card open on the phone design.
    EXPECT_EQ (rig.card.currentDesign(), covers::phoneDesign);
    // While the phone design is showing, the die must neither light up under the mouse nor answer
    // a press, and the swatch must not open the colour picker.
    rig.move (dieKey);
    EXPECT_FALSE (rig.card.hover[KitCard::die]);
    rig.press (dieKey);
    rig.press (KitCard::swatchArea());
    EXPECT_TRUE (rig.looks.empty());
    EXPECT_EQ (rig.pickedHue, -2.0f);

    juce::StringArray seen;
    for (int i = 0; i < 7; ++i)
    {
        // The name is read before the press, so the list starts with the opening design and the
        // seventh press has to wrap round to it.
        seen.add (covers::coverDesignName (rig.card.currentDesign()));
        rig.press (nextArrow);
    }
    EXPECT_EQ (seen.joinIntoString (","), "PHONE,RIDGELINE,HALFTONE,SWISS,CONTOUR,BLOCK,WAVE");
    EXPECT_EQ (rig.card.currentDesign(), covers::phoneDesign);
    // Stepping back from the first design wraps to the last one, WAVE.
    rig.press (previousArrow);
    EXPECT_EQ (covers::coverDesignName (rig.card.currentDesign()), "WAVE");
    // Seven steps forward and one back make eight changes; the refused die and swatch presses at
    // the start added none.
    EXPECT_EQ (rig.looks.size(), 8u);
}

TEST (KitCard, TheDieDealsAgainTheSwatchPicksAndAnUnchangedLookFiresNothing)
{
    KitCardRig rig;
    auto s = named ("Dusty");
    s.design = "swiss";
    s.hue = 0.25f;
    s.roll = 3;
    rig.open (s);
    // The die keeps the design and raises the roll by one, here from 3 to 4.
    rig.press (dieKey);
    ASSERT_EQ (rig.looks.size(), 1u);
    EXPECT_EQ (rig.looks[0].design, "swiss");
    EXPECT_EQ (rig.looks[0].variant, 4);
    // This hue differs by 0.00005, which the card treats as no change. The roll has to be 4, as
    // the die left it, or the look would count as new and fire.
    rig.card.setLook ({ "swiss", 0.25f + 5.0e-5f, 4 });
    EXPECT_EQ (rig.looks.size(), 1u);
    rig.press (KitCard::swatchArea());
    // Also shows that the card kept its own hue: a shift of 0.00005 is far larger than
    // EXPECT_FLOAT_EQ tolerates, so adopting the nearby value would fail here.
    EXPECT_FLOAT_EQ (rig.pickedHue, 0.25f);
    // The picker is given the swatch in the card's coordinates, so the slab's position is added to
    // the slab-relative area.
    EXPECT_EQ (rig.swatch, KitCard::swatchArea() + rig.card.getSlab().getPosition());
    rig.move (KitCard::swatchArea());
    EXPECT_EQ (rig.hint, "PICK ITS COLOUR");
    rig.move (dieKey);
    EXPECT_EQ (rig.hint, "DEAL ITS SHAPES AGAIN");
}

TEST (KitCard, TheFootSetsTheHeightAndItsChipsAndRemoveAnswer)
{
    struct Case
    {
        const char* name;
        bool foot, madeFor, removable;
        juce::String folder;
        int height, rowY;
    };
    // Without a foot the slab is 232 high, whatever the other flags say. A foot with one row adds
    // 52, giving 284, and a second row adds 40, giving 324. The made-for row comes first and
    // pushes the buttons from 240 down to 280. rowY is read just for cases with both a foot and a
    // removable kit, so in the other two rows it has no effect.
    const Case cases[] = { { "no foot", false, true, true, "SEE FILES", 232, 280 },
                           { "buttons only", true, false, true, "", 284, 240 },
                           { "made for only", true, true, false, "", 284, 280 },
                           { "both", true, true, true, "SEE FILES", 324, 280 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        KitCardRig rig;
        auto s = named ("Dusty");
        s.showFoot = c.foot;
        s.showMadeFor = c.madeFor;
        s.removable = c.removable;
        s.removeHint = "TAKE IT OFF";
        s.folderLabel = c.folder;
        rig.open (s);
        EXPECT_EQ (rig.card.getSlab().getHeight(), c.height);
        if (c.foot && c.removable)
        {
            EXPECT_EQ (rig.card.removeArea().getY(), c.rowY);
            rig.move (rig.card.removeArea());
            EXPECT_EQ (rig.hint, "TAKE IT OFF");
            // The first press arms the key and changes the hint, and the second one removes.
            // Checking the count between them keeps a single stray press from deleting a kit.
            rig.press (rig.card.removeArea());
            EXPECT_EQ (rig.hint, "PRESS AGAIN TO REMOVE");
            EXPECT_EQ (rig.removes, 0);
            rig.press (rig.card.removeArea());
            EXPECT_EQ (rig.removes, 1);
        }
    }

    KitCardRig rig;
    auto s = named ("Factory");
    s.showFoot = true;
    // This kit is not marked removable, so the key explains why on hover, and two presses neither
    // arm it nor fire the callback.
    s.cannotRemoveHint = "FACTORY KITS STAY";
    rig.open (s);
    rig.move (rig.card.removeArea());
    EXPECT_EQ (rig.hint, "FACTORY KITS STAY");
    rig.press (rig.card.removeArea());
    rig.press (rig.card.removeArea());
    EXPECT_EQ (rig.removes, 0);
    EXPECT_FALSE (rig.card.removeArmed);

    juce::StringArray toggles;
    // Records each toggle as the id followed by + or -, so that one string shows both the order
    // and the direction.
    rig.card.onMadeForToggled = [&toggles] (const juce::String& id, bool on) { toggles.add (id + (on ? "+" : "-")); };
    const auto chips = rig.card.chipAreas();
    rig.move (chips[1]);
    EXPECT_EQ (rig.hint, "MAKE IT FOR LO-FI");
    rig.press (chips[1]);
    rig.press (chips[3]);
    rig.press (chips[1]);
    // The third press undoes the first, so the callback reports three events while the card's own
    // list ends with house alone.
    EXPECT_EQ (toggles.joinIntoString (","), "lofi+,house+,lofi-");
    // The handler above just records, so it is the card itself that updates its state.
    EXPECT_EQ (rig.card.state.madeFor.joinIntoString (","), "house");
}

TEST (KitCard, ADropAdoptsThePictureAmongTheFiles)
{
    KitCardRig rig;
    rig.open (named ("Dusty"));
    // TemporaryFile picks paths but creates no files, so the card has to judge these by name. The
    // text file comes first in the list, so code that took the first entry would fail.
    juce::TemporaryFile text (".txt"), png (".png");
    const juce::StringArray files { text.getFile().getFullPathName(), png.getFile().getFullPathName() };
    EXPECT_TRUE (rig.card.isInterestedInFileDrag (files));
    EXPECT_FALSE (rig.card.isInterestedInFileDrag ({ text.getFile().getFullPathName() }));
    rig.card.fileDragEnter (files, 0, 0);
    EXPECT_TRUE (rig.card.dragOver);
    rig.card.filesDropped (files, 0, 0);
    // No fileDragExit is sent, so the drop itself has to clear the highlight.
    EXPECT_FALSE (rig.card.dragOver);
    EXPECT_EQ (rig.dropped, png.getFile());
}

TEST (KitCard, TheCoverShowsTheTypedNameAtOnce)
{
    KitCardRig rig;
    rig.open (named ("Dusty"));
    rig.card.nameEditor().setText ("Crates");
    // An empty artist field makes the cover fall back to the artist the card was opened with,
    // although DONE would commit an empty one.
    rig.card.artistEditor().setText ("");
    // Read with no commit in between: the spec is built from the text now in the fields.
    const auto spec = rig.card.coverSpec();
    EXPECT_EQ (spec.title, "Crates");
    EXPECT_EQ (spec.byline, "BY Mo");
    rig.card.artistEditor().setText ("Kay");
    EXPECT_EQ (rig.card.coverSpec().byline, "BY Kay");
}
