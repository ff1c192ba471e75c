// Rolling plays: after a roll of each genre family, and of percussion, the processor's blocks
// sound on every step the roll filled with sure hits, with the library's sounds on the lanes.
#include "RollFixture.h"
#include "RollLibrary.h"
#include "core/LaneFactory.h"
#include "ui/generator/RollSettingsOps.h"
#include "ProcessorFields.h"

namespace dusker
{
namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 240;

// For each 5 ms block: the play position at its start and its peak.
std::vector<std::pair<float, float>> render (DuskerProcessor& p, int blocks)
{
    // Rate and block size are set on the processor before it prepares, so both agree with the
    // blocks rendered below.
    p.setRateAndBufferSizeDetails (rate, blockSize);
    p.prepareToPlay (rate, blockSize);
    std::vector<std::pair<float, float>> out;
    juce::AudioBuffer<float> buffer (2 + 2 * 9, blockSize);
    for (int b = 0; b < blocks; ++b)
    {
        juce::MidiBuffer midi;
        buffer.clear();
        // Read before processBlock, which moves the clock on; read afterwards, a peak would be
        // paired with the position where its block ended.
        const float position = fieldsOf (p).clock.displayPosition.load();
        p.processBlock (buffer, midi);
        out.emplace_back (position, std::max (buffer.getMagnitude (0, 0, blockSize), buffer.getMagnitude (1, 0, blockSize)));
    }
    return out;
}

// Steps holding a hit that plays on every pass on a lane that sounds.
std::vector<int> sureSteps (const PatternModel& p)
{
    // The filter keeps hits whose sound can be demanded: certain, on every pass, at velocity 0.3
    // or more, using layer A and not pinned. The search before the push keeps a step from being
    // listed twice when several lanes hit it.
    std::vector<int> steps;
    for (int s = 0; s < p.bars * 16; ++s)
        for (const auto& lane : p.lanes)
            if (! lane.muted && ! lane.ns && lane.sample.sampleId.isNotEmpty())
                for (const auto& h : lane.steps[(size_t) s])
                    if (h.p >= 0.999f && h.cond == 0 && h.v >= 0.3f && (h.ly & 1) != 0 && ! h.pinned)
                        if (std::find (steps.begin(), steps.end(), s) == steps.end())
                            steps.push_back (s);
    return steps;
}
// Renders one pass of the loop and checks that every step with a sure hit sounds.
void expectSureStepsSound (DuskerProcessor& p)
{
    const auto steps = sureSteps (fieldsOf (p).pattern);
    // Without this, a roll with no sure hits would pass, since the loop below would have nothing
    // to check.
    ASSERT_FALSE (steps.empty());
    // A step is a quarter of a beat: at 120 BPM it lasts 0.125 s. One bar is rendered as 17 steps,
    // 2.125 s or 425 blocks; the extra step lets the last step's window fill completely.
    const double stepSeconds = 60.0 / p.currentBpm() / 4.0;
    const auto played = render (p, (int) std::ceil ((16 * fieldsOf (p).pattern.bars + 1) * stepSeconds * rate / blockSize));
    for (int s : steps)
    {
        float loudest = 0.0f;
        for (const auto& [position, peak] : played)
            if (position >= (float) s - 0.4f && position < (float) s + 0.6f)
                loudest = std::max (loudest, peak);
        EXPECT_GT (loudest, 0.005f) << "step " << s;
    }
}
} // namespace

TEST (RollPlays, EveryGenreFamilySoundsOnTheStepsItRolled)
{
    struct Case
    {
        const char* name;
        int family;
        bool percussion;
    };
    const Case cases[] { { "boom bap", 0, false }, { "jazz", 4, false }, { "lo-fi", 5, false },
                         { "trap", 6, false },     { "house", 7, false }, { "percussion", 0, true } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        test::RollRig rig (0x5eed0000ull + (std::uint64_t) c.family);
        auto& p = *rig.p;
        RollSettingsOps ops (p);
        if (c.percussion)
            ops.setPercussionStyle (18);
        else
            ops.setGenre (c.family, -1);
        // Set after the genre, because choosing trap from another genre switches the roll to four
        // bars.
        ops.setRollBars (1);
        // The starting lanes are removed so that those checked below come from the kit or from the
        // percussion lane added here.
        fieldsOf (p).pattern.lanes.clear();
        if (c.percussion)
        {
            auto perc = makeLane (Role::perc);
            ASSERT_TRUE (placePlayableSound (fieldsOf (p).library, Role::perc, perc, test::rollPackId, "perc1"));
            fieldsOf (p).pattern.lanes.push_back (perc);
        }
        else
            ASSERT_TRUE (rig.roller->ensureRollKit());
        // Swing would move hits away from the even step grid that the windows in
        // expectSureStepsSound assume.
        setPlainParameter (p, "swing", 0.0f);
        rig.roller->generateLoop();
        // Rolling must itself ask for playback; the rendering that follows only processes blocks
        // and never presses play.
        ASSERT_TRUE (fieldsOf (p).playRequest.load());
        for (const auto& lane : fieldsOf (p).pattern.lanes)
            if (! lane.ns)
            {
                EXPECT_EQ (lane.sample.packId, test::rollPackId) << lane.name;
            }

        expectSureStepsSound (p);
    }
}

TEST (RollPlays, AGenreRollPlaysSoundsOfThatGenresKits)
{
    struct Case
    {
        const char* name;
        int family;
        const char* pack;
        const char* kit;
    };
    // Counted over all four genres and checked once at the end, because a single roll need not put
    // a band on a lane.
    int stamped = 0;
    const Case cases[] { { "lo-fi", 5, "lofi.dust", "dust" },  { "trap", 6, "trap.gold", "gold" },
                         { "house", 7, "house.jack", "jack" }, { "boom bap", 0, "dusker.core", "core" } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        test::TempDataRoot root;
        const auto content = root.root().getChildFile ("Content");
        ASSERT_TRUE (testsupport::writeRollPacks (content, testsupport::rollPacks()));
        DuskerProcessor p (content);
        p.setSyncTempo (false, false);
        fieldsOf (p).varySounds = true;
        LoopRoller roller (p, root.dataRoot().getChildFile ("Recent rolls.json"));
        // The seed is the same on every call, so the cases differ by genre and kit and a failure
        // can be repeated.
        roller.nextSeed = [] { return 0xfeedull; };
        juce::String caption;
        roller.editor.caption = [&caption] (const juce::String& t) { caption = t; };
        RollSettingsOps ops (p);
        ops.setGenre (c.family, -1);
        ops.setRollBars (1);
        ops.toggleTempoLock(); // rolls pick the genre's tempo
        // With no lanes left and the genre's kit made current, ensureRollKit builds the lanes from
        // that kit before the roll.
        fieldsOf (p).pattern.lanes.clear();
        fieldsOf (p).kitPackId = c.pack;
        fieldsOf (p).kitId = c.kit;
        ASSERT_TRUE (roller.ensureRollKit());
        roller.generateLoop();

        int fromGenre = 0, withSound = 0;
        for (const auto& lane : fieldsOf (p).pattern.lanes)
        {
            if (! lane.ns && lane.sample.sampleId.isNotEmpty())
            {
                ++withSound;
                // Not every sounding lane has to come from the genre's pack, since varied sounds
                // may be drawn elsewhere; the check below asks for at least one.
                fromGenre += lane.sample.packId == c.pack ? 1 : 0;
            }
            if (lane.hasBand)
            {
                stamped++;
                EXPECT_EQ (lane.band, lane.bandFingerprint()) << lane.name; // so a later change by hand is seen
            }
        }
        EXPECT_GT (withSound, 0);
        EXPECT_GT (fromGenre, 0);
        // New sounds bring the kit's ambiance bed, named in the caption after the roll's style and tempo.
        const auto bed = std::find_if (fieldsOf (p).pattern.lanes.begin(), fieldsOf (p).pattern.lanes.end(), [] (const Lane& l) {
            return l.role == Role::ambiance && l.sample.sampleId.isNotEmpty();
        });
        EXPECT_TRUE (caption.startsWith ("THIS ROLL: ")) << caption;
        const auto* kit = fieldsOf (p).library.findPackKit (c.pack, c.kit);
        ASSERT_NE (kit, nullptr);
        const bool hasBed = kit->samplesByRole["ambiance"].isNotEmpty();
        // Compared in both directions: a kit with an ambiance sound must bring a bed lane, and a
        // kit without one must not leave any.
        EXPECT_EQ (bed != fieldsOf (p).pattern.lanes.end(), hasBed);
        if (hasBed)
        {
            // The middle dot is two bytes in UTF-8, and a juce::String built from a plain char
            // pointer expects ASCII, hence the explicit pointer type.
            EXPECT_TRUE (caption.contains (juce::String (juce::CharPointer_UTF8 (" BPM \xc2\xb7 ")))) << caption;
        }

        expectSureStepsSound (p);
    }
    EXPECT_GT (stamped, 0);
}
} // namespace dusker
