// The take pack card on its own: where it opens, its rows and scroll, the main key's text by
// state, hints, ticking, the drag of the built zip, and covers that are refused unread.
#include "../UiTestSupport.h"
#include "ui/takes/TakePackCard.h"
#include <gtest/gtest.h>

using namespace dusker;

namespace
{
// Drives a take pack card by hand, with no editor around it, and checks its layout, key texts,
// hints and callbacks. A rig seats the card in a plain parent, opens it with a given number of
// takes and stores what the callbacks deliver in plain fields. The tests then send synthetic mouse
// events, or write the card's public state directly, and compare the stored values. Boxes asked of
// the card are relative to its slab, so the rig shifts them by the slab's position before a mouse
// event; hintAt and takeAt take them unshifted.
std::vector<TakePackCard::SendTake> offer (int n)
{
    std::vector<TakePackCard::SendTake> out;
    for (int i = 0; i < n; ++i)
        out.push_back ({ juce::String (i + 1), std::make_shared<const PatternModel>(), true });
    return out;
}

// The callbacks capture this, so a rig has to stay where it was built; copying or moving one would
// leave the card writing into the old object.
struct CardRig
{
    explicit CardRig (int takes, juce::Rectangle<int> anchor = { 400, 40, 40, 24 })
    {
        // The parent gets its size before the card opens, because the expected slabs are kept
        // inside these 1100 x 668 pixels.
        parent.setBounds (0, 0, 1100, 668);
        parent.addChildComponent (card);
        card.onHint = [this] (const juce::String& t) { hint = t; };
        card.onChange = [this] { ++changes; };
        // Storing the path and answering true stands in for the system's file drag, so no real
        // drag starts during a test.
        card.startFileDrag = [this] (const juce::String& p) { dragged = p; return true; };
        card.open (offer (takes), true, "Beats", "", anchor);
    }
    juce::Point<int> at (juce::Rectangle<int> local) { return local.getCentre() + card.getSlab().getPosition(); }
    void press (juce::Rectangle<int> local)
    {
        const auto c = at (local);
        card.mouseDown (test::mouseAt (card, c.x, c.y));
        card.mouseUp (test::mouseAt (card, c.x, c.y));
    }
    // Moves 8 px to the right with the button down, enough for the card to take it as a drag.
    // withNewPosition keeps the original press point, so the distance can be measured from it.
    void drag (juce::Rectangle<int> local)
    {
        const auto c = at (local);
        const auto down = test::mouseAt (card, c.x, c.y);
        card.mouseDown (down);
        card.mouseDrag (down.withNewPosition (down.position.translated (8.0f, 0.0f)));
        card.mouseUp (down);
    }

    juce::Component parent;
    TakePackCard card;
    juce::String hint, dragged;
    int changes = 0;
};
} // namespace

TEST (TakePackCard, OpensWhereTheAnchorSaysWithOneToThreeRows)
{
    struct Case
    {
        int takes;
        juce::Rectangle<int> anchor;
        juce::Rectangle<int> slab;
        int maxScroll;
    };
    // The slab opens 40 left of the anchor and 12 below it: 400 - 40 = 360 and 40 + 24 + 12 = 76.
    // Four takes fill a row of 64 px, so 5 takes need two rows (310 + 64 = 374), and 13 need a
    // fourth row that becomes 64 px of scroll. The clamps leave a margin of 10: 1100 - 300 - 10 =
    // 790 and 668 - 438 - 10 = 220.
    const Case cases[] = {
        { 1, { 400, 40, 40, 24 }, { 360, 76, 300, 310 }, 0 },
        { 5, { 400, 40, 40, 24 }, { 360, 76, 300, 374 }, 0 },
        { 12, { 400, 40, 40, 24 }, { 360, 76, 300, 438 }, 0 },
        { 13, { 400, 40, 40, 24 }, { 360, 76, 300, 438 }, 64 },
        { 2, { 20, 40, 40, 24 }, { 10, 76, 300, 310 }, 0 },      // left of 50: at x 10
        { 2, { 1080, 40, 10, 24 }, { 790, 76, 300, 310 }, 0 },   // kept inside the right edge
        { 9, { 400, 600, 40, 24 }, { 360, 220, 300, 438 }, 0 },  // pushed up off the bottom
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.takes);
        CardRig rig (c.takes, c.anchor);
        EXPECT_EQ (rig.card.getSlab(), c.slab);
        EXPECT_EQ (rig.card.maxScroll(), c.maxScroll);
        EXPECT_FLOAT_EQ (rig.card.getProgress(), 1.0f);
    }
}

TEST (TakePackCard, TheMainKeyReadsTheBuildAndOnlyABuiltPackIsHandedOut)
{
    const juce::TemporaryFile zip (".zip");
    ASSERT_TRUE (zip.getFile().replaceWithText ("pk"));
    CardRig rig (3);
    // The lambda holds the temporary file by reference; the file is declared before the rig and so
    // outlives the card that calls it.
    rig.card.builtFile = [&] { return zip.getFile().getFullPathName(); };
    struct Case
    {
        int state, ticked;
        const char* text;
    };
    // With nothing ticked the text is the same in states 0 and 2, so the count wins over a
    // finished build. The single take checks the singular.
    const Case cases[] = { { 1, 3, "PREPARING\xe2\x80\xa6" }, { 2, 3, "DRAG 3 TAKES" }, { 2, 1, "DRAG 1 TAKE" },
                           { 3, 2, "TRY AGAIN" },            { 2, 0, "TICK A TAKE" },  { 0, 0, "TICK A TAKE" } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        rig.card.state = c.state;
        for (int i = 0; i < 3; ++i)
            rig.card.takes[(size_t) i].ticked = i < c.ticked;
        EXPECT_EQ (rig.card.mainKeyText(), juce::String::fromUTF8 (c.text));
        // Cleared for each case, or a path from an earlier successful drag would pass for a new
        // one.
        rig.dragged.clear();
        rig.drag (rig.card.mainKey());
        EXPECT_EQ (rig.dragged.isNotEmpty(), c.state == 2 && c.ticked > 0);
    }

    // A click without a drag teaches the drag; a pack not yet on disk says it is coming.
    rig.card.state = 2;
    // The last case left nothing ticked, and a built pack without a ticked take is not handed out.
    rig.card.takes[0].ticked = true;
    rig.press (rig.card.mainKey());
    EXPECT_EQ (rig.hint, "HOLD AND DRAG IT OUT");
    rig.card.builtFile = [] { return juce::String(); };
    // The drag is spelled out here so that the hint can be read while the button is still down,
    // before the release.
    const auto c = rig.at (rig.card.mainKey());
    const auto down = test::mouseAt (rig.card, c.x, c.y);
    rig.card.mouseDown (down);
    rig.card.mouseDrag (down.withNewPosition (down.position.translated (8.0f, 0.0f)));
    EXPECT_EQ (rig.hint, "STILL MAKING IT");
    rig.card.mouseUp (down);
    // A failed build: the key builds again and its hint is the builder's message.
    rig.card.state = 3;
    rig.card.message = "NO ROOM ON THE DISK";
    // Compared with a count taken here, since the gestures above may already have raised it.
    const int before = rig.changes;
    rig.press (rig.card.mainKey());
    EXPECT_EQ (rig.changes, before + 1);
    EXPECT_EQ (rig.card.hintAt (rig.card.mainKey().getCentre()), "NO ROOM ON THE DISK");
}

TEST (TakePackCard, TakesTickAndHintAndTheWheelScrollsInRows)
{
    CardRig rig (14);
    EXPECT_EQ (rig.card.tickedCount(), 14);
    EXPECT_EQ (rig.card.hintAt (rig.card.discBox (1).getCentre()), "LEAVE IT OUT");
    rig.press (rig.card.discBox (1));
    EXPECT_FALSE (rig.card.takes[1].ticked);
    EXPECT_EQ (rig.changes, 1);
    EXPECT_EQ (rig.card.hintAt (rig.card.discBox (1).getCentre()), "PUT IT IN");
    // Indexes count from 0, though the names made for the takes count from 1.
    EXPECT_EQ (rig.card.tickedTakes(), (std::vector<int> { 0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13 }));
    // The fourth row lies below the takes area until scrolled into it.
    EXPECT_EQ (rig.card.takeAt (rig.card.discBox (12).getCentre()), -1);
    const auto c = rig.at (rig.card.discBox (0));
    // Fourteen takes make four rows with three in view, so 64 is both one row and the end of the
    // scroll range.
    rig.card.mouseWheelMove (test::mouseAt (rig.card, c.x, c.y), test::wheel (-1.0f));
    EXPECT_EQ (rig.card.scroll, 64);
    EXPECT_EQ (rig.card.takeAt (rig.card.discBox (12).getCentre()), 12);
    // Two notches up from 64 would pass the top; the scroll stops at 0.
    rig.card.mouseWheelMove (test::mouseAt (rig.card, c.x, c.y), test::wheel (2.0f));
    EXPECT_EQ (rig.card.scroll, 0);

    // The cover and the name lie below the takes area, so their points are measured from its
    // height.
    const auto t = rig.card.takesHeight();
    EXPECT_EQ (rig.card.hintAt ({ 50, t + 130 }), "ADD A COVER PICTURE");
    EXPECT_EQ (rig.card.hintAt ({ 150, t + 110 }), "RENAME THE PACK");
    EXPECT_EQ (rig.card.hintAt (rig.card.saveKey().getCentre()), "SAVE THE PACK");
    EXPECT_EQ (rig.card.hintAt (rig.card.mainKey().getCentre()), "DRAG IT INTO A CHAT OR A FOLDER");
}

TEST (TakePackCard, CoversAreCroppedSquareAndOversizedOnesAreRefusedBeforeDecoding)
{
    const juce::TemporaryFile wide (".png"), huge (".png"), text (".png");
    {
        // The inner scope closes the stream, which flushes the picture to disk before setCover
        // reads it.
        juce::Image picture (juce::Image::RGB, 900, 600, true);
        juce::FileOutputStream out (wide.getFile());
        ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (picture, out));
    }
    {
        // A header that claims 9000 x 10 pixels: never handed to the decoder.
        juce::Image picture (juce::Image::RGB, 9000, 10, true);
        // At 90,000 pixels this holds far fewer than the 540,000 of the accepted picture, so it is
        // the 9000 px side that gets it refused.
        juce::FileOutputStream out (huge.getFile());
        ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (picture, out));
    }
    ASSERT_TRUE (text.getFile().replaceWithText ("not a picture"));

    CardRig rig (1);
    EXPECT_TRUE (rig.card.setCover (wide.getFile()));
    EXPECT_EQ (rig.card.cover.getWidth(), 512);
    EXPECT_EQ (rig.card.cover.getHeight(), 512);
    EXPECT_EQ (rig.card.coverFile, wide.getFile());
    EXPECT_EQ (rig.changes, 1);
    for (const auto* f : { &huge, &text })
    {
        // Cleared so that the second refusal has to set the message itself.
        rig.hint.clear();
        EXPECT_FALSE (rig.card.setCover (f->getFile()));
        EXPECT_EQ (rig.hint, "THAT PICTURE WOULD NOT OPEN");
        EXPECT_EQ (rig.card.coverFile, wide.getFile()); // the cover stays as it was
    }
    EXPECT_EQ (rig.changes, 1);
    EXPECT_TRUE (rig.card.isInterestedInFileDrag ({ wide.getFile().getFullPathName() }));
    // Neither entry is an existing picture file: one has the right ending but no file behind it,
    // the other is a folder.
    EXPECT_FALSE (rig.card.isInterestedInFileDrag ({ "/no/such.png", juce::File::getCurrentWorkingDirectory().getFullPathName() }));
}
