// The kit card in the real editor over the real kit builder: the card opens for the kit being
// built, its die, design arrows and the colour wheel change the project's cover look as undo
// steps, a dropped picture becomes the kit's artwork, and the name and artist commit on close.
#include "../editor/EditorRig.h"
#include "../UiTestSupport.h"
#include "core/AppSettings.h"
#include <gtest/gtest.h>

using namespace dusker;

namespace
{
// Every test builds its own rig, so no kit, undo history or card state passes from one to the
// next. The helpers read the builder from the processor and the card from the editor, which lets a
// test compare what the card shows with what the project holds.
struct KitCardEditorRig : test::EditorRig
{
    KitCardEditorRig()
    {
        // The callback answers false whatever string it is handed, so starting the kit does not
        // depend on what else exists.
        builder().startNew ([] (const juce::String&) { return false; });
        ed().setBounds (0, 0, 1100, 668);
    }
    kit::KitBuilderService& builder() { return p().getKitBuilder(); }
    // The tests take this reference before a card is shown and keep it through several openings,
    // so it has to name the same component each time.
    KitCard& card() { return ed().takesSection().kitCardComponent(); }
    // The events go straight to the component without a real pointer or a message loop, so a
    // result can be checked on the next line.
    void press (juce::Component& c, juce::Point<int> at)
    {
        c.mouseDown (test::mouseAt (c, at.x, at.y));
        c.mouseUp (test::mouseAt (c, at.x, at.y));
    }
    // Takes a rectangle in the slab's coordinates and adds the slab's position, because mouse
    // events are in the component's. The die at { 334, 156, 22, 22 } has its centre at 345, 167
    // before that shift.
    void pressOnCard (juce::Rectangle<int> local) { press (card(), local.getCentre() + card().getSlab().getPosition()); }
    // With no step yet this gives an empty string, so a missing step fails a comparison instead of
    // reading the back of an empty list.
    juce::String lastUndo() { return builder().getUndoSteps().empty() ? juce::String() : builder().getUndoSteps().back().label; }
};
} // namespace

TEST (EditorKitCard, TheBuiltKitsCardOpensWithItsProjectAndItsLookGesturesAreUndoSteps)
{
    KitCardEditorRig rig;
    // The hue starts at 0.3 so that the 0.25 picked on the wheel further down is a visible change.
    rig.builder().edit ("", [] (kit::KitProject& k) { k.name = "NIGHT CRATES"; k.coverDesign = "swiss"; k.coverHue = 0.3f; }, {}, false);
    rig.ed().takesSection().showBuiltKitCard (false, { 500, 300, 40, 24 }, true);
    auto& card = rig.card();
    ASSERT_TRUE (card.isVisible());
    EXPECT_EQ (card.state.name, "NIGHT CRATES");
    // The card names a built kit by its project id twice, with a colon between: a project "abc" is
    // "abc:abc".
    EXPECT_EQ (card.state.kitId, rig.builder().getProject().id + ":" + rig.builder().getProject().id);
    EXPECT_EQ (covers::coverDesignName (card.currentDesign()), "SWISS");

    // The key is in slab coordinates; undo, design and roll are what must hold after it is
    // pressed.
    struct Case
    {
        const char* name;
        juce::Rectangle<int> key;
        const char* undo;
        const char* design;
        int roll;
    };
    // The order matters, since each press starts from what the one before left. The die brings the
    // roll to 1, the right arrow goes from swiss to contour and the left arrow goes back to swiss.
    // The roll stays 1 through both arrows, so changing the design keeps the shapes dealt. The two
    // arrow keys touch: 244 + 19 = 263.
    const Case cases[] = { { "the die deals again", { 334, 156, 22, 22 }, "DEAL THE COVER AGAIN", "swiss", 1 },
                           { "the next design", { 263, 156, 19, 22 }, "COVER DESIGN", "contour", 1 },
                           { "the design before", { 244, 156, 19, 22 }, "COVER DESIGN", "swiss", 1 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        rig.pressOnCard (c.key);
        EXPECT_EQ (rig.lastUndo(), c.undo);
        EXPECT_EQ (rig.builder().getProject().coverDesign, c.design);
        EXPECT_EQ (rig.builder().getProject().coverRoll, c.roll);
    }

    // The swatch opens the wheel beside the card; a press on the wheel previews, the release commits.
    const int steps = (int) rig.builder().getUndoSteps().size();
    rig.pressOnCard (KitCard::swatchArea());
    auto& wheel = rig.ed().takesSection().coverWheelComponent();
    ASSERT_TRUE (wheel.isVisible());
    const auto centre = wheel.getSlab().getCentre();
    // One event serves for both press and release, so the hue committed is exactly the one
    // previewed, with no drag between.
    const auto down = test::mouseAt (wheel, centre.x + 60, centre.y); // 3 o'clock: hue 0.25
    wheel.mouseDown (down);
    EXPECT_NEAR (card.state.hue, 0.25f, 1e-3f);
    EXPECT_NEAR (rig.builder().getProject().coverHue, 0.3f, 1e-6f); // a preview touches no kit
    wheel.mouseUp (down);
    EXPECT_NEAR (rig.builder().getProject().coverHue, 0.25f, 1e-3f);
    EXPECT_EQ (rig.lastUndo(), "COVER COLOUR");
    // Press and release together make a single step, though the card's hue had already changed on
    // the press.
    EXPECT_EQ ((int) rig.builder().getUndoSteps().size(), steps + 1);
    // The same hue again makes no step.
    rig.ed().takesSection().applyKitLook (card.state.look(), "COVER COLOUR");
    EXPECT_EQ ((int) rig.builder().getUndoSteps().size(), steps + 1);
}

TEST (EditorKitCard, ADroppedPictureBecomesTheKitsArtworkAndTheCrossTakesItAway)
{
    KitCardEditorRig rig;
    rig.ed().takesSection().showBuiltKitCard (false, {}, false);
    // This only reserves a name; the file is written below and deleted when the object goes out of
    // scope.
    juce::TemporaryFile png (".png");
    {
        // The inner scope closes the stream before the drop, so the card reads a complete file.
        juce::Image image (juce::Image::RGB, 64, 64, true);
        juce::Graphics (image).fillAll (juce::Colours::orange);
        juce::FileOutputStream out (png.getFile());
        ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (image, out));
    }
    rig.card().filesDropped ({ png.getFile().getFullPathName() }, 0, 0);
    // Only the start of the caption is compared, because this test gives the kit no name of its
    // own.
    const auto art = rig.builder().artworkFile();
    EXPECT_TRUE (art.existsAsFile());
    EXPECT_TRUE (rig.ed().chromeSection().caption().getText().startsWith ("ARTWORK ON "));
    rig.ed().takesSection().removeKitArtwork();
    // The file is asked for again after the removal, and the card's picture and the caption must
    // follow it.
    EXPECT_FALSE (rig.builder().artworkFile().existsAsFile());
    EXPECT_FALSE (rig.card().state.picture.isValid());
    EXPECT_EQ (rig.ed().chromeSection().caption().getText(), "BACK TO ITS OWN SLEEVE");
}

TEST (EditorKitCard, TheNameAndArtistCommitOnCloseAndAnEmptyArtistStaysEmpty)
{
    KitCardEditorRig rig;
    auto& card = rig.card();
    struct Case
    {
        const char* name;
        juce::String typedName, typedArtist;
        juce::String kitName, savedArtist, caption;
    };
    // The cases share one rig and build on each other. The second types no name and still expects
    // "Night Crates" from the first; the third types that same name, which is no change.
    const Case cases[] = { { "a name and an artist", "Night Crates", "Kay", "Night Crates", "Kay", "YOUR KITS ARE BY KAY" },
                           { "an empty name keeps it", "", "Kay", "Night Crates", "Kay", "YOUR KITS ARE BY KAY" },
                           // Never the account's address or any other name the user did not type.
                           { "the artist cleared", "Night Crates", "", "Night Crates", "", "NO ARTIST NAME" } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        rig.ed().takesSection().showBuiltKitCard (true, {}, false);
        // Worked out before the card closes, while the project still has its old name. It is false
        // for an empty name and for one equal to the current name.
        const bool renames = c.typedName.isNotEmpty() && c.typedName != rig.builder().getProject().name;
        const auto steps = rig.builder().getUndoSteps().size();
        card.nameEditor().setText (c.typedName);
        card.artistEditor().setText (c.typedArtist);
        rig.pressOnCard (card.doneArea());
        EXPECT_FALSE (card.isVisible());
        EXPECT_EQ (rig.builder().getProject().name, c.kitName);
        // A new name is one step of the kit's history; an empty or unchanged one adds none.
        ASSERT_EQ (rig.builder().getUndoSteps().size(), steps + (renames ? 1u : 0u));
        // Without a new step, the last label would come from an earlier case and prove nothing
        // about this one.
        if (renames)
            EXPECT_EQ (rig.builder().getUndoSteps().back().label, "NAME THE KIT");
        // The artist is read back from the saved settings and not from the project, and typing it
        // adds no undo step.
        EXPECT_EQ (AppSettings::load().artistName, c.savedArtist);
        EXPECT_EQ (rig.ed().chromeSection().caption().getText(), c.caption);
    }
    // Reopening after the cleared artist shows that the empty value is kept and nothing is filled
    // in for it.
    rig.ed().takesSection().showBuiltKitCard (false, {}, false);
    EXPECT_EQ (card.state.artist, "");
}

TEST (EditorKitCard, EscapeClosesTheWheelThenTheCardWithoutSaving)
{
    KitCardEditorRig rig;
    auto& card = rig.card();
    rig.ed().takesSection().showBuiltKitCard (false, {}, false);
    const auto name = rig.builder().getProject().name;
    card.nameEditor().setText ("Not This");
    rig.pressOnCard (KitCard::swatchArea());
    auto& wheel = rig.ed().takesSection().coverWheelComponent();
    ASSERT_TRUE (wheel.isVisible());
    const juce::KeyPress escape (juce::KeyPress::escapeKey);
    // The key goes to the editor, which must close only the topmost thing and report the key as
    // used. The wheel lies over the card, so it takes the first press and the card the second.
    EXPECT_TRUE (rig.ed().keyPressed (escape));
    EXPECT_FALSE (wheel.isVisible());
    EXPECT_TRUE (card.isVisible());
    EXPECT_TRUE (rig.ed().keyPressed (escape));
    EXPECT_FALSE (card.isVisible());
    // The typed "Not This" is dropped: closing by Escape leaves the name as it was, unlike the
    // done key.
    EXPECT_EQ (rig.builder().getProject().name, name);
}

TEST (EditorKitCard, APictureWiderThanTheLimitIsRefusedBeforeItIsDecoded)
{
    KitCardEditorRig rig;
    rig.ed().takesSection().showBuiltKitCard (false, {}, false);
    juce::TemporaryFile png (".png");
    {
        // 8193 pixels wide but two high: cheap to write, past the limit of a side.
        juce::Image wide (juce::Image::RGB, 8193, 2, true);
        juce::FileOutputStream out (png.getFile());
        ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (wide, out));
    }
    rig.card().filesDropped ({ png.getFile().getFullPathName() }, 0, 0);
    // A refusal leaves the kit without artwork and the card without a picture; the caption is the
    // only thing that tells the user.
    EXPECT_FALSE (rig.builder().artworkFile().existsAsFile());
    EXPECT_EQ (rig.ed().chromeSection().caption().getText(), "TOLVA CANNOT READ THAT PICTURE");
    EXPECT_FALSE (rig.card().state.picture.isValid());
}

TEST (EditorKitCard, TheDrawnCoverOfTheKitBeingBuiltIsTheCardsCover)
{
    // What the kit export letters on its cover is what the card showed.
    KitCardEditorRig rig;
    rig.builder().edit ("", [] (kit::KitProject& k) { k.name = "NIGHT CRATES"; k.coverDesign = "block"; k.coverHue = 0.6f; k.coverRoll = 2; },
                        {}, false);
    // The spaces around the name are deliberate. The card is given plain "Kay" and letters "BY
    // Kay", so the pictures match only if the painter drops the spaces.
    const auto painter = rig.ed().takesSection().drawnKitCover ("  Kay ");
    ASSERT_TRUE (painter != nullptr);
    rig.ed().takesSection().showBuiltKitCard (false, {}, false);
    rig.card().artistEditor().setText ("Kay");
    const auto spec = rig.card().coverSpec();
    EXPECT_EQ (spec.byline, "BY Kay");
    // Both images start cleared to transparent, so pixels that neither painter touches compare
    // equal.
    juce::Image drawn (juce::Image::ARGB, 96, 96, true), expected (juce::Image::ARGB, 96, 96, true);
    {
        // Each Graphics ends with its block, so the drawing is finished before any pixel is read.
        juce::Graphics g (drawn);
        painter (g, { 0.0f, 0.0f, 96.0f, 96.0f });
    }
    {
        juce::Graphics g (expected);
        covers::paintCoverDesign (g, { 0.0f, 0.0f, 96.0f, 96.0f }, rig.card().currentDesign(), spec);
    }
    // Counting gives one failure with a total out of 96 x 96 = 9216 pixels, not one failure for
    // each pixel.
    int differing = 0;
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x)
            differing += drawn.getPixelAt (x, y) != expected.getPixelAt (x, y) ? 1 : 0;
    EXPECT_EQ (differing, 0);
    // Without this, two covers drawn alike in some other design would also pass.
    EXPECT_EQ (covers::coverDesignName (rig.card().currentDesign()), "BLOCK");
}

TEST (EditorKitCard, TheCardsHintsShowInTheCaptionAndLeaveWithThePointer)
{
    KitCardEditorRig rig;
    rig.ed().takesSection().showBuiltKitCard (false, {}, false);
    auto& card = rig.card();
    const auto move = [&card] (juce::Point<int> local)
    {
        const auto at = local + card.getSlab().getPosition();
        card.mouseMove (test::mouseAt (card, at.x, at.y));
    };
    // This is the centre of the die's key, the same spot the first test presses.
    move ({ 345, 167 }); // the die
    EXPECT_EQ (rig.ed().chromeSection().caption().getText(), "DEAL ITS SHAPES AGAIN");
    EXPECT_TRUE (rig.ed().chromeSection().caption().showingHoverHelp);
    move ({ 200, 20 }); // the heading: nothing to say
    // Only the flag is checked here: the hint has to end, whatever text the caption then returns
    // to.
    EXPECT_FALSE (rig.ed().chromeSection().caption().showingHoverHelp);
}
