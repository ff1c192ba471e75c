/*
 * Checks the reading of a loop from audio or hits to tempo, bars, swing and a grid of drum hits.
 * The first test runs the whole path on rendered audio; the others skip detection and call
 * readHits with hand-made hits, so that each rule can be tested with exact times. onsetAt builds a
 * model onset, detectorOf derives matching detector hits from a list of them, and readOnGrid
 * combines both on a fixed 120 BPM grid, where a step is 0.125 s and a bar 2 s. cell then picks
 * out the hits of one bar, role and step.
 */
#include "analysis/LoopReading.h"
#include "LoopFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace dusker;
using namespace dusker::analysis;

TEST (LoopReading, ReadsSyntheticLoopsAtTheirTempoBarsAndSwing)
{
    struct Case { const char* name; double bpm; int bars; float swing; float expectSwing; double rate = 44100.0; int channels = 1; double leadIn = 0.0; bool eighths = false; };
    const Case cases[] = {
        { "90 straight", 90.0, 2, 50.0f, 50.0f },
        { "120 straight", 120.0, 2, 50.0f, 50.0f },
        { "120 four bars", 120.0, 4, 50.0f, 50.0f },
        { "174 straight", 174.0, 4, 50.0f, 50.0f },
        { "90 swung", 90.0, 2, 60.0f, 60.0f },
        { "120 swung", 120.0, 2, 60.0f, 60.0f },
        { "174 swung", 174.0, 4, 60.0f, 60.0f },
        { "90 stereo 48 kHz after a lead-in", 90.0, 2, 50.0f, 50.0f, 48000.0, 2, 0.7 },
        // Sparse hats invite half and double tempo readings.
        { "174 with eighth hats", 174.0, 4, 50.0f, 50.0f, 44100.0, 1, 0.0, true },
        { "90 with eighth hats", 90.0, 2, 50.0f, 50.0f, 44100.0, 1, 0.0, true },
        { "120 with eighth hats", 120.0, 4, 50.0f, 50.0f, 44100.0, 1, 0.0, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        test::LoopSpec spec;
        spec.bpm = c.bpm;
        spec.bars = c.bars;
        spec.swing = c.swing;
        spec.rate = c.rate;
        spec.channels = c.channels;
        spec.leadIn = c.leadIn;
        spec.eighthHats = c.eighths;
        const auto loop = test::renderLoop (spec);
        // With a null model the reading has to rest on the detector alone, as the check of
        // usedOnsetModel confirms.
        const auto r = readLoop (loop.audio, c.rate, "loop", {}, nullptr);
        EXPECT_EQ (r.status, good) << r.message;
        EXPECT_NEAR (r.bpm, c.bpm, 0.5);
        EXPECT_EQ (r.bars, c.bars);
        // Two points of swing are 2 / 50 of a step, or 5 ms at 120 BPM.
        EXPECT_NEAR (r.swing, c.expectSwing, 2.0f);
        EXPECT_FALSE (r.usedOnsetModel);
        EXPECT_EQ ((int) r.grooves.size(), r.bars);
        EXPECT_GT (r.roles[(int) Role::kick].hits, 0);
        EXPECT_GT (r.roles[(int) Role::snare].hits, 0);
        EXPECT_GT (r.roles[(int) Role::closedHat].hits, 0);
        // The first kick sounds where the grid puts bar 0, step 0.
        EXPECT_NEAR (r.hitSeconds (0, 0, 0.0f), loop.kicks.front(), 0.012);
    }
}

namespace
{
// The samples are silent except for one value at index 100, so seconds must cover at least 101
// samples. What the reading finds comes from the hits passed beside it.
PreparedLoop preparedOf (double seconds)
{
    PreparedLoop p;
    p.ok = true;
    p.code = 0;
    p.samples.assign ((size_t) (seconds * 44100.0), 0.0f);
    p.samples[100] = 0.5f;
    p.totalSeconds = p.loopSeconds = seconds;
    return p;
}

DetectedHits detectorHits (int count, double spacing, int clear)
{
    DetectedHits d;
    for (int i = 0; i < count; ++i)
    {
        DetectedHit h;
        h.time = 0.05 + i * spacing;
        h.velocity = 1.0f;
        // The first hits, as many as clear says, rise by 20 dB and the rest by 10 dB, which lets a
        // test set how many count as clear.
        h.riseDb = i < clear ? 20.0f : 10.0f;
        d.low.push_back (h);
        d.all.push_back (h);
    }
    return d;
}

ModelOnset onsetAt (int classIndex, double time, float velocity = 0.8f)
{
    ModelOnset o;
    o.classIndex = classIndex;
    o.time = time;
    o.velocity = velocity;
    o.probability = 0.9f;
    return o;
}

// The detector's hits where the onsets lie, measured as the drum of their class sounds (kick,
// snare or closed hat, each in its band); an unsure onset's hit rises unclearly.
DetectedHits detectorOf (const std::vector<ModelOnset>& onsets)
{
    DetectedHits d;
    for (const auto& o : onsets)
    {
        DetectedHit h;
        h.time = o.time;
        // Energy follows the onset's velocity, so a test that sets velocities also sets which
        // detector hits are the strongest.
        h.velocity = h.riseEnergy = o.velocity;
        h.riseDb = o.probability < 0.5f ? 10.0f : 20.0f;
        h.attackMs = 1.0f;
        h.decayMs = 100.0f;
        h.flatness = 0.3f;
        // Class 0 goes to the low band and 2 to the high band. Every other class lands in the
        // middle, so claps and cowbells start out measured like a snare.
        h.band = o.classIndex == 0 ? HitBand::low : o.classIndex == 2 ? HitBand::high : HitBand::mid;
        h.bandShare[o.classIndex == 0 ? 0 : o.classIndex == 2 ? 3 : 2] = 1.0f;
        h.centroidHz = o.classIndex == 0 ? 80.0f : o.classIndex == 2 ? 8000.0f : 1500.0f;
        (h.band == HitBand::low ? d.low : h.band == HitBand::mid ? d.mid : d.high).push_back (h);
        // Each hit is stored twice, in its band's list and in the full list. They are separate
        // copies, so a later change has to be made in both.
        d.all.push_back (h);
    }
    return d;
}

AnalysisResult readBoth (double seconds, const std::vector<ModelOnset>& onsets, const juce::String& name, const AnalyzeOptions& o)
{
    // Model and detector get the same onsets here, so they agree on times; a test that wants them
    // to differ calls readHits itself.
    return readHits (preparedOf (seconds), detectorOf (onsets), &onsets, name, o);
}

// Kicks on every beat of two bars at 120 BPM plus the onsets given, read on a forced grid from
// a prepared loop of the given length.
AnalysisResult readOnGrid (std::vector<ModelOnset> extra, const juce::String& name = "break", double seconds = 4.0)
{
    std::vector<ModelOnset> onsets;
    // These eight kicks reach by themselves the count from which the model's classes are used, so
    // extra may be empty.
    for (int beat = 0; beat < 8; ++beat)
        onsets.push_back (onsetAt (0, beat * 0.5));
    onsets.insert (onsets.end(), extra.begin(), extra.end());
    // The added onsets fall between the kicks, so the joined list is put back in time order.
    std::sort (onsets.begin(), onsets.end(), [] (auto& a, auto& b) { return a.time < b.time; });
    AnalyzeOptions o;
    o.bpm = 120.0;
    o.gridOffset = 0.0;
    return readBoth (seconds, onsets, name, o);
}

const StepHits& cell (const AnalysisResult& r, int bar, Role role, int step)
{
    // A bar that was not read throws here instead of reading past the end; role and step are not
    // checked.
    return r.grooves.at ((size_t) bar).patterns[(size_t) role][(size_t) step];
}
} // namespace

TEST (LoopReading, GatesOfDetectorHits)
{
    struct Case { const char* name; int count; double spacing; int clear; double seconds; bool forced; const char* message; };
    const Case cases[] = {
        { "seven hits", 7, 0.25, 7, 2.0, false, "too few hits" },
        { "nine hits in 20 s", 9, 2.0, 9, 20.0, false, "too few hits" },
        { "three clear of twelve", 12, 0.25, 3, 3.2, false, "too few clear hits" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto r = readHits (preparedOf (c.seconds), detectorHits (c.count, c.spacing, c.clear), nullptr, "x", {});
        EXPECT_EQ (r.status, failed);
        EXPECT_EQ (r.message, c.message);
        // A failed reading still carries its waveform overview, though it has no grooves.
        EXPECT_EQ (r.overview.size(), 2800u);
        EXPECT_TRUE (r.grooves.empty());
    }
    AnalyzeOptions forced;
    forced.bpm = 120.0;
    const auto r = readHits (preparedOf (3.2), detectorHits (12, 0.25, 3), nullptr, "x", forced);
    // The same twelve hits with three clear ones failed in the table above. A given tempo lifts
    // that gate, since no tempo has to be found from the hits.
    EXPECT_NE (r.message, "too few clear hits");
}

// The detector's hits keep their times on both paths, those the model missed too; from eight
// onsets on, the model's class of a hit's band names its drum where the sound bears it out.
TEST (LoopReading, ModelClassesNameTheDetectorsHitsFromEight)
{
    struct Case { const char* name; int modelClass; size_t onsetsGiven; Role expected; };
    const Case cases[] = {
        { "seven onsets: the detector's rules", (int) Role::clap, 7, Role::snare }, // a lone unsure clap
        { "a clap that sounds as one", (int) Role::clap, 9, Role::clap },
        { "a cowbell that sounds as a clap", (int) Role::cowbell, 9, Role::snare },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The onset under test comes first in the list, so its hit is at the front of both the mid
        // list and the full list, where the loop below changes it.
        std::vector<ModelOnset> onsets { onsetAt (c.modelClass, 0.25), onsetAt (2, 0.75) };
        for (int beat = 0; beat < 8; ++beat)
            onsets.push_back (onsetAt (0, beat * 0.5));
        // Built before the hat is erased and the list cut, so the detector keeps every hit
        // whatever the model is left with.
        auto detector = detectorOf (onsets);
        for (auto* list : { &detector.mid, &detector.all })
        {
            auto& h = list->front();
            // Several bursts and a flatter spectrum give the hit the sound of a clap. In the
            // cowbell case this contradicts the model's class, and the hit ends up as a snare,
            // just as without the model.
            h.bursts = 4;
            h.flatness = 0.45f;
        }
        onsets.erase (onsets.begin() + 1); // the model hears no hat
        // Nine onsets remain at this point: the tested one and eight kicks. A size of 7 drops the
        // last two kicks and falls below the threshold of eight.
        onsets.resize (c.onsetsGiven);
        AnalyzeOptions o;
        o.bpm = 120.0;
        o.gridOffset = 0.0;
        const auto r = readHits (preparedOf (4.0), detector, &onsets, "x", o);
        EXPECT_EQ (r.usedOnsetModel, c.onsetsGiven >= 8);
        EXPECT_EQ (r.bars, 2);
        EXPECT_EQ (cell (r, 0, c.expected, 2).size(), 1u);
        // The hat at 0.75 s is step 6. The model never named it, so it can come only from the
        // detector.
        EXPECT_EQ (cell (r, 0, Role::closedHat, 6).size(), 1u);
        // Bar 1 starts at 2 s and step 4 adds 0.5 s, so this is the kick at 2.5 s.
        EXPECT_EQ (cell (r, 1, Role::kick, 4).size(), 1u);
    }
}

TEST (LoopReading, PlacesHitsOnTheirSteps)
{
    const double step = 0.125;
    const auto r = readOnGrid ({
        onsetAt (1, 2 * step - 0.03 * step),      // a little early: its own step, t 0
        onsetAt (1, 6 * step - 0.05 * step),      // early: the end of the step before
        onsetAt (2, 3 * step), onsetAt (2, 3 * step + 0.005), // 5 ms apart: merged, louder kept
        onsetAt (1, 31 * step + 0.9 * step, 0.6f), // past the last step: wraps to bar 0
    });
    ASSERT_EQ (r.grooves.size(), 2u);
    ASSERT_EQ (cell (r, 0, Role::snare, 2).size(), 1u);
    // The onset lies at 1.97 steps. So small a lead is pulled onto step 2, and the offset is set
    // to 0 because it cannot be negative.
    EXPECT_EQ (cell (r, 0, Role::snare, 2)[0].t, 0.0f);
    ASSERT_EQ (cell (r, 0, Role::snare, 5).size(), 1u);
    // At 5.95 steps the onset is too early to be pulled forward, so it stays in step 5 with an
    // offset of 0.95. The limit therefore lies between 0.03 and 0.05 of a step.
    EXPECT_NEAR (cell (r, 0, Role::snare, 5)[0].t, 0.95f, 1e-4);
    ASSERT_EQ (cell (r, 0, Role::closedHat, 3).size(), 1u);
    EXPECT_EQ (cell (r, 0, Role::closedHat, 3)[0].gate, 0.5f);
    const auto& h = cell (r, 0, Role::snare, 2)[0];
    EXPECT_EQ (h.gate, 0.9f);
    EXPECT_EQ (h.p, 1.0f);
    EXPECT_EQ (h.ly, 7);
    EXPECT_EQ (h.feelIndex, -1);
    EXPECT_TRUE (h.followsFeel);
    EXPECT_FALSE (h.pinned);
}

// A render that stops off a bar line rings on after its last bar: the unsure onsets of the ring
// add no bar and do not wrap into the first. A cut loop keeps the bars of its length.
TEST (LoopReading, OnlyTheRingOfARenderFollowsItsLastFirmBar)
{
    const auto unsure = [] (double time) {
        // A probability below 0.5 also makes detectorOf give the hit the weak 10 dB rise, so both
        // sources call it unsure.
        auto o = onsetAt (2, time);
        o.probability = 0.4f;
        return o;
    };
    const std::vector<ModelOnset> ring { unsure (4.25), unsure (4.75) };
    // At 2 s a bar, 5.3 s is 2.65 bars, which ends off a bar line. The last firm hit is the kick
    // at 3.5 s in the second bar, so two bars remain.
    const auto render = readOnGrid (ring, "break", 5.3);
    EXPECT_EQ (render.bars, 2);
    EXPECT_EQ (render.grooves.size(), 2u);
    // The onset at 4.25 s is step 2 of a third bar; wrapped round it would show up here.
    EXPECT_TRUE (cell (render, 0, Role::closedHat, 2).empty());
    EXPECT_EQ (render.roles[(int) Role::closedHat].hits, 0);

    // The same onsets in 6 s, exactly three bars: the length now counts as intended, and the
    // unsure hat keeps its place in bar 2.
    const auto cut = readOnGrid (ring, "break", 6.0);
    EXPECT_EQ (cut.bars, 3);
    EXPECT_EQ (cell (cut, 2, Role::closedHat, 2).size(), 1u);
}

TEST (LoopReading, TenHitsOnOneStepKeepTheEightLoudest)
{
    std::vector<ModelOnset> crowd;
    for (int i = 0; i < 10; ++i)
        crowd.push_back (onsetAt (1, 0.25 + 0.0115 * i, 0.1f + 0.08f * i));
    AnalyzeOptions o;
    o.bpm = 40.0; // steps of 375 ms hold all ten
    o.gridOffset = 0.0;
    std::vector<ModelOnset> onsets = crowd;
    for (int i = 0; i < 8; ++i)
        onsets.push_back (onsetAt (0, 1.5 * i));
    std::sort (onsets.begin(), onsets.end(), [] (auto& a, auto& b) { return a.time < b.time; });
    const auto r = readBoth (12.0, onsets, "x", o);
    ASSERT_FALSE (r.grooves.empty());
    // The check accepts the group on step 0 or step 1, whichever holds it.
    const auto& hits = cell (r, 0, Role::snare, 0).empty() ? cell (r, 0, Role::snare, 1) : cell (r, 0, Role::snare, 0);
    ASSERT_EQ (hits.size(), 8u);
    for (size_t i = 1; i < hits.size(); ++i)
        EXPECT_LT (hits[i - 1].t, hits[i].t);
    // The two softest are gone: the softest kept rose with 0.26 of the loudest snare's energy.
    EXPECT_NEAR (hits.front().v, 0.95f * std::cbrt (0.26f / 0.82f), 1e-4);
}

TEST (LoopReading, SwingFromTheOffBeats)
{
    struct Case { const char* name; double late; float swing; };
    // Swing is 50 plus 50 times the delay in steps: 0.2 gives 60 and 0.49 gives 74.5. Early
    // off-beats would give 45 but are held at 50.
    const Case cases[] = { { "0.2 late", 0.2, 60.0f }, { "0.49 late", 0.49, 74.5f }, { "0.1 early", -0.1, 50.0f } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        std::vector<ModelOnset> hats;
        for (int s = 1; s < 32; s += 2)
            hats.push_back (onsetAt (2, (s + c.late) * 0.125));
        EXPECT_NEAR (readOnGrid (hats).swing, c.swing, 0.01f);
    }
}

TEST (LoopReading, NamesIdsAndStatus)
{
    const auto r = readOnGrid ({}, "");
    ASSERT_EQ (r.grooves.size(), 2u);
    EXPECT_EQ (r.grooves[0].name, juce::String (juce::CharPointer_UTF8 ("LIFTED \xc2\xb7 BAR 1")));
    EXPECT_EQ (r.grooves[1].name, juce::String (juce::CharPointer_UTF8 ("LIFTED \xc2\xb7 BAR 2")));
    // An id joins a hash of name and tempo with the bar's index, so reading the same input again
    // gives the same ids, as the next check confirms.
    EXPECT_EQ (r.grooves[0].id, "import." + grooveIdHash ("LIFTED", 120.0) + ".0");
    EXPECT_EQ (readOnGrid ({}, "").grooves[1].id, r.grooves[1].id);
    EXPECT_EQ (r.grooves[0].genre, 1);
    EXPECT_EQ (r.grooves[0].bpm, 120.0);
    // 31 h + c over "ab1.000", wrapping at 32 bits.
    EXPECT_EQ (grooveIdHash ("ab", 1.0), juce::String::toHexString ((juce::int64) 3040838514u));
}

TEST (LoopReading, AForcedGridThatFitsBadlyAsksForACheck)
{
    std::vector<ModelOnset> onsets;
    for (int beat = 0; beat < 8; ++beat)
        onsets.push_back (onsetAt (0, beat * 0.5));
    AnalyzeOptions o;
    // A step is now 15 / 97 = 0.155 s, so the kick at 0.5 s falls at 3.23 steps, well away from a
    // grid line.
    o.bpm = 97.0; // the kicks sit at 120 BPM
    const auto r = readBoth (4.0, onsets, "x", o);
    EXPECT_EQ (r.status, check);
    EXPECT_EQ (r.message, "manual grid");
    EXPECT_EQ (r.secondsPerStep, 15.0 / 97.0);
    // A poor fit lowers the status but does not throw the result away: the grooves are still there
    // for the user to check.
    EXPECT_FALSE (r.grooves.empty());
    EXPECT_EQ (r.tempoClarity, 0.0f);
}
