// The lane card: its regions and their help, every press, drag, wheel and double click, its
// roll die, its two faces, what it takes as a drop; then on a live processor with 3 and 12
// lanes, a real WAV file and a MIDI file written by Python's mido dropped on a card.
#include <gtest/gtest.h>
#include "../UiTestSupport.h"
#include "OutsideReader.h"
#include "SyntheticAudio.h"
#include "TempDataRoot.h"
#include "core/LaneFactory.h"
#include "processor/DuskerProcessor.h"
#include "ui/sequencer/DragDescriptions.h"
#include "ui/sequencer/SequencerPage.h"
#include "ProcessorFields.h"

using namespace dusker;
using Region = PadCard::Region;

namespace
{
const juce::ModifierKeys left { juce::ModifierKeys::leftButtonModifier };
const juce::ModifierKeys right { juce::ModifierKeys::rightButtonModifier };

// Wires the card's callbacks to lists, so that a test can compare both which callbacks ran and in
// what order. The callbacks capture this rig, and the card points into its pattern, so pattern is
// declared before card and outlives it.
struct CardRig
{
    CardRig()
    {
        auto lane = makeLane (Role::kick);
        lane.name = "KICK";
        pattern.lanes.push_back (lane);
        card.setBounds (0, 0, 206, 33);
        card.setLane (&pattern, 0);
        // The entry spells out the modifier and the body flag, since a press on the colour strip
        // selects the lane with body false.
        card.onSelectLane = [this] (int l, juce::ModifierKeys m, bool body)
        { log.add ("select " + juce::String (l) + (m.isCommandDown() ? " ctrl" : "") + (body ? " body" : "")); };
        card.onCardClick = [this] (int) { log.add ("click"); };
        card.onToggleLock = [this] (int) { log.add ("lock"); };
        card.onToggleMute = [this] (int) { log.add ("mute"); };
        card.onSolo = [this] (int, bool alt) { log.add (alt ? "solo alone" : "solo"); };
        card.onLaneOptions = [this] (int, juce::Rectangle<int> a) { log.add ("options " + a.toString()); };
        card.onLockMenu = [this] (int) { log.add ("lock menu"); };
        card.onToggleLayers = [this] (int) { log.add ("layers"); };
        card.onRollLane = [this] (int) { log.add ("roll"); };
        card.onLaneFeel = [this] (int) { log.add ("feel"); };
        // The level is only recorded, not written to the lane. Each drag in the dial test
        // therefore starts from -6 dB again.
        card.onLevel = [this] (int, float db) { levels.push_back (db); };
        card.onCaption = [this] (const juce::String& t) { captions.add (t); };
        card.onReorderBegin = [this] (int, int y) { log.add ("reorder from " + juce::String (y)); };
        card.onReorderMove = [this] (int, int) { log.add ("move"); };
        card.onReorderEnd = [this] (int) { log.add ("reorder end"); };
        parent.addAndMakeVisible (card);
    }
    // Calls the handlers directly with the same point for down and up, so no drag comes between
    // them.
    void press (juce::Point<int> p, juce::ModifierKeys mods = left)
    {
        card.mouseDown (test::mouseAt (card, p.x, p.y, mods));
        card.mouseUp (test::mouseAt (card, p.x, p.y, mods));
    }
    // An absent region has empty bounds, so its centre means nothing; show the region first.
    juce::Point<int> centre (Region r) const { return card.regionBounds (r).getCentre(); }
    Lane& lane() { return pattern.lanes[0]; }

    PatternModel pattern;
    juce::Component parent;
    PadCard card;
    juce::StringArray log, captions;
    std::vector<float> levels;
};

// The event carries the press position as well as the current one, so the card can work out the
// distance dragged. It is marked as a real drag, and press and drag share one timestamp.
juce::MouseEvent dragTo (juce::Component& c, juce::Point<int> from, juce::Point<int> to, juce::ModifierKeys mods = left)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), to.toFloat(), mods,
                             juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, now, from.toFloat(),
                             now, 1, true);
}

// The dash stands between spaces and is given as UTF-8 bytes, which need fromUTF8 because the
// plain char constructor of juce::String expects ASCII.
juce::String dash()
{
    return juce::String::fromUTF8 (" \xe2\x80\x94 ");
}
} // namespace

TEST (PadCard, RegionsLieWhereTheLayoutPutsThemAndSayWhatTheyDo)
{
    CardRig rig;
    struct Case
    {
        Region region;
        juce::Rectangle<int> bounds;
        const char* help;
    };
    // The regions stand in a row with 2 px between neighbours: the lock ends at 121 and mute
    // starts at 123, and the dial ends at 183 and options starts at 185.
    const Case cases[] = {
        { Region::lock, { 106, 8, 15, 16 }, "KEEP LANE WHEN GENERATING" },
        { Region::mute, { 123, 8, 15, 16 }, "MUTE LANE" },
        { Region::solo, { 140, 8, 15, 16 }, "SOLO LANE" },
        { Region::volume, { 157, 3, 26, 26 }, "LANE VOLUME" },
        { Region::options, { 185, 8, 16, 16 }, "LANE OPTIONS" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.help);
        EXPECT_EQ (rig.card.regionBounds (c.region), c.bounds);
        EXPECT_EQ (rig.card.regionAt (c.bounds.getCentre()), c.region);
        // Cleared first so that index 0 is the caption of this move. If none came, StringArray
        // returns an empty string and the comparison fails without reading past the end.
        rig.captions.clear();
        rig.card.mouseMove (test::mouseAt (rig.card, c.bounds.getCentreX(), c.bounds.getCentreY()));
        EXPECT_EQ (rig.captions[0], c.help);
    }
    // The lock starts at 106, so 104 is the furthest point its 2 px margin reaches. Solo ends at
    // 155 and its margin covers 156; the dial begins at 157 and would claim that point too if it
    // had a margin.
    EXPECT_TRUE (rig.card.regionBounds (Region::rollDie).isEmpty()) << "no die until the lane is rolled";
    EXPECT_EQ (rig.card.regionAt ({ 104, 16 }), Region::lock) << "regions count 2 px larger";
    EXPECT_EQ (rig.card.regionAt ({ 156, 16 }), Region::solo) << "the dial counts exactly";
    EXPECT_EQ (rig.card.helpText (Region::body), "DOUBLE-CLICK: LANE FEEL");

    // The change prepares the lane or the card before the help text is read.
    struct Help
    {
        const char* name;
        std::function<void (Lane&, PadCard&)> change;
        Region region;
        juce::String text;
    };
    const Help helps[] = {
        { "locked", [] (Lane& l, PadCard&) { l.locked = true; }, Region::lock, "UNLOCK LANE" },
        { "locked die", [] (Lane& l, PadCard&) { l.lockPattern = true; }, Region::rollDie, "UNLOCK LANE TO ROLL IT" },
        { "die", [] (Lane&, PadCard&) {}, Region::rollDie, "ROLL THIS LANE AGAIN" + dash() + "WITH THE GENERATE SETTINGS" },
        { "muted", [] (Lane& l, PadCard&) { l.muted = true; }, Region::mute, "UNMUTE LANE" },
        { "soloed", [] (Lane& l, PadCard&) { l.solo = true; }, Region::solo, "UNSOLO LANE" },
        { "layers shown", [] (Lane&, PadCard& c) { c.layersShown = true; }, Region::layers, "COLLAPSE SOUND LAYERS" },
        { "replace target", [] (Lane&, PadCard& c) { c.setReplaceTarget (true); }, Region::body, "DROP A REPLACEMENT SOUND" },
        { "stand-in", [] (Lane& l, PadCard&) { l.matches[0].kind = "snare"; l.matches[0].name = "DEEP SNARE"; }, Region::body,
          "STANDS IN FOR DEEP SNARE" },
        { "unnamed stand-in", [] (Lane& l, PadCard&) { l.matches[0].hasPrint = true; }, Region::body, "STANDS IN FOR A KIT YOU DON'T HAVE" },
        { "friend's sound", [] (Lane& l, PadCard&) { l.matches[0].own = true; }, Region::body, "STANDS IN FOR A FRIEND'S OWN SOUND" },
        { "pads face", [] (Lane&, PadCard& c) { c.setPadsFace (true); }, Region::dragMidi, "DRAG MIDI TO YOUR DAW" },
    };
    for (const auto& h : helps)
    {
        SCOPED_TRACE (h.name);
        // A fresh rig for each case, because the change would otherwise carry over into the next
        // one.
        CardRig r;
        h.change (r.lane(), r.card);
        EXPECT_EQ (r.card.helpText (h.region), h.text);
    }
    CardRig pads;
    // On the steps face the point at x 120 belongs to the lock. On the pads face it lies above the
    // strip that starts at y 22, yet it still counts as dragMidi: the bounds describe only the
    // strip, which reaches the card's right and bottom edges (14 + 192 = 206, 22 + 11 = 33).
    pads.card.setPadsFace (true);
    EXPECT_EQ (pads.card.regionAt ({ 120, 16 }), Region::dragMidi) << "the whole card drags MIDI";
    EXPECT_EQ (pads.card.regionBounds (Region::dragMidi), juce::Rectangle<int> (14, 22, 192, 11));
    EXPECT_TRUE (pads.card.regionBounds (Region::lock).isEmpty());
}

TEST (PadCard, PressesReachTheirCallbacks)
{
    // Serves only to look up region centres for the table; each case presses a card of its own.
    CardRig probe;
    // commandModifier is Ctrl on Windows and Linux and Cmd on macOS, matching isCommandDown in the
    // rig's log.
    const auto ctrl = juce::ModifierKeys (left.getRawFlags() | juce::ModifierKeys::commandModifier);
    const auto alt = juce::ModifierKeys (left.getRawFlags() | juce::ModifierKeys::altModifier);
    struct Case
    {
        const char* name;
        juce::Point<int> at;
        juce::ModifierKeys mods;
        const char* log;
    };
    // The log shows order as well as content: a left press selects the lane first and then runs
    // the region's action. With Ctrl on the body only the selection happens, and a right press
    // does not select at all. The options button passes its own bounds as the anchor, while a
    // right press on the body passes an empty rectangle at the pointer.
    const Case cases[] = {
        { "body", { 40, 16 }, left, "select 0 body|click" },
        { "ctrl on the body", { 40, 16 }, ctrl, "select 0 ctrl body" },
        { "colour strip", { 8, 16 }, left, "select 0" },
        { "lock", probe.centre (Region::lock), left, "select 0|lock" },
        { "mute", probe.centre (Region::mute), left, "select 0|mute" },
        { "solo with alt", probe.centre (Region::solo), alt, "select 0|solo alone" },
        { "options", probe.centre (Region::options), left, "select 0|options 185 8 16 16" },
        { "right on the lock", probe.centre (Region::lock), right, "lock menu" },
        { "right on the body", { 40, 16 }, right, "options 40 16 0 0" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        CardRig rig;
        rig.press (c.at, c.mods);
        EXPECT_EQ (rig.log.joinIntoString ("|"), c.log);
    }

    // The layers toggle appears with a second layer, beside the title.
    CardRig layers;
    // Index 0 of layerOn is the second layer. The card is given its lane again after the change so
    // that it takes up the new state.
    layers.lane().layerOn[0] = true;
    layers.card.setLane (&layers.pattern, 0);
    ASSERT_FALSE (layers.card.regionBounds (Region::layers).isEmpty());
    layers.press (layers.centre (Region::layers));
    EXPECT_EQ (layers.log.joinIntoString ("|"), "select 0|layers");
    // With the extra layer switched off, setLane itself must drop layersShown; otherwise the card
    // would stay unfolded with no toggle to fold it.
    layers.card.layersShown = true;
    layers.lane().layerOn[0] = false;
    layers.card.setLane (&layers.pattern, 0);
    EXPECT_FALSE (layers.card.layersShown) << "nothing left to show";
}

TEST (PadCard, TheDieRollsOnlyUnlockedLanesAndFadesAway)
{
    CardRig rig;
    rig.card.showRollDie();
    // The die ends at 104, just where the lock's margin begins.
    EXPECT_EQ (rig.card.regionBounds (Region::rollDie), juce::Rectangle<int> (87, 8, 17, 16));
    // Pressed before any animation frame, so the die takes clicks from the moment it is shown and
    // not only once it has faded in.
    rig.press (rig.centre (Region::rollDie));
    EXPECT_EQ (rig.log.joinIntoString ("|"), "select 0|roll");

    rig.lane().lockPattern = true;
    rig.log.clear();
    rig.press (rig.centre (Region::rollDie));
    EXPECT_EQ (rig.log.joinIntoString ("|"), "select 0") << "a locked lane's die ignores clicks";
    // Counts the frames from the start of the fade-in, since the total checked below includes
    // them. Twelve frames of 16 ms make 192 ms, enough to finish the 170 ms fade.
    int frames = 0;
    for (; frames < 12; ++frames)
        rig.card.animateDie (16); // fades in over 170 ms
    const auto image = test::snapshot (rig.card);
    EXPECT_GT (test::paintedPixels (image, rig.card.regionBounds (Region::rollDie)), 0);

    // animateDie returns true while there is more to animate. The cap of 1000 frames turns a die
    // that never ends into a failed check instead of a hang.
    while (rig.card.animateDie (16) && frames < 1000)
        ++frames;
    // 3440 ms is 215 frames of 16 ms, and the tolerance of 40 ms allows about two frames either
    // way.
    EXPECT_NEAR (frames * 16, 3200 + 240, 40) << "shown 3.2 s, then faded over 240 ms";
    EXPECT_TRUE (rig.card.regionBounds (Region::rollDie).isEmpty());
    // Once gone, further calls report nothing to animate.
    EXPECT_FALSE (rig.card.animateDie (16));
}

TEST (PadCard, TheDialTheWheelAndTheBodyDrags)
{
    CardRig rig;
    const auto dial = rig.centre (Region::volume);
    const auto shift = juce::ModifierKeys (left.getRawFlags() | juce::ModifierKeys::shiftModifier);
    // dy is the distance dragged upwards, so it is negated when turned into a screen position.
    struct Case
    {
        int dy;
        juce::ModifierKeys mods;
        float level;
    };
    // Without Shift, 14 px are worth 3 dB. Shift makes the drag four times finer: 56 px give 3 dB
    // instead of 12, from -6 to -3. Dragging 200 px down would pass -48 dB and is held at the
    // lower limit of -24.
    const Case cases[] = {
        { 70, left, 6.0f }, // 15 dB up from -6 is held at +6
        { 56, shift, -3.0f },
        { -200, left, -24.0f },
    };
    const char* texts[] = { "+6.0 DB", "-3.0 DB", "-24.0 DB" };
    for (size_t i = 0; i < std::size (cases); ++i)
    {
        const auto& c = cases[i];
        SCOPED_TRACE (c.dy);
        rig.levels.clear();
        rig.card.mouseDown (test::mouseAt (rig.card, dial.x, dial.y, c.mods));
        rig.card.mouseDrag (dragTo (rig.card, dial, dial.translated (0, -c.dy), c.mods));
        rig.card.mouseUp (test::mouseAt (rig.card, dial.x, dial.y - c.dy, c.mods));
        // One drag event gives one level; neither the press nor the release reports one of its
        // own.
        ASSERT_EQ (rig.levels.size(), 1u);
        EXPECT_NEAR (rig.levels[0], c.level, 1.0e-4f);
        // The last caption is read because earlier events may have written others.
        EXPECT_EQ (rig.captions[rig.captions.size() - 1], juce::String::fromUTF8 ("KICK \xc2\xb7 LEVEL") + dash() + texts[i]);
    }
    // A double click on the dial returns it to -6 dB, and a wheel step of 0.5 raises it by 3 dB.
    // The double click on the body must add no level, only the feel entry.
    rig.levels.clear();
    rig.card.mouseDoubleClick (test::mouseAt (rig.card, dial.x, dial.y));
    rig.card.mouseWheelMove (test::mouseAt (rig.card, dial.x, dial.y), test::wheel (0.5f));
    rig.card.mouseDoubleClick (test::mouseAt (rig.card, 40, 16));
    EXPECT_EQ (rig.levels, (std::vector<float> { -6.0f, -3.0f }));
    EXPECT_EQ (rig.log[rig.log.size() - 1], "feel");

    // The body reorders once the pointer is 5 px above or below the press.
    for (int dy : { 4, 5 })
    {
        SCOPED_TRACE (dy);
        rig.log.clear();
        // The click is logged ahead of the reorder, so it comes with the press and not with the
        // release. At 5 px the same drag event both begins the reorder, with the y of the press,
        // and makes the first move.
        rig.card.mouseDown (test::mouseAt (rig.card, 40, 16));
        rig.card.mouseDrag (dragTo (rig.card, { 40, 16 }, { 40, 16 + dy }));
        rig.card.mouseUp (test::mouseAt (rig.card, 40, 16 + dy));
        EXPECT_EQ (rig.log.joinIntoString ("|"),
                   dy < 5 ? "select 0 body|click" : "select 0 body|click|reorder from 16|move|reorder end");
    }
}

TEST (PadCard, TakesOneFileOrThisEditorsSoundAndChopDrags)
{
    CardRig rig;
    // A dragged sound or chop is taken only if it carries this instance name and an index below
    // the matching count: sounds 0 to 4 and chops 0 to 2 here.
    rig.card.dragInstance = "me";
    rig.card.soundCount = 5;
    rig.card.chopCount = 3;
    std::vector<std::pair<int, int>> sounds, chops;
    rig.card.onSoundDropped = [&] (int l, int s) { sounds.push_back ({ l, s }); };
    rig.card.onChopDropped = [&] (int l, int c) { chops.push_back ({ l, c }); };
    juce::StringArray replaced;
    rig.card.onReplaceWithFile = [&] (int, const juce::String& path) { replaced.add (path); };

    EXPECT_FALSE (rig.card.isInterestedInFileDrag ({ "/a.wav", "/b.wav" })) << "exactly one file";
    // While acceptsFile is unset, a single file of any kind is welcome; once set, it decides by
    // path.
    EXPECT_TRUE (rig.card.isInterestedInFileDrag ({ "/notes.txt" }));
    rig.card.acceptsFile = [] (const juce::String& path) { return path.endsWith (".wav"); };
    EXPECT_FALSE (rig.card.isInterestedInFileDrag ({ "/notes.txt" }));
    rig.card.fileDragEnter ({ "/a.wav" }, 10, 10);
    EXPECT_TRUE (rig.card.isDragHover());
    rig.card.fileDragExit ({ "/a.wav" });
    EXPECT_FALSE (rig.card.isDragHover());
    rig.card.filesDropped ({ "/a.wav" }, 10, 10);
    EXPECT_EQ (replaced, juce::StringArray ("/a.wav"));

    juce::Component source;
    struct Drag
    {
        juce::String description;
        bool taken;
    };
    // The two accepted drags use the last valid index of each kind. The others fail one at a time:
    // index 5 of 5, another instance, a negative index, and a description with no instance.
    const Drag drags[] = {
        { soundDragDescription (4, "me"), true },   { chopDragDescription (2, "me"), true },
        { soundDragDescription (5, "me"), false },  { chopDragDescription (1, "other"), false },
        { "tolva-sound:-1@me", false },             { "tolva-sound:2", false },
    };
    for (const auto& d : drags)
    {
        SCOPED_TRACE (d.description);
        const juce::DragAndDropTarget::SourceDetails details (d.description, &source, {});
        EXPECT_EQ (rig.card.isInterestedInDragSource (details), d.taken);
        // Only accepted drags are dropped, as the drag container would do it, so each list below
        // must hold one entry for lane 0.
        if (d.taken)
            rig.card.itemDropped (details);
    }
    EXPECT_EQ (sounds, (std::vector<std::pair<int, int>> { { 0, 4 } }));
    EXPECT_EQ (chops, (std::vector<std::pair<int, int>> { { 0, 2 } }));
}

TEST (PadCard, PaintsAQuietLaneAtFortyPercentWithAnOutlinedStrip)
{
    CardRig rig;
    const auto full = test::snapshot (rig.card);
    // Set after the first snapshot, so that the two images differ only by the lane's silence.
    rig.lane().ns = true; // layer A off and nothing else: no sound at all
    const auto quiet = test::snapshot (rig.card);
    const juce::Colour colour (rig.lane().colour);
    // Both images are read at the same point in the middle of the strip, where fill and outline
    // differ. The point at 12, 9 lies on the outline, and 40 % of 255 is 102, which is below the
    // bound of 120.
    EXPECT_TRUE (test::near (full.getPixelAt (13, 16), colour, 12)) << "a filled strip";
    EXPECT_EQ (quiet.getPixelAt (13, 16).getAlpha(), 0) << "the outline leaves its middle empty";
    EXPECT_GT (quiet.getPixelAt (12, 9).getAlpha(), 0);
    EXPECT_LT (quiet.getPixelAt (12, 9).getAlpha(), 120) << "drawn at 40 %";
    rig.card.setReplaceTarget (true);
    rig.card.fileDragEnter ({ "/a.wav" }, 4, 4);
    EXPECT_GT (test::paintedPixels (test::snapshot (rig.card), { 24, 0, 60, 33 }), 0) << "REPLACE SOUND";
}

// On a live processor: a dropped sound becomes the lane's, a dropped MIDI file the loop.
class CardDrops : public ::testing::Test
{
protected:
    // The caption callback is set before connect, so captions from connecting would be caught too;
    // the tests clear the list before they count.
    void SetUp() override
    {
        panel.setBounds (0, 0, 1100, 500);
        page.onCaption = [this] (const juce::String& c) { captions.add (c); };
        page.connect();
        folder = root.root().getChildFile ("drops");
        folder.createDirectory();
    }
    // Lanes alternate kick and snare, which the MIDI drop relies on: lane 0 must take the kicks
    // and lane 1 the snares. The pattern is edited behind the processor's back, so both the
    // processor and the page are told afterwards.
    void lanes (int count)
    {
        fieldsOf (p).pattern.lanes.clear();
        for (int i = 0; i < count; ++i)
            fieldsOf (p).pattern.lanes.push_back (makeLane (i % 2 == 0 ? Role::kick : Role::snare));
        p.patternChanged();
        page.patternChanged();
    }
    // Writes 0.3 s of mono 24-bit audio. An empty File comes back on failure, and the caller's
    // existsAsFile check then stops the test.
    juce::File writeWav (const juce::String& name)
    {
        std::vector<float> audio = test::silence (44100.0, 0.3);
        test::addDecayingSine (audio, 44100.0, 0.0, 90.0, 0.08);
        auto file = folder.getChildFile (name);
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::OutputStream> out (file.createOutputStream().release());
        std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (out.get(), 44100.0, 1, 24, {}, 0));
        if (writer == nullptr)
            return {};
        // The writer owns the stream only once createWriterFor has succeeded. Releasing earlier
        // would leak the stream on failure; not releasing would delete it twice. The writer is
        // destroyed on return, which completes the WAV header before the caller uses the file.
        out.release();
        const float* channels[] { audio.data() };
        writer->writeFromFloatArrays (channels, 1, (int) audio.size());
        return file;
    }
    // Needs at least one undo step, since newest() is dereferenced unchecked.
    juce::String label() const { return fieldsOf (p).undoHistory.newest()->label; }

    // The order of these members matters: the data root exists before the processor is built and
    // outlives it, and the page, which refers to the processor and the panel, is destroyed before
    // both.
    test::TempDataRoot root;
    DuskerProcessor p;
    SequencerPanel panel;
    SequencerPage page { p, panel };
    juce::StringArray captions;
    juce::File folder;
};

TEST_F (CardDrops, ASoundDroppedOnACardBecomesItsLaneAndAMidiFileTheLoop)
{
    const auto sound = writeWav ("Dusty Rim.wav");
    ASSERT_TRUE (sound.existsAsFile());
    // Both rounds use the last card, so the highest lane index is exercised at each size.
    for (int count : { 3, 12 })
    {
        SCOPED_TRACE (count);
        lanes (count);
        auto* card = panel.cardOf (count - 1);
        ASSERT_NE (card, nullptr);
        ASSERT_TRUE (card->isInterestedInFileDrag ({ sound.getFullPathName() }));
        EXPECT_FALSE (card->isInterestedInFileDrag ({ folder.getChildFile ("notes.txt").getFullPathName() }));
        captions.clear();
        card->filesDropped ({ sound.getFullPathName() }, 20, 10);
        // Looked up after the drop, so the reference is to the lane as the import left it.
        const auto& lane = fieldsOf (p).pattern.lanes[(size_t) (count - 1)];
        EXPECT_TRUE (lane.sample.isExternal);
        EXPECT_EQ (juce::File (lane.sample.externalPath).getFileName(), "Dusty Rim.wav");
        ASSERT_EQ (captions.size(), 1);
        EXPECT_TRUE (captions[0].startsWith (juce::String::fromUTF8 ("IMPORTED \xe2\x80\x94 "))) << captions[0];
        // The undo label must name the sound as the caption does: the text after the dash, up to
        // the middle dot if there is one.
        EXPECT_EQ (label(), "IMPORT " + captions[0].fromFirstOccurrenceOf (dash(), false, false).upToFirstOccurrenceOf (juce::String::fromUTF8 (" \xc2\xb7 "), false, false));

        // The card's level dial is an undo step on the live lane.
        const auto dial = card->regionBounds (Region::volume).getCentre();
        // 14 px up is 3 dB, from the default of -6 to -3. Here the level must arrive in the
        // processor's pattern, not just in a callback.
        card->mouseDown (test::mouseAt (*card, dial.x, dial.y));
        card->mouseDrag (dragTo (*card, dial, dial.translated (0, -14)));
        card->mouseUp (test::mouseAt (*card, dial.x, dial.y - 14));
        EXPECT_NEAR (fieldsOf (p).pattern.lanes[(size_t) (count - 1)].level, -3.0f, 1.0e-4f);
    }

    // A drum groove written by mido: the loop becomes the file's notes.
    const auto groove = folder.getChildFile ("groove.MIDI");
    // Each note lasts one beat of 480 ticks, so the notes start on beats 0 to 3. With four steps
    // to a beat, the first snare falls on step 4. Mido counts channels from 0, so 9 is the General
    // MIDI drum channel, where 36 is a bass drum and 38 a snare. The path goes in as an argument,
    // which avoids quoting it inside the script.
    const auto run = testsupport::runPython ("import mido,sys\n"
                                             "m=mido.MidiFile(ticks_per_beat=480)\n"
                                             "t=mido.MidiTrack()\n"
                                             "m.tracks.append(t)\n"
                                             "for n in (36,38,36,38):\n"
                                             "  t.append(mido.Message('note_on',channel=9,note=n,velocity=100,time=0))\n"
                                             "  t.append(mido.Message('note_off',channel=9,note=n,velocity=0,time=480))\n"
                                             "m.save(sys.argv[1])\n",
                                             { groove.getFullPathName() });
    ASSERT_EQ (run.exitCode, 0u) << run.output;
    lanes (3);
    captions.clear();
    // The file lands on card 1, but the whole loop is replaced: the checks below find notes in
    // lane 0 as well.
    auto* card = panel.cardOf (1);
    ASSERT_TRUE (card->isInterestedInFileDrag ({ groove.getFullPathName() })) << "the extension test ignores case";
    card->filesDropped ({ groove.getFullPathName() }, 20, 10);
    EXPECT_EQ (captions.joinIntoString ("|"), juce::String::fromUTF8 ("READ \xe2\x80\x94 GROOVE"));
    EXPECT_EQ (fieldsOf (p).takeName, "GROOVE");
    EXPECT_EQ (label(), "IMPORT GROOVE");
    EXPECT_EQ (fieldsOf (p).pattern.lanes[0].steps[0].size(), 1u);
    EXPECT_EQ (fieldsOf (p).pattern.lanes[1].steps[4].size(), 1u);

    // A file that only says it is MIDI changes nothing.
    const auto junk = folder.getChildFile ("junk.mid");
    junk.replaceWithText ("not midi");
    captions.clear();
    const auto before = fieldsOf (p).undoHistory.undoCount();
    // Calling filesDropped directly gets past the extension test, so it is the content that is
    // refused. The undo count shows that no empty step is left behind.
    panel.cardOf (0)->filesDropped ({ junk.getFullPathName() }, 20, 10);
    EXPECT_EQ (captions.joinIntoString ("|"), "NOT A MIDI FILE");
    EXPECT_EQ (fieldsOf (p).undoHistory.undoCount(), before);

    // A path that is not whole names no file.
    captions.clear();
    // juce::File expects an absolute path, so a bare file name must be turned away before one is
    // built, both in the question and in the drop itself.
    EXPECT_FALSE (panel.canDropFile ("groove.MIDI"));
    page.dropFileOnLane (0, "Dusty Rim.wav");
    EXPECT_TRUE (captions.isEmpty());
    EXPECT_EQ (fieldsOf (p).undoHistory.undoCount(), before);
}
