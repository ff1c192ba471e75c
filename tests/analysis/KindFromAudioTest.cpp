/*
 * Checks how a sound becomes a drum kind and how that reading is weighed against a name.
 * measureSound reduces audio to a SoundMeasures, and kindFromMeasures turns that into a
 * SoundReading with kind, shape, family and confidences. Synthetic audio runs through both steps,
 * while hand-filled measures enter at the second, so a failure in one group alone shows which step
 * moved. The last test hands ready-made name and sound readings to decideKind and needs no audio.
 */
#include "analysis/KindDecision.h"
#include "analysis/KindFromAudio.h"
#include "SyntheticAudio.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace dusker;
using namespace dusker::analysis;

namespace
{
constexpr double rate = 44100.0;

juce::AudioBuffer<float> bufferOf (const std::vector<float>& mono)
{
    juce::AudioBuffer<float> b (1, (int) mono.size());
    b.copyFrom (0, 0, mono.data(), (int) mono.size());
    return b;
}

// Runs both steps on mono audio at the fixture rate. A non-null measures also receives the figures
// in between, so one run can be checked at both stages.
SoundReading listen (const std::vector<float>& mono, SoundMeasures* measures = nullptr)
{
    const auto m = measureSound (bufferOf (mono), rate);
    if (measures != nullptr)
        *measures = m;
    return kindFromMeasures (m);
}
} // namespace

TEST (KindFromAudio, SilenceHasNoHitsAndNoKind)
{
    // Silence has a length, so it is still a one-shot, of unknown kind. firstHitSec is -1 when no
    // hit is found, since 0 would mean a hit at the very start; peaks is 1 even here and can't
    // stand in for hits.
    SoundMeasures m;
    const auto r = listen (test::silence (rate, 0.7), &m);
    EXPECT_EQ (m.hits, 0);
    EXPECT_EQ (m.peaks, 1);
    EXPECT_EQ (m.firstHitSec, -1.0);
    EXPECT_DOUBLE_EQ (m.duration, 0.7);
    EXPECT_EQ (r.shape, soundshape::oneShot);
    EXPECT_EQ (r.family, drumfamily::other);
    EXPECT_EQ (r.kind, SoundKind::unknown);

    // A default buffer has no channels and no samples. Measuring has to cope with that, and the
    // zero duration gives shape none where silence gave oneShot.
    const auto empty = measureSound (juce::AudioBuffer<float>(), rate);
    EXPECT_EQ (empty.duration, 0.0);
    EXPECT_EQ (kindFromMeasures (empty).shape, soundshape::none);
}

TEST (KindFromAudio, ClassifiesSyntheticSounds)
{
    struct Case { const char* name; std::vector<float> audio; SoundKind kind; std::uint8_t shape; std::uint8_t family; int hits; };
    std::vector<Case> cases;
    {
        auto a = test::silence (rate, 0.5);
        test::addClick (a, rate, 0.0);
        cases.push_back ({ "click", a, SoundKind::unknown, soundshape::oneShot, drumfamily::other, 1 });
    }
    {
        auto a = test::silence (rate, 0.6);
        test::addDecayingSine (a, rate, 0.0, 55.0, 0.12);
        cases.push_back ({ "decaying sine kick", a, SoundKind::kick, soundshape::oneShot, drumfamily::kick, 1 });
    }
    {
        auto a = test::silence (rate, 1.5);
        // Lower than the kick above (48 Hz for 55) and longer (0.4 for 0.12): the kind moves to
        // kick808 while the family stays kick.
        test::addDecayingSine (a, rate, 0.0, 48.0, 0.4);
        cases.push_back ({ "long low sine", a, SoundKind::kick808, soundshape::oneShot, drumfamily::kick, 1 });
    }
    {
        auto a = test::silence (rate, 0.4);
        test::addNoiseBurst (a, rate, 0.0, 0.02, 0.6f, 3, true);
        cases.push_back ({ "noise burst hat", a, SoundKind::closedHat, soundshape::oneShot, drumfamily::hatOrShaker, 1 });
    }
    {
        auto a = test::silence (rate, 2.0);
        // Hits from 0 to 1.75 s fill the 2 s evenly. Each is a low sine like the kick's, yet the
        // whole is a loop of family other.
        for (int i = 0; i < 8; ++i)
            test::addDecayingSine (a, rate, i * 0.25, 55.0, 0.03);
        cases.push_back ({ "regular loop", a, SoundKind::loop, soundshape::loop, drumfamily::other, 8 });
    }
    {
        auto a = test::silence (rate, 1.0);
        for (int i = 0; i < 8; ++i)
        {
            // Eight hits again, but 100 ms apart instead of 250, which makes a roll. Unlike the
            // loop, a roll keeps its drum family.
            test::addDecayingSine (a, rate, i * 0.1, 300.0, 0.012, 0.5f);
            test::addDecayingSine (a, rate, i * 0.1, 900.0, 0.012, 0.4f);
        }
        cases.push_back ({ "snare roll", a, SoundKind::snareRoll, soundshape::roll, drumfamily::snareOrDrum, 8 });
    }
    {
        auto a = test::silence (rate, 0.5);
        test::addDecayingSine (a, rate, 0.0, 300.0, 0.01);
        test::addDecayingSine (a, rate, 0.04, 300.0, 0.01);
        cases.push_back ({ "two hits 40 ms apart", a, SoundKind::snare, soundshape::doubleHit, drumfamily::snareOrDrum, 2 });
    }
    {
        std::vector<float> a ((size_t) (0.8 * rate));
        for (size_t i = 0; i < a.size(); ++i)
        {
            const double t = (double) i / rate;
            // The level climbs in a straight line to 1 at 0.64 s, 80 % of the 0.8 s, then falls by
            // a factor of e every 20 ms. Both branches give 1 at 0.64 s, so the turn has no jump,
            // and the expected hit count is 0.
            const double env = t < 0.64 ? t / 0.64 : std::exp (-(t - 0.64) / 0.02);
            a[i] = (float) (env * std::sin (2.0 * M_PI * 200.0 * t));
        }
        cases.push_back ({ "swell to 80 %", a, SoundKind::reverse, soundshape::reverse, drumfamily::other, 0 });
    }

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SoundMeasures m;
        const auto r = listen (c.audio, &m);
        EXPECT_EQ (soundKindId (r.kind), soundKindId (c.kind));
        EXPECT_EQ (r.shape, c.shape);
        EXPECT_EQ (r.family, c.family);
        EXPECT_EQ (m.hits, c.hits);
    }
}

TEST (KindFromAudio, MeasuresTimesGapsAndPitch)
{
    auto a = test::silence (rate, 2.0);
    for (int i = 0; i < 8; ++i)
        test::addDecayingSine (a, rate, 0.1 + i * 0.25, 110.0, 0.03);
    SoundMeasures m;
    const auto r = listen (a, &m);
    EXPECT_NEAR (m.firstHitSec, 0.1, 0.005);
    EXPECT_NEAR (m.secondHitSec, 0.35, 0.005);
    EXPECT_NEAR (m.firstGapMs, 250.0, 5.0);
    EXPECT_NEAR (m.medianGapMs, 250.0, 5.0);
    // Gaps of 0.25 s are 240 hits a minute; the expected 120 BPM takes each gap as half a beat.
    EXPECT_NEAR (m.tempo, 120.0, 3.0);
    EXPECT_GT (m.regularity, 0.95f);
    EXPECT_NEAR (m.pitchHz, 110.0f, 2.0f);
    EXPECT_GT (m.pitchConf, 0.9f);
    EXPECT_FLOAT_EQ (r.conf, 0.85f);

    // A stereo 48 kHz copy is resampled and gives the same reading.
    juce::AudioBuffer<float> stereo (2, (int) (2.0 * 48000.0));
    // JUCE leaves a new buffer's samples unset, and the loops below write only 30 ms per hit, so
    // the rest must be zeroed first.
    stereo.clear();
    for (int i = 0; i < 8; ++i)
        for (int s = 0; s < 1440; ++s)
        {
            const double t = s / 48000.0;
            // 1440 samples are 30 ms, one decay time, so each tone stops at about 37 % of its
            // starting level. The last starts at sample 88800 and ends well inside the 96000.
            const auto v = (float) (0.9 * std::exp (-t / 0.03) * std::sin (2.0 * M_PI * 110.0 * t));
            stereo.setSample (0, (int) ((0.1 + i * 0.25) * 48000.0) + s, v);
            stereo.setSample (1, (int) ((0.1 + i * 0.25) * 48000.0) + s, v);
        }
    const auto m48 = measureSound (stereo, 48000.0);
    EXPECT_EQ (m48.hits, 8);
    EXPECT_NEAR (m48.tempo, 120.0, 3.0);
}

TEST (KindFromAudio, ReadsKindsFromMeasures)
{
    auto oneShot = [] { SoundMeasures m; m.duration = 0.5; m.hits = 1; return m; };
    // conf may be written above the 0.55 cap, because the check takes the smaller value. The
    // snare's 0.56 is expected as 0.55, while the weak kick's 0.7 * 0.68 = 0.476 stays as it is.
    struct Case { const char* name; SoundMeasures m; SoundKind kind; float conf; std::uint8_t family; float familyConf; };
    std::vector<Case> cases;
    { auto m = oneShot(); m.band0 = 0.8f; m.centroidHz = 90; cases.push_back ({ "kick", m, SoundKind::kick, 0.55f, 1, 1.0f }); }
    { auto m = oneShot(); m.band0 = 0.8f; m.centroidHz = 90; m.decayMs = 900; m.pitchHz = 48; m.pitchConf = 0.9f;
      cases.push_back ({ "808", m, SoundKind::kick808, 0.55f, 1, 1.0f }); }
    { auto m = oneShot(); m.band0 = 0.56f; m.centroidHz = 150; cases.push_back ({ "weak kick", m, SoundKind::kick, 0.7f * 0.68f, 1, 0.68f }); }
    { auto m = oneShot(); m.band3 = 0.45f; m.band4 = 0.45f; m.flatness = 0.5f; m.decayMs = 500;
      cases.push_back ({ "open hat", m, SoundKind::openHat, 0.55f, 3, 1.0f }); }
    { auto m = oneShot(); m.band3 = 0.45f; m.band4 = 0.45f; m.flatness = 0.5f; m.decayMs = 1500;
      cases.push_back ({ "crash", m, SoundKind::crash, 0.55f, 3, 1.0f }); }
    { auto m = oneShot(); m.band2 = 0.5f; m.band3 = 0.4f; m.pitchConf = 0.95f; m.decayMs = 100;
      cases.push_back ({ "block", m, SoundKind::woodblock, 0.55f, 4, 1.0f }); }
    { auto m = oneShot(); m.band2 = 0.5f; m.band3 = 0.4f; m.pitchConf = 0.95f; m.decayMs = 400; m.centroidHz = 4000;
      // Woodblock, triangle and cowbell share their bands and pitch confidence. A 100 ms decay
      // gives the block; at 400 ms the centroid decides, 4000 Hz for the triangle and 1000 Hz for
      // the cowbell.
      cases.push_back ({ "triangle", m, SoundKind::triangle, 0.55f, 4, 1.0f }); }
    { auto m = oneShot(); m.band2 = 0.5f; m.band3 = 0.4f; m.pitchConf = 0.95f; m.decayMs = 400; m.centroidHz = 1000;
      cases.push_back ({ "cowbell", m, SoundKind::cowbell, 0.55f, 4, 1.0f }); }
    { auto m = oneShot(); m.band1 = 0.45f; m.band2 = 0.45f; cases.push_back ({ "snare", m, SoundKind::snare, 0.56f, 2, 0.8f }); }
    { auto m = oneShot(); m.band1 = 0.3f; m.band4 = 0.3f; cases.push_back ({ "nothing", m, SoundKind::unknown, 0.0f, 0, 0.0f }); }
    { auto m = oneShot(); m.duration = 3.0; m.hits = 3; m.medianGapMs = 400; m.regularity = 0.3f;
      // Three hits in 3 s with a regularity of 0.3 are too uneven for a loop, so they read as
      // texture with no family.
      cases.push_back ({ "irregular long", m, SoundKind::texture, 0.55f, 0, 0.0f }); }
    { auto m = oneShot(); m.duration = 2.0; m.hitAttackMs = 50; cases.push_back ({ "slow swell", m, SoundKind::texture, 0.55f, 0, 0.0f }); }
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto r = kindFromMeasures (c.m);
        EXPECT_EQ (soundKindId (r.kind), soundKindId (c.kind));
        EXPECT_NEAR (r.conf, std::min (0.55f, c.conf), 1e-5f);
        EXPECT_EQ (r.family, c.family);
        EXPECT_NEAR (r.familyConf, c.familyConf, 1e-5f);
    }
}

TEST (KindFromAudio, Families)
{
    EXPECT_EQ (kindFamily (SoundKind::floorTom), drumfamily::kick);
    EXPECT_EQ (kindFamily (SoundKind::cajon), drumfamily::snareOrDrum);
    EXPECT_EQ (kindFamily (SoundKind::rattle), drumfamily::hatOrShaker);
    EXPECT_EQ (kindFamily (SoundKind::chimes), drumfamily::blockOrBell);
    EXPECT_EQ (kindFamily (SoundKind::vox), drumfamily::other);
    // kindFamily names one family per kind, but isOfFamily can accept more: a tom passes as kick
    // and as snareOrDrum. The tom rows of the decision table rest on this.
    EXPECT_TRUE (isOfFamily (SoundKind::tom, drumfamily::kick));
    EXPECT_TRUE (isOfFamily (SoundKind::tom, drumfamily::snareOrDrum));
    EXPECT_FALSE (isOfFamily (SoundKind::snare, drumfamily::kick));
    EXPECT_EQ (kindFamilyText (1), "A KICK");
    EXPECT_EQ (kindFamilyText (2), "A SNARE OR A DRUM");
    EXPECT_EQ (kindFamilyText (3), "A HAT OR A SHAKER");
    EXPECT_EQ (kindFamilyText (4), "A BLOCK OR A BELL");
    EXPECT_EQ (kindFamilyText (7), "SOMETHING ELSE");
}

TEST (KindDecision, CombinesReadingsInOrder)
{
    auto name = [] (SoundKind k, float conf, bool folder = false, bool loop = false)
    {
        NameReading n;
        n.kind = k;
        n.conf = conf;
        n.fromFolder = folder;
        n.loop = loop;
        // The same tempo goes into every row, so the last check shows that it comes through
        // whether the name, the sound, a pick or the user decides the kind.
        n.bpm = 97.0;
        return n;
    };
    auto sound = [] (SoundKind k, float conf, std::uint8_t family, float familyConf, std::uint8_t shape = soundshape::oneShot)
    {
        SoundReading s;
        s.kind = k;
        s.conf = conf;
        s.family = family;
        s.familyConf = familyConf;
        s.shape = shape;
        return std::optional<SoundReading> (s);
    };
    struct Case
    {
        const char* name;
        NameReading n;
        std::optional<SoundReading> s;
        // Empty means that no such choice was made. Either one, when set, overrides the name and
        // the sound, even a name with confidence 1.
        std::optional<SoundKind> picked, user;
        SoundKind kind;
        float conf;
        // The flag is settled apart from the kind: a regular sound sets it on a kick but not on a
        // ride, a user's kick clears the one the name gave, and a picked ride leaves it set.
        bool loop;
        // Codes expected below: 0 when nothing gave a kind, 1 for a folder's name, 2 for the
        // sound, 4 for the file's own name, 5 for picked and 6 for user.
        std::uint8_t source;
    };
    // Where name and sound agree, the tom rows fit 0.5 + 0.35 * familyConf: 0.85 at 1.0 and 0.71
    // at 0.6. Where they disagree, a name at 0.5 loses to the sound, which then counts 0.45
    // instead of its own 0.55, while a name at 0.9 holds.
    const Case cases[] = {
        { "agreeing snare", name (SoundKind::snare, 0.6f), sound (SoundKind::snare, 0.55f, 2, 1.0f), {}, {}, SoundKind::snare, 0.85f, false, 4 },
        { "sound overrides weak name", name (SoundKind::kick, 0.5f), sound (SoundKind::closedHat, 0.55f, 3, 0.8f), {}, {}, SoundKind::closedHat, 0.45f, false, 2 },
        { "strong name holds", name (SoundKind::kick, 0.9f), sound (SoundKind::closedHat, 0.55f, 3, 0.8f), {}, {}, SoundKind::kick, 0.9f, false, 4 },
        { "tom agrees with kick family", name (SoundKind::tom, 0.5f), sound (SoundKind::kick, 0.55f, 1, 1.0f), {}, {}, SoundKind::tom, 0.85f, false, 4 },
        { "tom agrees with drum family", name (SoundKind::tom, 0.5f, true), sound (SoundKind::snare, 0.55f, 2, 0.6f), {}, {}, SoundKind::tom, 0.71f, false, 1 },
        { "no name kind", name (SoundKind::unknown, 0.0f), sound (SoundKind::openHat, 0.55f, 3, 0.9f), {}, {}, SoundKind::openHat, 0.55f, false, 2 },
        { "nothing at all", name (SoundKind::unknown, 0.0f), sound (SoundKind::unknown, 0.0f, 0, 0.0f), {}, {}, SoundKind::unknown, 0.0f, false, 0 },
        { "name alone", name (SoundKind::clap, 0.6f, true), std::nullopt, {}, {}, SoundKind::clap, 0.6f, false, 1 },
        { "user loop", name (SoundKind::kick, 1.0f), std::nullopt, {}, SoundKind::loop, SoundKind::loop, 1.0f, true, 6 },
        { "user kick clears loop", name (SoundKind::kick, 1.0f, false, true), std::nullopt, {}, SoundKind::kick, SoundKind::kick, 1.0f, false, 6 },
        { "picked wins", name (SoundKind::kick, 1.0f, false, true), sound (SoundKind::snare, 0.55f, 2, 1.0f), SoundKind::ride, {}, SoundKind::ride, 0.95f, true, 5 },
        { "regular sound makes a loop", name (SoundKind::kick, 1.0f), sound (SoundKind::loop, 0.85f, 0, 0.0f, soundshape::loop), {}, {}, SoundKind::kick, 1.0f, true, 4 },
        { "ringing kinds are not loops", name (SoundKind::ride, 1.0f), sound (SoundKind::loop, 0.85f, 0, 0.0f, soundshape::loop), {}, {}, SoundKind::ride, 1.0f, false, 4 },
        { "a rolled snare", name (SoundKind::snareGhost, 0.8f), sound (SoundKind::snareRoll, 0.55f, 2, 0.8f, soundshape::roll), {}, {}, SoundKind::snareRoll, 0.85f, false, 4 },
        { "loop name stays", name (SoundKind::loop, 0.9f, false, true), sound (SoundKind::closedHat, 0.55f, 3, 1.0f), {}, {}, SoundKind::loop, 0.9f, true, 4 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto d = decideKind (c.n, c.s, c.picked, c.user);
        EXPECT_EQ (soundKindId (d.kind), soundKindId (c.kind));
        EXPECT_NEAR (d.conf, c.conf, 1e-5f);
        EXPECT_EQ (d.loop, c.loop);
        EXPECT_EQ (d.source, c.source);
        EXPECT_EQ (d.bpm, 97.0);
    }
}
