// The committed corpus of rolls: every style key, a few seeds, three densities, 1, 2 and 4 bars,
// each as a text grid of its lanes plus a hash of every hit field. Any change to what a saved
// session rolls shows up here as a diff. Run with TOLVA_UPDATE_ROLL_CORPUS=1 to rewrite the file
// after reviewing the diff.
#include <gtest/gtest.h>
#include "RollTestSupport.h"
#include "grooves/PercussionStyles.h"
#include "grooves/roll/RollOperations.h"
#include <cstring>
#include <sstream>
#include <juce_core/juce_core.h>

using namespace dusker;
using namespace dusker::rolltest;

namespace
{
// The position in this list is the lane order of the first set of rolls, and the hash walks lanes
// in that order. Moving a role therefore changes each of those grids and hashes.
constexpr Role corpusKit[] = { Role::kick,   Role::snare, Role::closedHat, Role::openHat, Role::clap, Role::rim,
                               Role::shaker, Role::perc,  Role::tom,       Role::ride,    Role::crash, Role::fx };

// FNV-1a over raw bytes: xor one byte in, then multiply, letting the unsigned product wrap. The
// running value comes in as h and goes out again, so calls chain and their order counts. With n at
// 0, h comes back unchanged.
std::uint64_t fnvBytes (std::uint64_t h, const void* data, size_t n)
{
    const auto* p = static_cast<const unsigned char*> (data);
    for (size_t i = 0; i < n; ++i)
        h = (h ^ p[i]) * 0x100000001b3ull;
    return h;
}

template <typename T>
std::uint64_t fnvValue (std::uint64_t h, T v)
{
    // Hashes the value as it lies in memory, so two floats that print alike but differ in the last
    // bit give different hashes. The width of T counts too: storing a field in a wider type
    // changes the hashes even when the numbers stay equal.
    return fnvBytes (h, &v, sizeof v);
}

// Every field of every hit, bit for bit.
std::uint64_t hitsHash (const PatternModel& p)
{
    std::uint64_t h = 0xcbf29ce484222325ull;
    // Walks all stored steps of a lane, not just the bars in use. A hit left past the loop end
    // changes the hash although the grid doesn't print it.
    for (const auto& lane : p.lanes)
        for (const auto& hits : lane.steps)
        {
            // The count separates the steps. Without it, two hits on step 0 would hash like one
            // hit on step 0 and the same second hit on step 1. The cast fixes the width, since
            // size_t differs between platforms.
            h = fnvValue (h, (std::uint32_t) hits.size());
            for (const auto& x : hits)
            {
                h = fnvValue (h, x.t);
                h = fnvValue (h, x.gate);
                h = fnvValue (h, x.v);
                h = fnvValue (h, x.p);
                h = fnvValue (h, x.cond);
            }
        }
    return h;
}

// One character per step: "." empty, a digit for a single hit's velocity, "r" a roll,
// "c" a hit with a pass condition.
char stepChar (const StepHits& hits)
{
    if (hits.empty())
        return '.';
    // Tested before the condition, so a step with several hits shows "r" even if its hits also
    // carry conditions.
    if (hits.size() > 1)
        return 'r';
    if (hits[0].cond != 0)
        return 'c';
    // Velocity is cut down to tenths: 0.85 gives 8.5 and prints "8". A velocity of 1.0 would give
    // 10, which isn't one digit, so it is capped at "9".
    return (char) ('0' + std::min (9, (int) (hits[0].v * 10.0f)));
}

void appendRoll (std::ostringstream& out, const std::string& title, const PatternModel& p)
{
    // The leading "==" marks where a roll begins. readableDiff searches for it, so both must
    // change together.
    out << "== " << title << " hash " << juce::String::toHexString ((juce::int64) hitsHash (p)) << "\n";
    for (const auto& lane : p.lanes)
    {
        std::string line = juce::String (lane.name).paddedRight (' ', 10).toStdString();
        for (int s = 0; s < p.bars * 16; ++s)
        {
            // Puts the divider before steps 16, 32 and 48, and none before step 0. A two-bar line
            // has 10 name columns, 16 steps, the divider and 16 more steps.
            if (s > 0 && s % 16 == 0)
                line += '|';
            line += stepChar (lane.steps[(size_t) s]);
        }
        out << line << "\n";
    }
}

// A kit of percussion sounds (and a kick, which takes none).
PatternModel percussionKit (int bars)
{
    PatternModel p;
    p.bars = bars;
    // Two perc lanes and two fx lanes share a role here, so only their traits and the reverse flag
    // set them apart. The length goes into traits.decay.
    auto add = [&p] (Role role, SoundKind kind, std::uint8_t band, std::uint16_t length, bool reversed)
    {
        p.lanes.push_back (makeLane (role));
        p.lanes.back().traits.kind = kind;
        p.lanes.back().traits.band = band;
        p.lanes.back().traits.decay = length;
        p.lanes.back().reverse = reversed;
    };
    add (Role::kick, SoundKind::kick, 0, 4, false);
    add (Role::perc, SoundKind::conga, 1, 3, false);
    add (Role::perc, SoundKind::bongo, 2, 2, false);
    add (Role::shaker, SoundKind::shaker, 3, 2, false);
    add (Role::cowbell, SoundKind::clave, 3, 1, false);
    add (Role::tom, SoundKind::tom, 1, 5, false);
    add (Role::fx, SoundKind::texture, 2, 40, false);
    add (Role::fx, SoundKind::riser, 2, 12, true);
    return p;
}

// Walks nested loops in a fixed order and builds a new pattern for each roll, so nothing carries
// over from one to the next. The order is part of the file: changing it moves blocks even when the
// rolls are the same.
std::string buildCorpus()
{
    std::ostringstream out;
    out << "# Roll corpus: style key, seed, density and bars; one line per lane (velocity digit,\n"
           "# r = roll, c = conditional hit, | between bars) and a hash of every hit field.\n";
    // The last seed needs all 64 bits, so cutting seeds to 32 bits somewhere along the way would
    // not go unnoticed.
    const std::uint64_t seeds[] = { 1, 0x5eed, 0xfeedfacecafebeefull };
    const float densities[] = { 0.15f, 0.5f, 0.9f };
    for (int f = 0; f < 8; ++f)
        for (int v = 0; v < styleCount (f); ++v)
            for (auto seed : seeds)
                for (float d : densities)
                    for (int bars : { 1, 2, 4 })
                    {
                        PatternModel p;
                        p.bars = bars;
                        for (auto role : corpusKit)
                            p.lanes.push_back (makeLane (role));
                        // Fields not set below keep their defaults, and laneTraits stays empty, so
                        // a changed default in RollRequest can show up in these rolls.
                        RollRequest r;
                        r.style = { (std::uint8_t) f, (std::uint8_t) v };
                        r.density = d;
                        // Weirdness comes in only at the top density: 0.15 and 0.5 roll with 0,
                        // 0.9 rolls with 0.6.
                        r.weird = d > 0.8f ? 0.6f : 0.0f;
                        rollPattern (p, r, seed);
                        std::ostringstream title;
                        title << styleKeyString (r.style) << " seed " << seed << " density " << d << " bars " << bars;
                        appendRoll (out, title.str(), p);
                    }
    for (int style = 0; style < percussionStyleCount; ++style)
        for (auto seed : { seeds[0], seeds[2] })
            for (float d : densities)
                for (int bars : { 1, 2, 4 })
                {
                    auto p = percussionKit (bars);
                    RollRequest r;
                    r.mode = 1;
                    r.percussionStyle = (std::uint8_t) style;
                    r.density = d;
                    r.ghosts = d;
                    r.weird = d > 0.8f ? 0.6f : 0.0f;
                    r.tempo = 100.0;
                    // Traits are matched to lanes by index, so they are copied in lane order and
                    // before the roll.
                    for (const auto& lane : p.lanes)
                        r.laneTraits.push_back (lane.traits);
                    rollPattern (p, r, seed);
                    std::ostringstream title;
                    title << "percussion." << percussionStyleId (style) << " seed " << seed << " density " << d << " bars " << bars;
                    appendRoll (out, title.str(), p);
                }
    return out.str();
}

juce::File corpusFile()
{
    return juce::File (juce::SystemStats::getEnvironmentVariable ("TOLVA_SOURCE_DIR", {}))
        .getChildFile ("tests/roll/corpus/rolls.txt");
}

// The first rolls that differ, each with its committed and new lines.
std::string readableDiff (const std::string& committed, const std::string& fresh)
{
    juce::StringArray a, b;
    a.addLines (committed);
    b.addLines (fresh);
    std::ostringstream out;
    int shown = 0;
    // Lines are paired by index and at most six differences are listed. An extra lane line shifts
    // what follows, so later rolls are then reported as well.
    for (int i = 0; i < std::max (a.size(), b.size()) && shown < 6; ++i)
    {
        // Reading past the end of a StringArray gives an empty string, so the surplus lines of the
        // longer text compare against nothing instead of failing.
        if (a[i] == b[i])
            continue;
        int head = i;
        while (head > 0 && ! a[head].startsWith ("=="))
            --head;
        out << "at line " << (i + 1) << " in roll " << a[head] << "\n  committed: " << a[i] << "\n  now:       " << b[i] << "\n";
        ++shown;
        // Stops one line before the next heading, because the ++i of the outer loop then lands on
        // it.
        while (i + 1 < std::max (a.size(), b.size()) && ! b[i + 1].startsWith ("=="))
            ++i; // one report per roll
    }
    return out.str();
}
} // namespace

TEST (RollCorpus, MatchesTheCommittedRolls)
{
    // Checked before the update branch too, so that a wrong or unset source folder stops the run
    // before a write.
    ASSERT_TRUE (corpusFile().getParentDirectory().isDirectory()) << "TOLVA_SOURCE_DIR is not set to the sources";
    const auto fresh = buildCorpus();
    if (juce::SystemStats::getEnvironmentVariable ("TOLVA_UPDATE_ROLL_CORPUS", {}) == "1")
    {
        // Written without a byte order mark and with plain "\n" on each platform, because the
        // comparison below is byte for byte.
        ASSERT_TRUE (corpusFile().replaceWithText (fresh, false, false, "\n"));
        return;
    }
    const auto committed = corpusFile().loadFileAsString().toStdString();
    ASSERT_FALSE (committed.empty()) << "no committed corpus at " << corpusFile().getFullPathName();
    // Compares inside EXPECT_TRUE, so a failure prints the short diff and not both full texts. The
    // diff is built only on failure.
    EXPECT_TRUE (committed == fresh) << readableDiff (committed, fresh)
                                     << "review the rolls, then rerun with TOLVA_UPDATE_ROLL_CORPUS=1 to accept them";
}
