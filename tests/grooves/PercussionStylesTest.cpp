// Percussion styles: texts, the picker's list, lookup of the ensemble definitions and their data.
#include "grooves/PercussionStyles.h"
#include <gtest/gtest.h>
#include <set>
#include <thread>

using namespace dusker;

namespace
{
// Checks the tables behind the percussion styles: their texts, the order offered in the picker,
// and the ensemble definitions with their parts, patterns, variations and fills. Style values run
// from 0 to 28, and only 18 to 28 have a definition, so loops that read definitions keep to that
// range. The general test applies the same rules to every part of every ensemble, and the last one
// pins single entries that those rules would not catch if they changed.
bool isStepText (const char* text, const char* alphabet)
{
    const juce::String t (text);
    return (t.length() == 16 || t.length() == 32) && t.containsOnly (alphabet);
}

// A set counts as empty only when main, busy and ghost are all empty texts.
bool isEmpty (const PartPatternSet& s)
{
    return juce::String (s.main).isEmpty() && juce::String (s.busy).isEmpty() && juce::String (s.ghost).isEmpty();
}
} // namespace

TEST (PercussionStyles, TextsByValueAndIdsReadBack)
{
    EXPECT_STREQ (percussionStyleId (0), "mixed");
    EXPECT_STREQ (percussionStyleId (14), "glitch");
    EXPECT_STREQ (percussionStyleName (14), "GLITCH");
    EXPECT_STREQ (percussionStyleName (9), "Bells & triangles");
    EXPECT_STREQ (percussionStyleId (28), "shimmer");
    EXPECT_STREQ (percussionStyleDescription (27), "A subtle looped texture that breathes under the beat. No rhythm, no hits.");
    // Values outside the range, on either side, fall back to the first style, so callers always
    // get a usable text.
    for (int v : { 29, 200, -1 })
    {
        EXPECT_STREQ (percussionStyleId (v), "mixed");
        EXPECT_STREQ (percussionStyleName (v), "Mixed percussion");
    }
    std::set<juce::String> ids;
    for (int v = 0; v < percussionStyleCount; ++v)
    {
        EXPECT_EQ (percussionStyleFromId (percussionStyleId (v)), static_cast<PercussionStyle> (v));
        ids.insert (percussionStyleId (v));
    }
    // A set drops duplicates, so 29 entries mean that no two styles share an id.
    EXPECT_EQ (ids.size(), 29u);
    // The lookup wants an exact match: another capital or a trailing space is enough to fall back
    // to mixed.
    EXPECT_EQ (percussionStyleFromId ("AfroHouse"), PercussionStyle::mixed);
    EXPECT_EQ (percussionStyleFromId ("afroHouse "), PercussionStyle::mixed);
    EXPECT_EQ (percussionStyleFromId (""), PercussionStyle::mixed);
    EXPECT_EQ (percussionStyleFromId ("latin"), PercussionStyle::latin);
}

TEST (PercussionStyles, PickerOffersThirteenAndClamps)
{
    const auto& offered = offeredPercussionStyles();
    // The order is the picker's own and not ascending: glitch, value 14, sits between 26 and 27. A
    // position in the picker must therefore not be taken for a style value.
    const int values[] = { 0, 18, 19, 20, 21, 22, 23, 24, 25, 26, 14, 27, 28 };
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ (static_cast<int> (offered[static_cast<size_t> (i)]), values[i]);
    // The argument is a position in the list, not a style value. Positions outside 0 to 12 are
    // held at the nearest end, so 13 gives the last entry.
    EXPECT_EQ (offeredPercussionStyle (-5), PercussionStyle::mixed);
    EXPECT_EQ (offeredPercussionStyle (13), PercussionStyle::shimmer);
    EXPECT_EQ (offeredPercussionStyle (10), PercussionStyle::glitch);
}

TEST (PercussionStyles, OnlyEnsembleStylesHaveADefinition)
{
    for (int v = 0; v < 18; ++v)
        EXPECT_EQ (percussionStyleSpec (v), nullptr) << v;
    for (int v : { 29, 100, 255 })
        EXPECT_EQ (percussionStyleSpec (v), nullptr) << v;
    for (int v = 18; v < 29; ++v)
    {
        const auto* spec = percussionStyleSpec (v);
        ASSERT_NE (spec, nullptr) << v;
        EXPECT_EQ (static_cast<int> (spec->style), v);
    }
    // 256 + 18 is 274, whose low byte is 18. The lookup thus treats large numbers differently from
    // the text functions, which turn any value out of range into mixed.
    EXPECT_EQ (percussionStyleSpec (256 + 18), percussionStyleSpec (18));  // the low byte counts
    EXPECT_EQ (percussionStyleSpec (18), percussionStyleSpec (18));
}

TEST (PercussionStyles, ConcurrentLookupsShareOneTable)
{
    const PercussionStyleSpec* seen[8] {};
    std::vector<std::thread> threads;
    // Each thread writes only its own element, and the results are read after all have joined, so
    // the test adds no data race of its own.
    for (int i = 0; i < 8; ++i)
        threads.emplace_back ([&seen, i] { seen[i] = percussionStyleSpec (28); });
    for (auto& t : threads)
        t.join();
    // Equal pointers show that all callers got the same object and not copies of their own.
    for (auto* p : seen)
        EXPECT_EQ (p, seen[0]);
    ASSERT_NE (seen[0], nullptr);
    EXPECT_EQ (seen[0]->parts.size(), 3u);
}

TEST (PercussionStyles, EnsembleDefinitions)
{
    struct Case
    {
        PercussionStyle style;
        double tempoMin, tempoMax, tempoDefault;
        float swing, humanize, shiftMs, levelDb, reverb;
        // The length of this list is also the expected number of parts. A 0 stands for a part
        // without variations, which can be a sustained sound but also the latin clave, whose
        // figure stays fixed.
        std::vector<int> variations;  // per part, in part order
    };
    using P = PercussionStyle;
    const Case cases[] = {
        { P::afroHouse, 118, 125, 122, 0.16f, 0.06f, 0, -11, 0, { 5, 7, 5, 5, 6 } },
        { P::latin, 92, 110, 100, 0, 0.05f, 0, -11, 0, { 0, 9, 11, 4, 4 } },
        { P::afrobeats, 100, 112, 106, 0.14f, 0.07f, 0, -11, 0, { 5, 6, 5, 5, 4 } },
        { P::dembow, 88, 100, 94, 0, 0.03f, 0, -11, 0, { 9, 9, 5, 9, 5 } },
        { P::samba, 94, 106, 100, 0.12f, 0.06f, 0, -11, 0, { 5, 4, 6, 5, 4 } },
        { P::discoFunk, 110, 122, 116, 0.1f, 0.07f, 0, -11, 0, { 6, 8, 6, 6 } },
        { P::trapPerc, 130, 150, 140, 0, 0.02f, 0, -11, 0, { 7, 6, 7, 6 } },
        { P::lofiDust, 72, 88, 80, 0.5f, 0.16f, 6, -13, 0.12f, { 9, 11, 0, 9 } },
        { P::tribal, 100, 124, 112, 0.06f, 0.07f, 0, -11, 0, { 6, 7, 5, 5 } },
        { P::ambientBed, 70, 92, 80, 0, 0, 0, -13, 0.18f, { 0, 0 } },
        { P::shimmer, 76, 104, 90, 0, 0.04f, 0, -12, 0.24f, { 0, 5, 0 } },
    };
    for (const auto& c : cases)
    {
        const auto* spec = percussionStyleSpec (static_cast<int> (c.style));
        ASSERT_NE (spec, nullptr);
        SCOPED_TRACE (percussionStyleId (static_cast<int> (c.style)));
        EXPECT_EQ (spec->steps, 16u);
        EXPECT_EQ (spec->tempoMin, c.tempoMin);
        EXPECT_EQ (spec->tempoMax, c.tempoMax);
        EXPECT_EQ (spec->tempoDefault, c.tempoDefault);
        EXPECT_FLOAT_EQ (spec->swing, c.swing);
        EXPECT_FLOAT_EQ (spec->humanize, c.humanize);
        EXPECT_FLOAT_EQ (spec->shiftMs, c.shiftMs);
        EXPECT_FLOAT_EQ (spec->levelDb, c.levelDb);
        EXPECT_FLOAT_EQ (spec->reverb, c.reverb);
        // This has to stop the test on a mismatch, because the loop uses the same index for both
        // lists.
        ASSERT_EQ (spec->parts.size(), c.variations.size());
        for (size_t i = 0; i < spec->parts.size(); ++i)
        {
            const auto& part = spec->parts[i];
            SCOPED_TRACE (i + 1);
            EXPECT_EQ (part.variations.size(), static_cast<size_t> (c.variations[i]));
            EXPECT_FALSE (part.kinds.empty());
            for (auto k : part.kinds)
                EXPECT_LT (static_cast<int> (k), soundKindCount);
            // Textures and risers are held sounds: they carry no step pattern and need a minimum
            // length above zero. For every other voice it is the reverse, with a pattern present
            // and no minimum length.
            const bool sustained = part.voice == PercussionVoice::texture || part.voice == PercussionVoice::riser;
            EXPECT_EQ (sustained, isEmpty (part.pattern));
            EXPECT_EQ (part.minSeconds > 0.0f, sustained);
            // Starting with the part's own figure means that a variation which merely repeats it
            // fails the insert below, just like two equal variations.
            std::set<juce::String> distinct { part.pattern.main };
            // Each of these texts may be empty, but one that is present must have 16 or 32 steps.
            // For a variation the main text is required.
            for (const auto* set : { &part.pattern, &part.alternate })
                for (const char* text : { set->main, set->busy, set->ghost })
                    EXPECT_TRUE (*text == 0 || isStepText (text, ".xXo")) << text;
            for (const auto& v : part.variations)
            {
                EXPECT_EQ (v.weight, 1);
                EXPECT_TRUE (isStepText (v.main, ".xXo")) << v.main;
                for (const char* text : { v.busy, v.ghost })
                    EXPECT_TRUE (*text == 0 || isStepText (text, ".xXo")) << text;
                // The made variations keep the figure's accents; every variation differs.
                const juce::String m (v.main), p (part.pattern.main);
                // Only the accents, written X, have to stay where they are; plain hits may move or
                // go. The style test sits in the loop condition, so the check is skipped for
                // afroHouse as a whole.
                for (int s = 0; s < p.length() && c.style != P::afroHouse; ++s)
                    if (p[s] == 'X')
                        EXPECT_EQ (m[s], 'X') << v.main;
                EXPECT_TRUE (distinct.insert (m).second) << v.main;
            }
            // Fills may also contain a dash, which patterns and variations may not.
            for (const auto& f : part.fills)
                for (const char* text : { f.main, f.busy, f.ghost })
                    EXPECT_TRUE (*text == 0 || isStepText (text, ".xXo-")) << text;
        }
    }
}

TEST (PercussionStyles, NamedFacts)
{
    const auto* latin = percussionStyleSpec (static_cast<int> (PercussionStyle::latin));
    const auto& clave = latin->parts[0];
    // The hits fall on steps 0, 6 and 12 of the first bar and on steps 4 and 8 of the second. The
    // figure needs both bars, so it is 32 characters long.
    EXPECT_STREQ (clave.pattern.main, "X.....x.....x.......x...x.......");  // son clave over two bars
    EXPECT_TRUE (clave.variations.empty());
    EXPECT_TRUE (clave.fills.empty());

    const auto* disco = percussionStyleSpec (static_cast<int> (PercussionStyle::discoFunk));
    const auto& claps = disco->parts[2];
    EXPECT_EQ (claps.voice, PercussionVoice::clicks);
    EXPECT_EQ (claps.pattern.weight, 3);
    ASSERT_EQ (claps.fills.size(), 2u);
    // An empty fill is a valid entry with a weight of its own, here 3 against 1 for the fill that
    // follows. Removing it as if it were blank data would change the balance of the list.
    EXPECT_TRUE (isEmpty (claps.fills[0]));
    EXPECT_EQ (claps.fills[0].weight, 3);
    EXPECT_EQ (claps.fills[1].weight, 1);

    int onLoops = 0;
    // The result is used without a null check, which is fine only while the loop stays within 18
    // to 28.
    for (int v = 18; v < 29; ++v)
        for (const auto& part : percussionStyleSpec (v)->parts)
            if (part.onLoops)
            {
                ++onLoops;
                EXPECT_EQ (v, static_cast<int> (PercussionStyle::lofiDust));
                EXPECT_EQ (part.voice, PercussionVoice::texture);
            }
    EXPECT_EQ (onLoops, 1);

    const auto* bed = percussionStyleSpec (static_cast<int> (PercussionStyle::ambientBed));
    for (const auto& part : bed->parts)
    {
        EXPECT_EQ (part.voice, PercussionVoice::texture);
        EXPECT_TRUE (isEmpty (part.pattern));
    }
    EXPECT_FLOAT_EQ (bed->parts[1].minDensity, 0.5f);

    const auto* afro = percussionStyleSpec (18);
    EXPECT_STREQ (afro->parts[1].alternate.main, "x....x.....x...X");
    // This is the last of the part's seven variations and runs over two bars, while the alternate
    // above has a single bar. Both lengths can occur within one part.
    EXPECT_STREQ (afro->parts[1].variations[6].main, "...x..X...x..xX.x..x..X...x.x.X.");
    EXPECT_EQ (afro->parts[1].fills.size(), 5u);
    EXPECT_STREQ (afro->parts[1].fills[2].ghost, "--------.o..o...");
    EXPECT_FLOAT_EQ (afro->parts[3].minDensity, 0.45f);
    const auto* shimmer = percussionStyleSpec (28);
    EXPECT_EQ (shimmer->parts[1].voice, PercussionVoice::sparkle);
    EXPECT_EQ (shimmer->parts[2].voice, PercussionVoice::riser);
    EXPECT_FLOAT_EQ (shimmer->parts[2].minSeconds, 1.2f);
}
