/*
 * Covers percussion rolls from the choice of part to the finished pattern. A style's spec assigns
 * each lane a voice and a part from its role, sound kind, band and length, and
 * generatePercussionLane then writes the hits for one lane at a time. Later lanes depend on their
 * position among those sharing a part, so the tests generate lanes in index order. The last test
 * goes through rollPattern and rerollPattern instead, which handle the whole pattern at once.
 */
#include <gtest/gtest.h>
#include "RollTestSupport.h"
#include "grooves/roll/PercussionLaneGenerator.h"
#include "grooves/roll/RollOperations.h"
#include <cstring>
#include <functional>

using namespace dusker;
using namespace dusker::rolltest;

namespace
{
// The length goes into traits.decay and counts steps; 0 stands for a sound whose length is not
// known.
Lane laneWith (Role role, SoundKind kind, std::uint8_t band = 1, std::uint16_t length = 0)
{
    auto lane = makeLane (role);
    lane.traits.kind = kind;
    lane.traits.band = band;
    lane.traits.decay = length;
    return lane;
}

const PercussionStyleSpec& specOf (PercussionStyle s)
{
    const auto* spec = percussionStyleSpec ((int) s);
    EXPECT_NE (spec, nullptr);
    return *spec;
}

// Mode 1 makes the request a percussion roll. Density, ghosts, fills, weird and tempo keep their
// defaults unless a test sets them.
RollRequest percussion (PercussionStyle style)
{
    RollRequest r;
    r.mode = 1;
    r.percussionStyle = (std::uint8_t) style;
    return r;
}

// Counts hits and not steps, so a step holding three hits adds 3.
int hitCount (const Lane& lane, int steps)
{
    int n = 0;
    for (int s = 0; s < steps; ++s)
        n += (int) lane.steps[(size_t) s].size();
    return n;
}
} // namespace

TEST (PercussionParts, LanesVoicesAndStyles)
{
    const int mixed = (int) PercussionStyle::mixed;
    EXPECT_TRUE (isPercussionLane (makeLane (Role::shaker), mixed));
    // The role decides here: a closed-hat lane is refused even when its sound is a shaker.
    EXPECT_FALSE (isPercussionLane (laneWith (Role::closedHat, SoundKind::shaker), mixed));
    EXPECT_FALSE (isPercussionLane (makeLane ((Role) 14), mixed));
    auto loop = laneWith (Role::perc, SoundKind::unknown);
    // The mark flag makes the answer depend on the style: afroHouse refuses such a lane and
    // lofiDust takes it.
    loop.traits.flags = traitflag::mark;
    EXPECT_FALSE (isPercussionLane (loop, (int) PercussionStyle::afroHouse));
    EXPECT_TRUE (isPercussionLane (loop, (int) PercussionStyle::lofiDust));

    const auto& afro = specOf (PercussionStyle::afroHouse);
    PatternModel p;
    p.lanes = { laneWith (Role::perc, SoundKind::bongo), laneWith (Role::perc, SoundKind::bongo),
                laneWith (Role::shaker, SoundKind::shaker) };
    const auto parts = percussionPartsForLanes (afro, p);
    ASSERT_EQ (parts.size(), 3u);
    // Two bongo lanes share one part. They are told apart by their ordinal, which counts from 0,
    // so the second lane has ordinal 1.
    EXPECT_EQ (parts[0], parts[1]);
    EXPECT_GE (parts[0], 0);
    EXPECT_EQ (afro.parts[(size_t) parts[0]].voice, PercussionVoice::handDrums);
    EXPECT_EQ (afro.parts[(size_t) parts[2]].voice, PercussionVoice::shakers);
    EXPECT_EQ (lanePart (afro, p, 1).ordinal, 1);

    PatternModel congas;
    // Unlike the bongos, a second conga does not share the first one's part but moves on to the
    // toms.
    congas.lanes = { laneWith (Role::perc, SoundKind::conga), laneWith (Role::perc, SoundKind::conga) };
    const auto cp = percussionPartsForLanes (afro, congas);
    EXPECT_EQ (afro.parts[(size_t) cp[0]].voice, PercussionVoice::handDrums);
    EXPECT_EQ (afro.parts[(size_t) cp[1]].voice, PercussionVoice::toms);

    const auto& shimmer = specOf (PercussionStyle::shimmer);
    auto chimes = laneWith (Role::fx, SoundKind::chimes, 3);
    EXPECT_EQ (percussionVoiceFor (shimmer, chimes), PercussionVoice::texture);
    // Reversing the sample is enough to turn the same chimes from a texture into a riser.
    chimes.reverse = true;
    EXPECT_EQ (percussionVoiceFor (shimmer, chimes), PercussionVoice::riser);
    EXPECT_EQ (percussionVoiceFor (shimmer, laneWith (Role::fx, SoundKind::chimes, 0, 2)), PercussionVoice::sparkle);
    EXPECT_EQ (percussionVoiceFor (afro, laneWith (Role::fx, SoundKind::sfx, 0, 2)), PercussionVoice::sparkle);
    // Kind and length match the line above. Raising the band from 0 to 3 is what makes the sound a
    // texture instead of a sparkle.
    EXPECT_EQ (percussionVoiceFor (afro, laneWith (Role::fx, SoundKind::sfx, 3, 2)), PercussionVoice::texture);

    struct Case { SoundKind kind; PercussionStyle style, expected; };
    // A conga keeps the bongos style but turns mixed into congas, so a fitting choice by the user
    // stands and mixed is narrowed to the instrument. A texture overrides bongos, while risers
    // holds even for a bongo.
    const Case styles[] = {
        { SoundKind::conga, PercussionStyle::bongos, PercussionStyle::bongos },
        { SoundKind::conga, PercussionStyle::mixed, PercussionStyle::congas },
        { SoundKind::texture, PercussionStyle::bongos, PercussionStyle::textures },
        { SoundKind::sfx, PercussionStyle::mixed, PercussionStyle::foundSounds },
        { SoundKind::bongo, PercussionStyle::risers, PercussionStyle::risers },
    };
    for (const auto& c : styles)
        EXPECT_EQ (instrumentStyleFor (laneWith (Role::perc, c.kind), (int) c.style), c.expected);
    EXPECT_TRUE (isSustainedPercussionLane (laneWith (Role::perc, SoundKind::triangle, 3), (int) PercussionStyle::bells));
    // The same kind of sound stops counting as sustained once it is dark and just 2 steps long.
    EXPECT_FALSE (isSustainedPercussionLane (laneWith (Role::perc, SoundKind::triangle, 0, 2), (int) PercussionStyle::bells));
}

TEST (PercussionLanes, InstrumentStyles)
{
    struct Case
    {
        const char* name;
        PercussionStyle style;
        // The setup gets the request as well as the pattern, so a case can change amounts and
        // tempo before any lane is generated.
        std::function<void (PatternModel&, RollRequest&)> setup;
        std::function<void (const PatternModel&)> check;
    };
    const Case cases[] = {
        { "a closed-hat lane ends empty", PercussionStyle::shakers,
          [] (PatternModel& p, RollRequest&)
          {
              p.lanes = { makeLane (Role::closedHat) };
              // The lane starts with a hit, so the check shows that generation clears what was
              // there.
              p.lanes[0].steps[3].push_back (Hit {});
          },
          [] (const PatternModel& p) { EXPECT_EQ (hitCount (p.lanes[0], 16), 0); } },
        { "a riser of 8 steps lands on step 8", PercussionStyle::risers,
          [] (PatternModel& p, RollRequest&) { p.lanes = { laneWith (Role::fx, SoundKind::riser, 1, 8) }; },
          [] (const PatternModel& p) { EXPECT_EQ (stepsOf (p.lanes[0], 0), (std::vector<int> { 8 })); } },
        { "a very long texture: one held hit, first of four passes", PercussionStyle::textures,
          [] (PatternModel& p, RollRequest&)
          {
              p.lanes = { laneWith (Role::fx, SoundKind::texture), laneWith (Role::fx, SoundKind::texture, 1, 100) };
          },
          [] (const PatternModel& p)
          {
              // The long sound is the second texture lane and enters on step 4 instead of on the
              // downbeat.
              ASSERT_EQ (stepsOf (p.lanes[1], 0), (std::vector<int> { 4 }));
              const auto& h = p.lanes[1].steps[4][0];
              EXPECT_EQ (h.cond, 3);
              // The sound is 100 steps long, but its gate is held just under the 16 steps of the
              // loop.
              EXPECT_GT (h.gate, 15.0f);
              EXPECT_LT (h.gate, 16.0f);
          } },
        { "full fills fill the free steps of the last quarter", PercussionStyle::woodblocks,
          [] (PatternModel& p, RollRequest& r)
          {
              p.lanes = { laneWith (Role::perc, SoundKind::woodblock), laneWith (Role::perc, SoundKind::woodblock) };
              r.density = 0.0f;
              r.ghosts = 0.0f;
              // With density and ghosts at 0, the notes added to the main figure can come from the
              // fill alone.
              r.fills = 1.0f;
          },
          [] (const PatternModel& p)
          {
              for (int s : { 12, 13, 14 }) // 12 plays the figure, 13 and 14 are free; 15 is a busy note
                  EXPECT_FALSE (p.lanes[0].steps[(size_t) s].empty()) << s;
              EXPECT_TRUE (p.lanes[0].steps[15].empty());
          } },
        { "no drags at 220 BPM", PercussionStyle::glitch,
          [] (PatternModel& p, RollRequest& r)
          {
              p.lanes = { laneWith (Role::perc, SoundKind::sfx) };
              // Full weird would call for drags, which put several hits on one step. At 220 BPM
              // the tempo has to hold them back.
              r.weird = 1.0f;
              r.tempo = 220.0;
          },
          [] (const PatternModel& p)
          {
              for (const auto& hits : p.lanes[0].steps)
                  EXPECT_LE (hits.size(), 1u);
          } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PatternModel p;
        auto r = percussion (c.style);
        c.setup (p, r);
        // Lanes are generated from first to last, each with its own seed.
        for (int i = 0; i < (int) p.lanes.size(); ++i)
            generatePercussionLane (p, i, 0xabc + (std::uint64_t) i, r);
        c.check (p);
    }
}

TEST (PercussionLanes, CongasRotateAndClavesStayPut)
{
    PatternModel p;
    p.lanes = { laneWith (Role::perc, SoundKind::conga), laneWith (Role::perc, SoundKind::conga) };
    auto r = percussion (PercussionStyle::congas);
    // Zero amounts leave the bare figure, so the rotation is the one difference between the two
    // lanes.
    r.density = r.ghosts = r.fills = r.weird = 0.0f;
    generatePercussionLane (p, 0, 77, r);
    generatePercussionLane (p, 1, 77, r); // same seed: the second is the first rotated by 2
    // The comparison wraps around the bar: step 15 of the first lane matches step (15 + 2) % 16 =
    // 1 of the second.
    for (int s = 0; s < 16; ++s)
        EXPECT_EQ (p.lanes[0].steps[(size_t) s].empty(), p.lanes[1].steps[(size_t) ((s + 2) % 16)].empty()) << s;

    PatternModel c;
    c.bars = 2;
    c.lanes = { laneWith (Role::cowbell, SoundKind::clave) };
    auto plain = percussion (PercussionStyle::claves);
    plain.density = plain.ghosts = plain.fills = 0.0f;
    generatePercussionLane (c, 0, 5, plain);
    // The clave figure spans two bars, three hits in the first and two in the second, so the bars
    // must not be expected to match.
    EXPECT_EQ (stepsOf (c.lanes[0], 0), (std::vector<int> { 0, 6, 11 }));
    EXPECT_EQ (stepsOf (c.lanes[0], 1), (std::vector<int> { 4, 10 }));
}

TEST (PercussionLanes, NeverMoreThanEightHits)
{
    auto lane = makeLane (Role::perc);
    for (int i = 0; i < 10; ++i)
        percdraw::addHit (lane, 3, 0.0f, -1.0f, 0.5f);
    // One step holds at most eight hits: ten are added and eight remain.
    EXPECT_EQ (lane.steps[3].size(), 8u);
}

TEST (EnsembleLanes, BedsSwellsAndParts)
{
    // a texture bed of 40 steps in a two-bar loop: one held hit
    PatternModel t;
    t.bars = 2;
    t.lanes = { laneWith (Role::fx, SoundKind::texture, 3, 40) };
    generatePercussionLane (t, 0, 3, percussion (PercussionStyle::ambientBed));
    EXPECT_EQ (stepsOf (t.lanes[0], 0), (std::vector<int> { 0 }));
    EXPECT_EQ (stepsOf (t.lanes[0], 1), (std::vector<int> {}));
    // The bed is longer than the 32 steps of the loop and gets a gate of -1, not a length in steps
    // as in the textures style.
    EXPECT_EQ (t.lanes[0].steps[0][0].gate, -1.0f);

    // a reversed riser of 24 steps in four bars swells from 8 and 40; in three bars from 24
    for (int bars : { 4, 3 })
    {
        PatternModel p;
        p.bars = bars;
        // Each swell has to end on a bar line. In 64 steps the starts are 8 and 40, since 8 + 24 =
        // 32 and 40 + 24 = 64; in 48 steps there is one start, 24.
        auto riser = laneWith (Role::fx, SoundKind::riser, 3, 24);
        riser.reverse = true;
        p.lanes = { riser };
        generatePercussionLane (p, 0, 3, percussion (PercussionStyle::shimmer));
        std::vector<int> starts;
        // Steps are counted over the whole loop here, not within a bar, so a start on 40 is step 8
        // of bar 2.
        for (int s = 0; s < bars * 16; ++s)
            if (! p.lanes[0].steps[(size_t) s].empty())
                starts.push_back (s);
        EXPECT_EQ (starts, bars == 4 ? (std::vector<int> { 8, 40 }) : (std::vector<int> { 24 }));
    }

    // latin's clave plays its two bars as written, every roll
    PatternModel a, b;
    a.bars = b.bars = 2;
    a.lanes = b.lanes = { laneWith (Role::cowbell, SoundKind::clave) };
    auto r = percussion (PercussionStyle::latin);
    // Full fills and two unrelated seeds would normally lead to different bars, so equal results
    // show that this part takes neither into account.
    r.fills = 1.0f;
    generatePercussionLane (a, 0, 1, r);
    generatePercussionLane (b, 0, 999, r);
    EXPECT_EQ (stepsOf (a.lanes[0], 0), stepsOf (b.lanes[0], 0));
    EXPECT_EQ (stepsOf (a.lanes[0], 1), stepsOf (b.lanes[0], 1));
    // Two empty lanes would also compare equal, so this makes sure that the clave really plays.
    EXPECT_FALSE (stepsOf (a.lanes[0], 0).empty());

    // trapPerc ratchets its extra hits at slow tempos only
    auto ratchets = [] (double tempo)
    {
        PatternModel p;
        p.lanes = { laneWith (Role::rim, SoundKind::rim) };
        auto req = percussion (PercussionStyle::trapPerc);
        req.fills = 1.0f;
        req.weird = 0.0f;
        req.tempo = tempo;
        generatePercussionLane (p, 0, 4, req);
        size_t most = 0;
        for (const auto& hits : p.lanes[0].steps)
            most = std::max (most, hits.size());
        return most;
    };
    // At 70 BPM an extra hit becomes three on one step; at 140 BPM it stays single.
    EXPECT_EQ (ratchets (70.0), 3u);
    EXPECT_EQ (ratchets (140.0), 1u);
}

TEST (EnsembleLanes, AlternatesAndRotations)
{
    PatternModel p;
    p.bars = 2;
    p.lanes = { laneWith (Role::perc, SoundKind::bongo), laneWith (Role::perc, SoundKind::bongo),
                laneWith (Role::perc, SoundKind::bongo) };
    auto r = percussion (PercussionStyle::afroHouse);
    r.density = r.ghosts = r.fills = r.weird = 0.0f;
    for (int i = 0; i < 3; ++i)
        generatePercussionLane (p, i, 40 + (std::uint64_t) i, r);
    // Lane 1 is used for the lookup, but the third lane is checked against the same part further
    // down, because the three bongos share it.
    const auto& part = *lanePart (*percussionStyleSpec ((int) PercussionStyle::afroHouse), p, 1).part;
    // Turns the first 16 characters of a part text into steps, where anything but a dot is a hit.
    // Rotation wraps within the bar: with 2, a hit at 15 moves to 1. The text must have at least
    // 16 characters.
    auto stepsOfText = [] (const char* text, int rotation)
    {
        std::vector<int> out;
        for (int s = 0; s < 16; ++s)
            if (text[s] != '.')
                out.push_back ((rotation + s) % 16);
        // Wrapped steps come out after larger ones, and the comparison with stepsOf needs
        // ascending order.
        std::sort (out.begin(), out.end());
        return out;
    };
    // the second lane plays the alternate, never nudged, never filled
    for (int bar : { 0, 1 })
        EXPECT_EQ (stepsOf (p.lanes[1], bar), stepsOfText (part.alternate.main, 0));
    // the third plays the pattern or a variation, rotated by 2
    std::vector<std::vector<int>> allowed { stepsOfText (part.pattern.main, 2) };
    for (const auto& v : part.variations)
        allowed.push_back (stepsOfText (v.main, 2));
    EXPECT_NE (std::find (allowed.begin(), allowed.end(), stepsOf (p.lanes[2], 0)), allowed.end());
}

TEST (EnsembleLanes, VariationTextsFollowTheRules)
{
    // what the ensemble lanes play of every variation: 16 or 32 characters of ".Xxo", weight 1
    int variations = 0;
    for (int style = firstEnsembleStyle; style < firstEnsembleStyle + ensembleStyleCount; ++style)
    {
        const auto* spec = percussionStyleSpec (style);
        ASSERT_NE (spec, nullptr);
        for (const auto& part : spec->parts)
            for (const auto& v : part.variations)
            {
                SCOPED_TRACE (testing::Message() << percussionStyleId (style) << " " << v.main);
                // Counted so that the test cannot pass on tables without a single variation.
                ++variations;
                EXPECT_EQ (v.weight, 1);
                const auto n = std::strlen (v.main);
                EXPECT_TRUE (n == 16 || n == 32);
                for (const char* text : { v.main, v.busy, v.ghost })
                {
                    const auto len = std::strlen (text);
                    // Busy and ghost texts may be empty, unlike the main text, which needs a full
                    // one or two bars.
                    EXPECT_TRUE (len == 0 || len == 16 || len == 32);
                    for (size_t i = 0; i < len; ++i)
                        EXPECT_NE (std::strchr (".Xxo", text[i]), nullptr) << text;
                }
            }
    }
    EXPECT_GT (variations, 0);
}

TEST (EnsembleLanes, PercussionRollsThroughTheOperations)
{
    auto p = lanesOf ({ Role::kick, Role::perc, Role::shaker, Role::cowbell }, 2);
    p.lanes[0].steps[0].push_back (Hit {});
    auto r = percussion (PercussionStyle::afroHouse);
    const auto changed = rollPattern (p, r, 12);
    // The kick lane is reported as changed too, because its hit is removed.
    EXPECT_EQ (changed.size(), 4u);
    EXPECT_EQ (hitCount (p.lanes[0], 32), 0); // kicks take no percussion
    EXPECT_GT (hitCount (p.lanes[1], 32), 0);
    // The pattern records the mode and the percussion style it was rolled with.
    EXPECT_EQ (p.rollMode, 1);
    EXPECT_EQ (p.rollPercussion, (int) PercussionStyle::afroHouse);
    auto q = p;
    // Rerolling a copy with the full amount of 1.0 and the same seed must reproduce the pattern
    // hit for hit over both bars.
    rerollPattern (q, r, 1.0f, 12);
    for (size_t i = 0; i < p.lanes.size(); ++i)
        for (int s = 0; s < 32; ++s)
            EXPECT_TRUE (sameHits (p.lanes[i].steps[(size_t) s], q.lanes[i].steps[(size_t) s]));
}
