// The sound band's status card: for every state without a wave it says why and offers the one
// action that helps; the card is laid out as one centred block, painted in the wave well, and
// its button fires the action it names.
#include <gtest/gtest.h>
#include "../UiTestSupport.h"
#include "core/LaneFactory.h"
#include "ui/sound/SoundBand.h"
#include "ui/sound/SoundBandNotices.h"
#include "BandOnPage.h"
#include "BandTone.h"

using namespace dusker;

namespace
{
// The loop turns a shape into a real lane: noLane passes a null lane with index -1, empty sets
// lane.ns and leaves the sample alone, one gives layer A a sample, and two also switches layer B
// on.
enum class Shape
{
    noLane,
    empty,   // a lane without any layer
    one,     // layer A
    two      // layers A and B
};
} // namespace

// Each row sets up a band, compares the card's texts and place, then looks at the painted page and
// clicks the button, so the data, the picture and the action are checked against one another.
TEST (SoundBandStatus, EachStateWithoutAWaveSaysWhyAndOffersItsAction)
{
    juce::ScopedJuceInitialiser_GUI gui;
    using Facts = SoundBand::StatusFacts;
    // Starts from default facts and lets the row change them, so a row names just the facts that
    // set it apart.
    const auto with = [] (auto change) {
        Facts f;
        change (f);
        return f;
    };
    struct Case
    {
        const char* name;
        Shape shape;
        const char* label;
        // These two are separate inputs: a lane can have a sound and still no wave, as when its
        // file fails to load.
        bool hasSound, wave;
        int layer; // the shaped layer, -1 the whole lane
        Facts facts;
        const char *title, *subtitle, *action;
        // Names the callback the button must fire: 1 onChooseKit, 2 onBrowseSounds, 3
        // onDownloadMissingKit, and 0 for a card without a button.
        int kind;
        const char* hint;
        // In page coordinates. As the block is centred, each added part moves its top up: a title
        // and button start at 524, and a subtitle as well brings that to 514.
        int top; // of the block in the well; -1 for an empty card
    };
    // Neighbouring rows differ in one input to pin down which one decides. With B failed and B
    // shaped the card says the sound can't load; with the same facts and the whole lane shaped it
    // says NO SOUND YET, since A has not failed. The last row keeps a failure beside a drawable
    // wave, and the wave wins: the card stays empty.
    const Case cases[] = {
        { "no lane", Shape::noLane, "", false, false, -1, with ([] (Facts& f) { f.lanesSelected = 0; }), "NO LANE", "ADD ONE IN THE RACK ABOVE", "", 0, "", 525 },
        { "three lanes", Shape::noLane, "", false, false, -1, with ([] (Facts& f) { f.lanesSelected = 3; }), "3 LANES SELECTED",
          "SELECT ONE TO SHAPE ITS SOUND", "", 0, "", 525 },
        { "kit in the library", Shape::one, "kick", false, false, -1, with ([] (Facts& f) { f.missingKit = "DUSK"; f.missingKitInLibrary = true; }),
          "NOT ON THIS DEVICE", "DUSK IS IN THE LIBRARY", "SYNC DUSK", 3, "DOWNLOAD MISSING KIT", 514 },
        { "kit not installed", Shape::one, "kick", false, false, -1, with ([] (Facts& f) { f.missingKit = "DUSK"; }), "NOT ON THIS DEVICE",
          "ITS KIT IS NOT INSTALLED", "PICK A KIT", 1, "CHOOSE A KIT", 514 },
        { "no kit", Shape::one, "kick", false, false, -1, with ([] (Facts& f) { f.noKit = true; }), "", "", "CHOOSE A KIT", 1, "CHOOSE A KIT", 538 },
        { "a crash lane without a sound, with hits", Shape::empty, "crash", true, false, -1, with ([] (Facts& f) { f.laneHasHits = true; }),
          "NO SOUND ON THIS LANE", "ITS HITS PLAY ONCE IT HAS ONE", "BROWSE CRASHES", 2, "CHOOSE A SOUND", 514 },
        { "a box lane without a sound", Shape::empty, "box", true, false, -1, Facts {}, "NO SOUND ON THIS LANE", "", "BROWSE BOXES", 2,
          "CHOOSE A SOUND", 524 },
        { "its one sound can't load", Shape::one, "kick", true, false, -1, with ([] (Facts& f) { f.failed = { true, false, false }; }),
          "THIS SOUND CAN'T LOAD", "", "BROWSE KICKS", 2, "PICK ANOTHER SOUND", 524 },
        { "both its sounds can't load", Shape::two, "snare", true, false, -1, with ([] (Facts& f) { f.failed = { true, true, false }; }),
          "ITS SOUNDS CAN'T LOAD", "", "BROWSE SNARES", 2, "PICK ANOTHER SOUND", 524 },
        { "the shaped layer can't load", Shape::two, "snare", true, false, 1, with ([] (Facts& f) { f.failed = { false, true, false }; }),
          "THIS SOUND CAN'T LOAD", "", "BROWSE SNARES", 2, "PICK ANOTHER SOUND", 524 },
        { "one of two can't load", Shape::two, "snare", true, false, -1, with ([] (Facts& f) { f.failed = { false, true, false }; }),
          "NO SOUND YET", "", "BROWSE SNARES", 2, "BROWSE SOUNDS", 524 },
        { "a wave to draw", Shape::one, "kick", true, true, -1, with ([] (Facts& f) { f.failed = { true, false, false }; }), "", "", "", 0, "", -1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A new page for each row, so no shaped layer, hover or facts carry over from the row
        // before.
        test::BandOnPage shown;
        auto& page = shown.page;
        auto& band = shown.band;
        int kits = 0, browses = 0, downloads = 0;
        band.onChooseKit = [&] { ++kits; };
        band.onBrowseSounds = [&] { ++browses; };
        band.onDownloadMissingKit = [&] { ++downloads; };
        juce::String help;
        band.onHoverText = [&help] (const juce::String& t) { help = t; };

        // The role is kick in all rows, so a word such as CRASHES in the action can come only from
        // the label given to setLane.
        Lane lane = makeLane (Role::kick);
        lane.ns = c.shape == Shape::empty;
        if (! lane.ns)
            lane.sample = { "factory", "kick 1", {}, false };
        // layerOn starts at layer B; layer A has no switch here and is there when the lane has a
        // sample.
        lane.layerOn[0] = c.shape == Shape::two;
        band.setStatusFacts (c.facts);
        band.setLane (c.shape == Shape::noLane ? nullptr : &lane, c.shape == Shape::noLane ? -1 : 0, juce::String (c.label).toUpperCase());
        band.setHasSound (c.hasSound);
        band.setSample (c.wave ? test::bandTone() : nullptr);
        // Comes after setLane because feeding a lane drops a shaped layer that the lane does not
        // have.
        if (c.layer >= 0)
            band.selectLayer (c.layer);

        const auto card = band.statusCard();
        EXPECT_EQ (card.title, c.title);
        EXPECT_EQ (card.subtitle, c.subtitle);
        EXPECT_EQ (card.action, c.action);
        EXPECT_EQ (card.kind, c.kind);
        EXPECT_EQ (card.hint, c.hint);
        // getUnion ignores an empty rectangle, so a part with no area does not stretch the block
        // towards the origin.
        const auto block = card.titleRect.getUnion (card.buttonRect).getUnion (card.subtitleRect);
        EXPECT_EQ (c.top < 0 ? -1 : block.getY(), c.top);
        // Without an action there is no button to look at or press, which ends the row here for
        // the two lane-count cards and the drawn wave.
        if (card.action.isEmpty())
            continue;

        // The button is centred on the wave, in light paper, and a click does what it says.
        const auto button = card.buttonRect;
        EXPECT_EQ (button.getCentreX(), 608);
        const auto image = test::snapshot (page);
        // Four pixels in from the bottom left corner is clear of the edge and of the words in the
        // middle, so the sample reads the button's fill.
        const auto shade = image.getPixelAt (button.getX() + 4, button.getBottom() - 4);
        EXPECT_TRUE (test::near (shade, juce::Colour (0xFFEFE6CF), 24)) << shade.toDisplayString (true);
        if (card.title.isNotEmpty())
        {
            // The title's letters are drawn over the dark well.
            int lit = 0;
            for (int x = card.titleRect.getX(); x < card.titleRect.getRight(); ++x)
                for (int y = card.titleRect.getY(); y < card.titleRect.getBottom(); ++y)
                    lit += image.getPixelAt (x, y).getBrightness() > 0.6f ? 1 : 0;
            EXPECT_GT (lit, 40);
        }
        // The card's rectangles are in page coordinates, while mouse events carry the band's own,
        // so the band's position is taken off.
        const auto at = button.getCentre().toFloat() - band.getPosition().toFloat();
        band.mouseMove (test::mouseAt (band, at));
        EXPECT_EQ (help, c.hint);
        band.mouseDown (test::mouseAt (band, at));
        band.mouseUp (test::mouseAt (band, at));
        // Exact counts show that one click fires its action once and leaves the other two alone.
        EXPECT_EQ (kits, c.kind == 1 ? 1 : 0);
        EXPECT_EQ (browses, c.kind == 2 ? 1 : 0);
        EXPECT_EQ (downloads, c.kind == 3 ? 1 : 0);
    }
}

// A word ending in CH, SH, X or S takes ES, the others here a plain S.
TEST (SoundBandStatus, PluralsOfLaneNames)
{
    struct Case
    {
        const char *word, *plural;
    };
    for (const Case c : { Case { "KICK", "KICKS" }, Case { "CRASH", "CRASHES" }, Case { "BOX", "BOXES" }, Case { "BASS", "BASSES" },
                          Case { "PERCH", "PERCHES" } })
    {
        SCOPED_TRACE (c.word);
        EXPECT_EQ (SoundBand::pluralOf (c.word), c.plural);
    }
}

// Beside the card, with a wave shown: a row whose sound can't be read says so in red, and a
// lane whose every layer is silenced says so over the wave.
TEST (SoundBandStatus, RowsAndWaveSayWhatIsWrongWithAShownSound)
{
    juce::ScopedJuceInitialiser_GUI gui;
    struct Case
    {
        const char* name;
        bool layerB;
        std::array<bool, 3> muted, failed;
        int layer; // the shaped layer, -1 the whole lane
        const char *rowA, *rowB, *notice;
    };
    // A failure counts only for a layer the lane has, so a failed but absent C says nothing. The
    // notice needs all present layers muted and the whole lane shaped: with layer A shaped the
    // same mutes give no text.
    const Case cases[] = {
        { "all well", true, {}, {}, -1, "", "", "" },
        { "layer A can't load", true, {}, { true, false, false }, -1, "CAN'T LOAD", "", "" },
        { "a missing layer C is no failure", false, {}, { false, false, true }, -1, "", "", "" },
        { "both silenced", true, { true, true, false }, {}, -1, "", "", "EVERY LAYER IS SILENCED" },
        { "one of two silenced", true, { true, false, false }, {}, -1, "", "", "" },
        { "both silenced, layer A shaped", true, { true, true, false }, {}, 0, "", "", "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        test::BandOnPage shown;
        auto& page = shown.page;
        auto& band = shown.band;
        Lane lane = makeLane (Role::kick);
        lane.sample = { "factory", "kick 1", {}, false };
        // The two arrays are offset: layerOn[0] is layer B, while layerMute[0] below is layer A.
        lane.layerOn[0] = c.layerB;
        for (size_t k = 0; k < 3; ++k)
            lane.layerMute[k] = c.muted[k];
        SoundBand::StatusFacts facts;
        facts.failed = c.failed;
        band.setStatusFacts (facts);
        band.setLane (&lane, 0, "KICK");
        band.setHasSound (true);
        // The tone is given even where layer A has failed, so the band has a wave and the
        // complaint must show in the row instead of the card.
        band.setSample (test::bandTone());
        if (c.layer >= 0)
            band.selectLayer (c.layer);
        // Layer A is present in all rows and C in none, so an unmuted C must not keep the silenced
        // notice away.
        const bool present[3] { true, c.layerB, false };
        const bool muted[3] { c.muted[0], c.muted[1], c.muted[2] };
        EXPECT_EQ (soundband::layerStateText (present[0], c.failed[0]), c.rowA);
        EXPECT_EQ (soundband::layerStateText (present[1], c.failed[1]), c.rowB);
        EXPECT_EQ (soundband::layerStateText (present[2], c.failed[2]), "");
        EXPECT_EQ (soundband::waveNotice (true, true, c.layer, present, muted), c.notice);
        EXPECT_TRUE (band.statusCard().title.isEmpty()) << "a wave to draw leaves the card empty";

        // "CAN'T LOAD" is drawn in red at the right of its row.
        const auto image = test::snapshot (page);
        const auto row = SoundBand::layerRowBounds (0);
        int red = 0;
        for (int x = 150; x < 198; ++x)
            for (int y = row.getY(); y < row.getBottom(); ++y)
                red += test::near (image.getPixelAt (x, y), juce::Colour (0xFFE04A30), 40) ? 1 : 0;
        // Red must appear exactly when row A has a text; one pixel near the colour is enough, and
        // the count is printed on failure.
        EXPECT_EQ (red > 0, juce::String (c.rowA).isNotEmpty()) << red;
    }
}
