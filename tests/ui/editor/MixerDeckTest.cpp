// The master strip's deck key in the window: a click switches the roll's colour as one undo
// step, the loop plays through the style's deck at once, and the row says what it shows.
#include "AudioRig.h"
#include "EditorRig.h"
#include "LoudestBlock.h"
#include "../browsers/SoundBrowserPageFixture.h"
#include "core/GrooveStyle.h"
#include "grooves/StyleCatalogue.h"
#include "processor/engine/ColourFx.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
// A groove style whose deck hisses or crackles.
bool noisyDeckStyle (StyleKey& found)
{
    for (int family = 0; family < grooveStyleCount; ++family)
        for (int variant = 0; variant < styleCount (family); ++variant)
        {
            const StyleKey key { (std::uint8_t) family, (std::uint8_t) variant };
            const auto deck = styleDeck (key);
            if ((deck.mode == colourkind::tape || deck.mode == colourkind::vinyl) && deck.amount > 0.0f)
            {
                found = key;
                return true;
            }
        }
    return false;
}
} // namespace

TEST (MixerDeck, TheDeckKeySwitchesTheRollsColourAsOneStepThatIsHeardAndShown)
{
    StyleKey style;
    ASSERT_TRUE (noisyDeckStyle (style));
    const auto deck = styleDeck (style);
    const auto kindLabel = deck.mode == colourkind::tape ? "TAPE" : "VINYL";
    const auto styleText = juce::String (styleName (style)).toUpperCase();

    test::EditorRig rig;
    auto& p = rig.p();
    auto& ed = rig.ed();
    ed.setBounds (0, 0, 1100, 668);
    // A loop rolled in that style while the roll's deck was off: a kick on every step, since
    // the deck's noises begin with the music.
    auto loop = testsupport::plainLoop ({ Role::kick }, 1);
    for (auto& step : loop.lanes[0].steps)
        step = { Hit {} };
    testsupport::loadLoop (p, loop, 48000.0, rig.root.root().getChildFile ("sounds"));
    fieldsOf (p).pattern.rollOn = true;
    fieldsOf (p).pattern.rollMode = 0;
    fieldsOf (p).pattern.rollFamily = style.family;
    fieldsOf (p).pattern.rollVariant = style.variant;
    fieldsOf (p).rollRecipe.colour = false;
    p.patternChanged();
    ed.setPage (editor::Page::mixer);
    rig.tick();
    auto& mixer = ed.mixerSection().mixerPanel();
    ASSERT_FALSE (mixer.stripLayouts().empty());
    const auto deckRow = mixer.stripLayouts().back().deckRow;
    EXPECT_EQ (mixer.deckLabel(), "DECK OFF");
    EXPECT_EQ (mixer.deckHint(), "PUT THE DECK BACK ON");

    if (! fieldsOf (p).playRequest.load())  // loading the loop may have started it
        ed.chromeSection().togglePlay();
    const float without = test::loudestBlock (rig, 40);

    struct Case
    {
        const char* name;
        bool on;
        int kind;
        juce::String label, hint;
    };
    const Case cases[] {
        { "on", true, deck.mode, kindLabel, "TAKE " + styleText + "'S DECK OFF" },
        { "off again", false, 0, "DECK OFF", "PUT THE DECK BACK ON" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const int steps = fieldsOf (p).undoHistory.undoCount();
        test::clickAt (mixer, deckRow.getCentre());
        EXPECT_EQ (fieldsOf (p).undoHistory.undoCount(), steps + 1) << "one click, one undo step";
        ASSERT_NE (fieldsOf (p).undoHistory.newest(), nullptr);
        EXPECT_EQ (fieldsOf (p).undoHistory.newest()->label, c.on ? "DECK ON" : "DECK OFF");
        EXPECT_EQ (fieldsOf (p).rollRecipe.colour, c.on);
        EXPECT_EQ ((int) fieldsOf (p).pattern.colourKind, c.kind);
        EXPECT_EQ (mixer.deckLabel(), c.label);
        EXPECT_EQ (mixer.deckHint(), c.hint);
        if (! c.on)
            test::loudestBlock (rig, 40); // the deck's delay line runs out
        const float heard = test::loudestBlock (rig, 40);
        if (c.on)
            EXPECT_GT (std::abs (heard - without), 1.0e-4f) << "the loop plays through the deck";
        else
            EXPECT_NEAR (heard, without, 1.0e-6f) << "and without it again";
    }

    // Undo brings the deck back, and the row follows.
    ASSERT_TRUE (ed.keyPressed (juce::KeyPress ('z', juce::ModifierKeys::commandModifier, 0)));
    EXPECT_EQ ((int) fieldsOf (p).pattern.colourKind, deck.mode);
    EXPECT_EQ (mixer.deckLabel(), kindLabel);
}

TEST (MixerDeck, APercussionLoopShowsNoDeck)
{
    test::EditorRig rig;
    auto& p = rig.p();
    auto& ed = rig.ed();
    ed.setBounds (0, 0, 1100, 668);
    fieldsOf (p).pattern.rollOn = true;
    fieldsOf (p).pattern.rollMode = rolllimit::percussionMode;
    p.patternChanged();
    ed.setPage (editor::Page::mixer);
    ed.patternSection().refreshBand();
    EXPECT_EQ (ed.mixerSection().mixerPanel().deckLabel(), "CLEAN");
    EXPECT_EQ (ed.mixerSection().mixerPanel().deckHint(), "NO DECK FOR PERCUSSION");
}
