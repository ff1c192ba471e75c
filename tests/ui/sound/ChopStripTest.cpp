// The chop strip's model: its modes, rows and columns from a chop result, picks, the bank it
// publishes, trimming and the trim view's range, and the hit test that presses go through.
#include "ui/sound/ChopStrip.h"
#include "../UiTestSupport.h"

#include <gtest/gtest.h>

namespace dusker
{
namespace
{
// The decay is tied to the length, so any tone falls to exp(-4), about 0.02 of its level, at its
// end.
std::shared_ptr<SampleData> tone (int samples, double rate = 44100.0, float level = 0.5f)
{
    auto s = std::make_shared<SampleData>();
    s->sampleRate = rate;
    s->buffer.setSize (1, samples);
    for (int i = 0; i < samples; ++i)
        s->buffer.setSample (0, i, level * std::sin ((float) i * 0.05f) * std::exp (-(float) i / (float) samples * 4.0f));
    return s;
}

// A burst of 2000 samples every 11025, a quarter of a second at 44.1 kHz, with silence between.
// The bursts do not line up with the cuts resultOf makes: the strip is handed its cuts and does
// not look for them here.
ChopStrip::Loop loopOf (int samples, double rate = 44100.0)
{
    auto clip = std::make_shared<analysis::LoopImport::Clip>();
    clip->sampleRate = rate;
    clip->audio.setSize (2, samples);
    for (int i = 0; i < samples; ++i)
    {
        const float v = (i % 11025) < 2000 ? 0.8f * std::sin ((float) i * 0.1f) : 0.0f;
        clip->audio.setSample (0, i, v);
        clip->audio.setSample (1, i, v);
    }
    return clip;
}

// kinds[k] cuts of kind k, each 4000 samples long and 10000 samples apart.
chop::Result resultOf (const std::vector<std::pair<int, int>>& kindsAndCounts)
{
    chop::Result r;
    // Runs on across the kinds, so no two cuts overlap. Two cuts of kind 0 and one of kind 1 start
    // at 0, 10000 and 20000.
    int at = 0;
    for (const auto& [kind, count] : kindsAndCounts)
    {
        chop::KindGroup g;
        g.kind = kind;
        for (int i = 0; i < count; ++i)
        {
            chop::Chop c;
            c.kind = kind;
            c.sound = tone (4000);
            c.startSample = at;
            c.endSample = at + 4000;
            c.timeSec = at / 44100.0;
            at += 10000;
            g.chops.push_back (c);
        }
        r.groups.push_back (std::move (g));
        r.totalChops += count;
    }
    return r;
}

// The JUCE initialiser comes first so that it outlives the strip. The strip gets a size before
// each test, since the hit tests and column positions depend on it.
struct Strip : ::testing::Test
{
    juce::ScopedJuceInitialiser_GUI gui;
    ChopStrip strip;
    ChopStrip::BankPtr bank;
    int banks = 0;

    void SetUp() override
    {
        strip.setSize (1100, 140);
        // Keeps the latest bank the strip published, which may be null.
        strip.onBank = [this] (ChopStrip::BankPtr b)
        {
            bank = std::move (b);
            ++banks;
        };
    }

    void chopWith (const chop::Result& r, int loopSamples = 44100 * 8)
    {
        // The last argument is empty, so the grid comes from the tempo of 120.
        strip.showChops (r, loopOf (loopSamples), "AMEN", 120.0, {});
    }
};
} // namespace

TEST_F (Strip, ModesFollowTheOperations)
{
    struct Case
    {
        const char* name;
        std::function<void (ChopStrip&)> act;
        ChopStrip::Mode mode;
        bool hasLoop;
    };
    // showRecorded drops or keeps the loop by its second argument, while showProblem leaves in
    // place the loop that was set before it.
    const std::vector<Case> cases {
        { "clear", [] (ChopStrip& s) { s.clear(); }, ChopStrip::idle, false },
        { "reading", [] (ChopStrip& s) { s.showRecorded ("amen", false); }, ChopStrip::reading, false },
        { "reading keeps the loop", [] (ChopStrip& s) { s.setResult (loopOf (1000)); s.showRecorded ("amen", true); }, ChopStrip::reading, true },
        { "chopped", [] (ChopStrip& s) { s.showChops (resultOf ({ { 0, 1 } }), loopOf (50000), "A", 90.0, {}); }, ChopStrip::chopped, true },
        { "problem keeps the loop", [] (ChopStrip& s) { s.setResult (loopOf (1000)); s.showProblem ("A", "NO DRUM HITS IN IT", "TRY", 0); }, ChopStrip::problem, true },
        { "phone", [] (ChopStrip& s) { s.reset (ChopStrip::phoneWait, "BREAK 01"); }, ChopStrip::phoneWait, false },
        { "recording", [] (ChopStrip& s) { s.startRecording ("BREAK 01", 20.0); }, ChopStrip::recording, false },
        { "ready", [] (ChopStrip& s) { s.reset (ChopStrip::readyToRecord, "BREAK 01"); }, ChopStrip::readyToRecord, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Each case has its own strip, so no mode or loop is carried over. It has no callbacks set
        // either, and the operations must cope with that.
        ChopStrip s;
        s.setSize (1100, 140);
        c.act (s);
        EXPECT_EQ (s.currentMode(), c.mode);
        EXPECT_EQ (s.loopClip() != nullptr, c.hasLoop);
    }
}

TEST_F (Strip, RowsInterleaveKindsAndStopAtTheLimits)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<int, int>> groups;
        int rows;
        int columns;
    };
    std::vector<std::pair<int, int>> fourteenByThree, fourteenByFour;
    for (int k = 0; k < 14; ++k)
    {
        fourteenByThree.push_back ({ k, 3 });
        fourteenByFour.push_back ({ k, 4 });
    }
    // Three limits meet here: eight rows to a kind, forty rows in all and fourteen columns.
    // Fourteen kinds of three would be 42 rows, so two are dropped. Rows are dealt one kind after
    // another, so the loss falls on the third cuts and each kind keeps a column.
    const std::vector<Case> cases {
        { "one kind of ten cuts gives eight", { { 0, 10 } }, 8, 1 },
        { "fourteen kinds of three give forty", fourteenByThree, 40, 14 },
        { "more cuts stop at forty", fourteenByFour, 40, 14 },
        { "two kinds", { { 0, 2 }, { 1, 1 } }, 3, 2 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        chopWith (resultOf (c.groups));
        EXPECT_EQ ((int) strip.chopRows().size(), c.rows);
        EXPECT_EQ ((int) strip.chopColumns().size(), c.columns);
    }
    chopWith (resultOf ({ { 0, 2 }, { 1, 2 } }));
    // The first cut of each kind comes before the second of any. A row's index is therefore not
    // its place within its kind: row 2 is the second kick. Its number counts from 0 and its name
    // from 1.
    const auto& rows = strip.chopRows();
    EXPECT_EQ (rows[0].name, "KICK 1");
    EXPECT_EQ (rows[1].name, "SNARE 1");
    EXPECT_EQ (rows[2].name, "KICK 2");
    EXPECT_EQ (rows[2].number, 1);
}

TEST_F (Strip, GridFromTempoWhenNoneWasGiven)
{
    strip.showChops (resultOf ({ { 0, 1 } }), loopOf (50000), "A", 120.0, {});
    // A step is a quarter of a beat: 60 / 120 / 4 = 0.125 s. A tempo of 0 must give 0 and not a
    // division by zero.
    EXPECT_DOUBLE_EQ (strip.breakGrid().secondsPerStep, 0.125);
    strip.showChops (resultOf ({ { 0, 1 } }), loopOf (50000), "A", 0.0, {});
    EXPECT_DOUBLE_EQ (strip.breakGrid().secondsPerStep, 0.0);
}

TEST_F (Strip, WheelStepsThePickAndWraps)
{
    chopWith (resultOf ({ { 0, 3 }, { 1, 1 } }));
    auto centreOf = [&] (int column) { return strip.columnRect (column).getCentre().translated (0.0f, 4.0f); };
    // The pick is a place in the column's own list, not a row index, so with three kicks it runs
    // from 0 to 2.
    auto picks = [&] { return strip.chopColumns()[0].pick; };
    std::vector<int> downs, ups;
    for (int i = 0; i < 3; ++i)
    {
        strip.mouseWheelMove (test::mouseAt (strip, centreOf (0)), test::wheel (-0.5f));
        downs.push_back (picks());
    }
    for (int i = 0; i < 3; ++i)
    {
        strip.mouseWheelMove (test::mouseAt (strip, centreOf (0)), test::wheel (0.5f));
        ups.push_back (picks());
    }
    // A negative wheel movement goes to the next cut and from the last back to the first. A
    // positive one goes the other way, so 0 is followed by 2.
    EXPECT_EQ (downs, (std::vector<int> { 1, 2, 0 }));
    EXPECT_EQ (ups, (std::vector<int> { 2, 1, 0 }));

    int auditions = 0;
    strip.onAudition = [&] (int, float) { ++auditions; };
    strip.mouseWheelMove (test::mouseAt (strip, centreOf (1)), test::wheel (-0.5f));
    EXPECT_EQ (strip.chopColumns()[1].pick, 0);
    EXPECT_EQ (auditions, 0) << "a single-row column ignores the wheel, not even an audition";
}

TEST_F (Strip, SetPicksKeepsPicksAndPrefersTheGivenRow)
{
    chopWith (resultOf ({ { 0, 3 } }));
    // pickChop takes a row index, which is what a column's chops list holds.
    strip.pickChop (strip.chopColumns()[0].chops[2]);
    const int picked = strip.pickedChop (0);
    // An empty list means no preference, so the current pick stays. A row named in the list
    // replaces the pick of its column.
    strip.setPicks ({});
    EXPECT_EQ (strip.pickedChop (0), picked);
    const int other = strip.chopColumns()[0].chops[1];
    strip.setPicks ({ other });
    EXPECT_EQ (strip.pickedChop (0), other);
}

TEST_F (Strip, ChangingKindMovesTheRowAndKeepsItsNumber)
{
    // The rows are KICK 1, SNARE 1 and KICK 2, because the kinds take turns.
    chopWith (resultOf ({ { 0, 2 }, { 1, 1 } }));
    const int kick2 = 2;
    ASSERT_EQ (strip.chopRows()[(size_t) kick2].name, "KICK 2");
    strip.setChopKind (kick2, 1);
    // The row keeps its index and its number while the name follows the kind. It also becomes the
    // pick of the column it moves to.
    EXPECT_EQ (strip.chopRows()[(size_t) kick2].name, "SNARE 2");
    EXPECT_EQ (strip.pickedChop (strip.columnOfChop (kick2)), kick2);
    strip.renameChop (kick2, "Thud");
    strip.setChopKind (kick2, 6);
    // A name given by hand outlasts a change of kind and is shown in capitals.
    EXPECT_EQ (strip.chopLabel (kick2), "THUD");
}

TEST_F (Strip, BankHoldsPicksThenRows)
{
    std::vector<std::pair<int, int>> groups;
    for (int k = 0; k < 14; ++k)
        groups.push_back ({ k, 3 });
    chopWith (resultOf (groups));
    ASSERT_NE (bank, nullptr);
    EXPECT_EQ (bank->numPicks, 14);
    // Fourteen picks and then the forty rows the strip keeps of 42 cuts. The picks take places 0
    // to 13, so row r sits at 14 + r and the last row at 53.
    EXPECT_EQ (bank->numSounds, 54);
    // The same sound object is shared, not an equal copy.
    EXPECT_EQ (bank->sounds[14], strip.chopRows()[0].sound);
    EXPECT_EQ (bank->sounds[53], strip.chopRows()[39].sound);
    strip.clear();
    // Clearing publishes a null bank, so whoever plays the sounds lets go of the old ones.
    EXPECT_EQ (bank, nullptr);
}

TEST_F (Strip, KitOrderIsPicksFirstThenTheRestEachOnce)
{
    chopWith (resultOf ({ { 0, 2 }, { 1, 2 } }));
    strip.pickChop (2); // KICK 2
    // Rows 0 to 3 are KICK 1, SNARE 1, KICK 2 and SNARE 2. The picks, 2 and 1, come first in
    // column order, then 0 and 3 in row order.
    EXPECT_EQ (strip.kitChopOrder(), (std::vector<int> { 2, 1, 0, 3 }));
}

TEST_F (Strip, TrimEdgesKeepTheMinimumLength)
{
    struct Case
    {
        const char* name;
        double rate;
        bool start;
        int sample;
        int expected;
    };
    // The row spans 10000..14000 in a loop of 88200 samples.
    const std::vector<Case> cases {
        { "start past the end stops m before it (44.1 kHz: m 529)", 44100.0, true, 20000, 14000 - 529 },
        { "start below zero", 44100.0, true, -5, 0 },
        { "end past the loop", 44100.0, false, 999999, 88200 },
        { "end before the start", 44100.0, false, 0, 10000 + 529 },
        { "at 8 kHz m is 256", 8000.0, true, 20000, 14000 - 256 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Shown anew for each case, so the edges start from 10000 and 14000 again.
        strip.showChops (resultOf ({ { 0, 2 } }), loopOf (88200, c.rate), "A", 120.0, {});
        // True means the row exists, even when the edge was held at a limit. Row 7 does not exist,
        // so the check after the loop gets false.
        EXPECT_TRUE (strip.setChopEdge (1, c.start, c.sample));
        const auto* r = strip.chop (1);
        EXPECT_EQ (c.start ? r->start : r->end, c.expected);
    }
    EXPECT_FALSE (strip.setChopEdge (7, true, 0));
}

TEST_F (Strip, TrimBackOntoTheCutRestoresTheAnalysedSound)
{
    chopWith (resultOf ({ { 0, 2 } }));
    const auto analysed = strip.chop (1)->analysedSound;
    strip.setChopEdge (1, true, 11000);
    // Moving an edge changes the range; the commit then gives the row the sound cut from it.
    strip.commitTrim (1);
    EXPECT_NE (strip.chop (1)->sound, analysed);
    strip.setChopEdge (1, true, 10000);
    strip.commitTrim (1);
    // Back on the original edges, the row gets the very object from the analysis and not a new cut
    // of the same length.
    EXPECT_EQ (strip.chop (1)->sound, analysed);
}

TEST_F (Strip, ChopFileCountsOnlyForTheSoundItWasSavedFrom)
{
    const juce::TemporaryFile temp (".wav");
    // The content need not be audio, because chopFile answers with the path and does not load it.
    temp.getFile().replaceWithText ("x");
    chopWith (resultOf ({ { 0, 2 } }));
    strip.setChopFile (0, temp.getFile().getFullPathName());
    EXPECT_EQ (strip.chopFile (0), temp.getFile());
    strip.setChopEdge (0, false, 3000);
    // The trim gives the row a new sound. The file holds the earlier one, so it no longer counts
    // although it still exists on disk.
    strip.commitTrim (0);
    EXPECT_EQ (strip.chopFile (0), juce::File());
    // A row out of range gives an empty file or a null pointer, so callers can pass -1 for "no
    // row".
    EXPECT_EQ (strip.chopFile (-1), juce::File());
    EXPECT_EQ (strip.chop (99), nullptr);
}

TEST_F (Strip, TrimViewRangeGlidesToTheZoomedSpan)
{
    chopWith (resultOf ({ { 0, 2 } }), 88200);
    auto [lo0, hi0] = strip.visibleRange();
    EXPECT_DOUBLE_EQ (lo0, 0.0);
    EXPECT_DOUBLE_EQ (hi0, 88200.0);
    strip.openTrim (1);
    // The range moves with time, so it is read after 3.2 seconds of steps and not straight after
    // opening.
    for (int i = 0; i < 200; ++i)
        strip.advance (16);
    // span = max(1024, 3 x 4000) / 1 = 12000 around the centre 12000.
    auto [lo, hi] = strip.visibleRange();
    EXPECT_NEAR (lo, 6000.0, 1.0);
    EXPECT_NEAR (hi, 18000.0, 1.0);
    strip.closeTrim();
    for (int i = 0; i < 200; ++i)
        strip.advance (16);
    // Once the view has glided back no row is being trimmed, and the range must end on the loop's
    // exact length, not just near it.
    EXPECT_EQ (strip.trimmedChop(), -1);
    EXPECT_DOUBLE_EQ (strip.visibleRange().second, 88200.0);
}

TEST_F (Strip, HitTestFindsEachKey)
{
    // Two kicks give column 0 a second dot to hit. The cuts start at 0, 10000 and 20000, and the
    // mark tested below is the one at 10000.
    chopWith (resultOf ({ { 0, 2 }, { 1, 1 } }));
    struct Case
    {
        const char* name;
        juce::Point<float> at;
        int kind;
    };
    // Most points come from the strip's own bounds, so a key that is moved together with its
    // bounds still passes. What is tested is that drawing and pressing agree and that no other
    // target lies over a key's centre.
    const std::vector<Case> cases {
        { "close", { 1100.0f - 40.0f, 20.0f }, ChopStrip::close },
        { "clear", strip.clearKeyBounds().getCentre().toFloat(), ChopStrip::clearKey },
        { "play", strip.playKeyBounds().getCentre().toFloat(), ChopStrip::playKey },
        { "tempo", strip.tempoKeyBounds().getCentre().toFloat(), ChopStrip::tempoKey },
        { "kit", strip.useAsKitBounds().getCentre().toFloat(), ChopStrip::useAsKitKey },
        { "new lanes", strip.newLanesBounds().getCentre().toFloat(), ChopStrip::newLanesKey },
        { "existing", strip.existingLanesBounds().getCentre().toFloat(), ChopStrip::existingLanesKey },
        { "name chip", strip.nameChipBounds (0).getCentre(), ChopStrip::nameChip },
        { "dot", strip.dotBounds (0, 1).getCentre(), ChopStrip::altChip },
        { "trim", strip.trimKeyBounds (0).getCentre(), ChopStrip::trimKey },
        { "column", strip.columnRect (1).getCentre().translated (0.0f, -4.0f), ChopStrip::column },
        { "hit mark within 6 px", { strip.xForSample (10000) + 5.0f, 50.0f }, ChopStrip::hitMark },
        { "nothing", { 10.0f, 135.0f }, ChopStrip::none },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (strip.hitTarget (c.at).kind, c.kind);
    }
    EXPECT_EQ (strip.hitTarget ({ strip.xForSample (10000) + 6.0f, 50.0f }).kind, ChopStrip::wave) << "exactly 6 px is not a mark";

    // The rest walks through the other modes, since the same strip offers different keys in each.
    // While recording, a point in the open middle of the strip stops it.
    strip.clear();
    EXPECT_EQ (strip.hitTarget (strip.sourceKeyBounds().browse.getCentre().toFloat()).kind, ChopStrip::browseKey);
    EXPECT_EQ (strip.hitTarget (strip.sourceKeyBounds().record.getCentre().toFloat()).kind, ChopStrip::recordKey);
    strip.reset (ChopStrip::readyToRecord, "BREAK 01");
    EXPECT_EQ (strip.hitTarget (strip.recordButtonBounds().getCentre()).kind, ChopStrip::recordButton);
    EXPECT_EQ (strip.hitTarget ({ 30.0f, 20.0f }).kind, ChopStrip::backKey);
    strip.startRecording ("BREAK 01", 20.0);
    EXPECT_EQ (strip.hitTarget ({ 400.0f, 80.0f }).kind, ChopStrip::stopKey);
    strip.showProblem ("A", "X", "Y", 2);
    EXPECT_EQ (strip.hitTarget (strip.sourceKeyBounds().retry.getCentre().toFloat()).kind, ChopStrip::retryKey);
    EXPECT_EQ (strip.hoverText ({ ChopStrip::retryKey }), "WAIT FOR ANOTHER TAKE");
}

TEST_F (Strip, TrimHandlesMidwayGrabTheStart)
{
    chopWith (resultOf ({ { 0, 2 } }), 88200);
    strip.openTrim (1);
    // xForSample follows the visible range, so the glide has to end before the handles' positions
    // are read.
    for (int i = 0; i < 200; ++i)
        strip.advance (16);
    const auto* r = strip.chop (1);
    const float xs = strip.xForSample (r->start), xe = strip.xForSample (r->end);
    EXPECT_EQ (strip.hitTarget ({ xs + 1.0f, 60.0f }).kind, ChopStrip::startHandle);
    EXPECT_EQ (strip.hitTarget ({ xe - 1.0f, 60.0f }).kind, ChopStrip::endHandle);
    // The cut fills 4000 of the 12000 samples in view, a third of the wave, so its middle is well
    // away from both handles and belongs to neither.
    EXPECT_EQ (strip.hitTarget ({ (xs + xe) / 2.0f, 60.0f }).kind, ChopStrip::insideTrim);
}

TEST_F (Strip, DragOutStartsOnceAtSixPixels)
{
    chopWith (resultOf ({ { 0, 2 } }));
    std::vector<int> dragged;
    strip.onDragChop = [&] (int row) { dragged.push_back (row); };
    // Rounded to a whole pixel so that adding 6 gives a distance of exactly 6 and not a hair less.
    const auto at = strip.columnRect (0).getCentre().translated (0.0f, -4.0f).roundToInt().toFloat();
    strip.mouseDown (test::mouseAt (strip, at));
    strip.mouseDrag (test::mouseAt (strip, at.translated (5.9f, 0.0f)));
    EXPECT_TRUE (dragged.empty());
    // Here 6 px is enough, while the band's chop panel needs more than 6. The later drag event of
    // the same press must not start a second drag.
    strip.mouseDrag (test::mouseAt (strip, at.translated (6.0f, 0.0f)));
    strip.mouseDrag (test::mouseAt (strip, at.translated (12.0f, 0.0f)));
    EXPECT_EQ (dragged, (std::vector<int> { strip.pickedChop (0) }));
}

TEST_F (Strip, PressesAreIgnoredWhileSliding)
{
    int closes = 0;
    strip.onClose = [&] { ++closes; };
    // Opening starts the slide, and with no call to advance the strip stays in it. The point
    // pressed is the one the hit test finds as the close key.
    strip.setOpen (true);
    strip.mouseDown (test::mouseAt (strip, juce::Point<float> (1100.0f - 40.0f, 20.0f)));
    EXPECT_EQ (closes, 0);
}

TEST_F (Strip, DroppedAudioGoesToTheEditorFirst)
{
    std::vector<juce::String> dropped;
    bool taken = false;
    // Returning true means the editor has taken the files. The strip looks for a break among them
    // only on false, so the second drop is not reported.
    strip.onFilesDropped = [&] (const juce::StringArray&, juce::Point<int>) { return taken; };
    strip.onBreakFileDropped = [&] (const juce::File& f) { dropped.push_back (f.getFileName()); };
    // The text file comes first and is passed over for the first audio file. The paths need not
    // exist, as the choice goes by extension, and the checks below show that its case does not
    // matter.
    strip.filesDropped ({ "/tmp/notes.txt", "/tmp/amen.wav" }, 10, 10);
    taken = true;
    strip.filesDropped ({ "/tmp/other.wav" }, 10, 10);
    EXPECT_EQ (dropped, (std::vector<juce::String> { "amen.wav" }));
    EXPECT_TRUE (strip.isInterestedInFileDrag ({ "/a/b.FLAC" }));
    EXPECT_FALSE (strip.isInterestedInFileDrag ({ "/a/b.txt" }));
}

TEST_F (Strip, DragImageAndLabels)
{
    chopWith (resultOf ({ { 0, 1 } }));
    const auto image = strip.chopDragImage (0, 1.0f);
    EXPECT_EQ (image.getWidth(), 112);
    EXPECT_EQ (image.getHeight(), 40);
    // There is one row, so row 5 has no picture and the image is invalid.
    EXPECT_FALSE (strip.chopDragImage (5, 1.0f).isValid());
    EXPECT_EQ (strip.displayTitle(), "AMEN");
    // The title is made from the file's name: spaces at the ends go, underscores become spaces and
    // letters become capitals. An empty name gets a fixed title, so the strip is not left without
    // one.
    strip.showRecorded ("  amen_take_3 ", false);
    EXPECT_EQ (strip.displayTitle(), "AMEN TAKE 3");
    strip.showRecorded ("", false);
    EXPECT_EQ (strip.displayTitle(), "A RECORD");
}
} // namespace dusker
