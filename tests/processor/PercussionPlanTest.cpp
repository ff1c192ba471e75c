// The parts a percussion roll places for a style and density, which lane sounds serve them,
// and where a texture or loop plays.
#include <gtest/gtest.h>
#include "core/LaneFactory.h"
#include "processor/PercussionPlan.h"
#include "processor/PercussionShaping.h"

using namespace dusker;

namespace
{
// Style numbers as buildPercussionPlan() takes them. Those from 18 to 28 also come with rules.
constexpr int shakers = 1, handDrums = 5, risers = 16, textures = 15, mixed = 0, tribal = 26, afroHouse = 18, shimmer = 28;
} // namespace

TEST (PercussionPlan, DensityChoosesHowManyPartsThereAre)
{
    // count is how many parts are placed, lists how many sets of sound kinds they draw on. The two
    // differ: one shaker list can serve three parts.
    struct Case { const char* name; int style; float density; int count; size_t lists; };
    // The density limits count as part of the upper range: 0.34 gives one shaker, 0.35 two. Tribal
    // has a row that starts at 0.5; 0.4999 is within the 0.0001 tolerance and includes it, for 4
    // parts, while 0.49 leaves it out, for 3. A density of -1 reaches no row, so the plan is
    // empty.
    const Case cases[] = {
        { "one shaker part below 0.35", shakers, 0.34f, 1, 1 },
        { "two from 0.35", shakers, 0.35f, 2, 1 },
        { "three from 0.8", shakers, 0.8f, 3, 1 },
        { "above 1 counts as 1", shakers, 7.0f, 3, 1 },
        { "mixed low", mixed, 0.34f, 3, 4 },
        { "mixed middle", mixed, 0.35f, 4, 4 },
        { "mixed high", mixed, 0.8f, 5, 4 },
        { "textures pair below 0.55", textures, 0.54f, 1, 2 },
        { "textures pair from 0.55", textures, 0.55f, 2, 2 },
        { "hand drums single + 1", handDrums, 0.0f, 2, 3 },
        { "a value without a recipe mixes", 200, 0.0f, 3, 4 },
        { "ensemble rows within 0.0001", tribal, 0.4999f, 4, 4 },
        { "ensemble row from 0.5 left out", tribal, 0.49f, 3, 3 },
        { "every row needs more density", tribal, -1.0f, 0, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto plan = buildPercussionPlan (c.style, c.density);
        EXPECT_EQ (plan.count, c.count);
        EXPECT_EQ (plan.parts.size(), c.lists);
        // Styles 18 to 28 have one rule per list, the others none.
        EXPECT_EQ (plan.rules.size(), c.style >= 18 && c.style <= 28 ? c.lists : 0u);
    }
    EXPECT_TRUE (buildPercussionPlan (risers, 0.0f).reversed);
    EXPECT_FALSE (buildPercussionPlan (textures, 0.0f).reversed);
    // Part 2 asks for a third list where there is only one, so it wraps round to the first.
    EXPECT_EQ (buildPercussionPlan (shakers, 0.9f).kindsOf (2).front(), SoundKind::shaker) << "lists repeat";
    EXPECT_TRUE (buildPercussionPlan (25, 0.0f).allowsLoops()) << "lofi dust's texture row takes loops";
    EXPECT_FALSE (buildPercussionPlan (afroHouse, 1.0f).allowsLoops());
    EXPECT_TRUE (buildPercussionPlan (afroHouse, 1.0f).hasKind (SoundKind::floorTom));
    EXPECT_FALSE (buildPercussionPlan (afroHouse, 0.0f).hasKind (SoundKind::floorTom)) << "toms only from 0.75";
}

TEST (PercussionPlan, LanesFitByKindReversalAndLength)
{
    // The table keeps pointers to these two lanes, which differ only in masterReverse.
    Lane plain = makeLane (Role::fx), reversed = makeLane (Role::fx);
    reversed.masterReverse = true;
    struct Case { const char* name; int style; float density; const Lane* lane; SoundKind kind; bool loop; double seconds; bool fits; };
    // Kind alone doesn't decide. In the shimmer style, chimes of 1 s fit even when reversed, but
    // at 2 s they only fit unreversed, as a texture. A loop needs a row that allows loops, even if
    // its kind is on a list.
    const Case cases[] = {
        { "risers recipe: a plain texture does not fit", risers, 0.0f, &plain, SoundKind::texture, false, 1.0, false },
        { "risers recipe: reversed it fits", risers, 0.0f, &reversed, SoundKind::texture, false, 1.0, true },
        { "risers recipe: a riser fits either way", risers, 0.0f, &plain, SoundKind::riser, false, 1.0, true },
        { "no recipe takes a loop", shakers, 0.0f, &plain, SoundKind::shaker, true, 1.0, false },
        { "a kind of no list", shakers, 0.0f, &plain, SoundKind::conga, false, 0.2, false },
        { "a long conga still serves hand drums", afroHouse, 0.0f, &plain, SoundKind::conga, false, 2.0, true },
        { "a short reversed chimes serves the accents", shimmer, 0.0f, &reversed, SoundKind::chimes, false, 1.0, true },
        { "a long reversed chimes serves nothing", shimmer, 0.0f, &reversed, SoundKind::chimes, false, 2.0, false },
        { "a long chimes is a texture", shimmer, 0.0f, &plain, SoundKind::chimes, false, 2.0, true },
        { "a texture shorter than its row wants", shimmer, 0.0f, &plain, SoundKind::texture, false, 1.7, false },
        { "a loop where a row takes loops", 25, 0.0f, &plain, SoundKind::shaker, true, 3.0, true },
        { "a loop where none does", shimmer, 0.0f, &plain, SoundKind::texture, true, 3.0, false },
        { "an empty plan", tribal, -1.0f, &plain, SoundKind::tom, false, 0.2, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (laneFitsPlan (buildPercussionPlan (c.style, c.density), *c.lane, c.kind, c.loop, c.seconds), c.fits);
    }
}

TEST (PercussionShaping, WindowsFitTheLoop)
{
    // A perfectly steady texture scores 1: with 2 bars and 48 steps of sound, the first g = 32 window.
    const std::vector<float> steady (200, 0.3f); // 10 s of 50 ms frames
    const double tempo = 120.0;                  // a step is 0.125 s
    auto w = textureWindow (steady, 0.05, 10.0, tempo, 32, 0.0f);
    EXPECT_EQ (w.steps, 32);
    EXPECT_NEAR (w.score, 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ (w.start, 0.0f);
    EXPECT_NEAR (w.end, 0.6f, 1e-5f) << "32 × 1.5 steps = 6 s of 10";
    EXPECT_EQ (textureWindow (steady, 0.05, 10.0, tempo, 16, 0.0f).steps, 16) << "one bar skips g = 32";
    EXPECT_EQ (textureWindow (steady, 0.05, 10.0, tempo, 48, 0.0f).steps, 16) << "48 is no multiple of 32";
    // 1 s is 8 steps. A window takes 1.5 times g, so g = 8 would need 12 steps, while g = 4 needs
    // 6.
    EXPECT_EQ (textureWindow (std::vector<float> (20, 0.3f), 0.05, 1.0, tempo, 32, 0.0f).steps, 4) << "1 s only fits g = 4";
    // The last of the equally good starts with r near 1.
    const auto late = textureWindow (steady, 0.05, 10.0, tempo, 32, 0.999f);
    EXPECT_NEAR (late.end, 1.0f, 1e-5f);

    const std::vector<float> three (3, 0.3f);
    // Three frames are too few to score, so the result must equal that of loopWindow() with the
    // same r.
    const auto fallback = textureWindow (three, 0.05, 10.0, tempo, 32, 0.5f);
    const auto loop = loopWindow (10.0, tempo, 32, 0.5f);
    EXPECT_EQ (fallback.steps, loop.steps);
    EXPECT_FLOAT_EQ (fallback.start, loop.start);
    EXPECT_EQ (loop.steps, 32);
    EXPECT_NEAR (loop.end - loop.start, 0.6f, 1e-5f);
    // The window covers 0.6 of the sound, which leaves 0.4 to move in. The start is r times 0.8 of
    // that room: 0.5 × 0.4 × 0.8 = 0.16.
    EXPECT_NEAR (loop.start, 0.5f * 0.4f * 0.8f, 1e-5f);
    const auto shortLoop = loopWindow (1.0, tempo, 32, 0.5f);
    EXPECT_EQ (shortLoop.steps, 4);
    // In a 1 s sound the window takes 0.75 s, so the room is 0.25 and the start 0.1.
    EXPECT_NEAR (shortLoop.start, 0.5f * 0.25f * 0.8f, 1e-6f);
    // 0.7 s is shorter than the 0.75 s that even g = 4 wants, so the start stays at 0.
    EXPECT_FLOAT_EQ (loopWindow (0.7, tempo, 32, 0.5f).start, 0.0f) << "no room to move";
    // A length of zero must still give a usable answer: 16 steps and an end at 1.
    const auto none = loopWindow (0.0, tempo, 32, 0.5f);
    EXPECT_EQ (none.steps, 16);
    EXPECT_FLOAT_EQ (none.end, 1.0f);

    SampleData sound;
    sound.sampleRate = 44100.0;
    // 2205 samples are 50 ms at 44.1 kHz, the frame length the windows above use. Each frame holds
    // a constant value, so its RMS is that value.
    sound.buffer.setSize (2, 2205 * 3 + 100);
    sound.buffer.clear();
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < sound.buffer.getNumSamples(); ++i)
            sound.buffer.setSample (ch, i, i < 2205 ? 0.5f : 0.25f);
    const auto frames = rmsFrames (&sound);
    ASSERT_EQ (frames.size(), 3u) << "2205-sample frames; the partial one is dropped";
    EXPECT_NEAR (frames[0], 0.5f, 1e-6f);
    EXPECT_NEAR (frames[2], 0.25f, 1e-6f);
    // One sample short of a frame gives no frames at all, and neither does a null sound.
    sound.buffer.setSize (1, 2204);
    EXPECT_TRUE (rmsFrames (&sound).empty());
    EXPECT_TRUE (rmsFrames (nullptr).empty());
    // The arguments are a start and a count: from index 1, two values, (4 + 9) / 2 = 6.5. A count
    // of 0 gives 0 and doesn't divide by zero.
    EXPECT_DOUBLE_EQ (meanSquare ({ 1.0f, 2.0f, 3.0f }, 1, 2), 6.5);
    EXPECT_DOUBLE_EQ (meanSquare ({ 1.0f }, 0, 0), 0.0);
}
