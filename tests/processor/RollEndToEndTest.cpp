// A whole roll at the processor over the synthetic library, rendered offline: every lane that
// got hits also got a sound, and sounds.
#include <gtest/gtest.h>
#include "RollLibrary.h"
#include "TempDataRoot.h"
#include "core/LaneFactory.h"
#include "grooves/roll/RollOperations.h"
#include "grooves/roll/RollRequest.h"
#include "processor/DuskerProcessor.h"
#include "processor/OfflineRender.h"
#include "ProcessorFields.h"

using namespace dusker;
using namespace dusker::testsupport;

namespace
{
// Looks no further than the first bars * 16 steps, so hits stored past the pattern's length do not
// count: with 2 bars, steps 0 to 31 are read.
bool laneHasHits (const Lane& lane, int bars)
{
    for (int s = 0; s < bars * 16; ++s)
        if (! lane.steps[(size_t) s].empty())
            return true;
    return false;
}
} // namespace

// Goes through a roll in order: lanes and their sounds, then the pattern, then an offline render
// with a buffer for each lane. Percussion mode picks lanes and sounds in one call, while the other
// modes compose lanes first and reroll the sounds after the pattern.
TEST (RollEndToEnd, EveryLaneWithHitsSounds)
{
    test::TempDataRoot root;
    const auto content = root.root().getChildFile ("Content");
    // The packs must be on disk before the processor is made over their folder.
    ASSERT_TRUE (writeRollPacks (content, rollPacks()));
    DuskerProcessor p (content);
    p.setRateAndBufferSizeDetails (44100.0, 512);
    p.prepareToPlay (44100.0, 512);

    struct Case { const char* name; int family; std::uint8_t mode; std::uint8_t percussion; StyleKey style; };
    const Case cases[] = {
        { "trap", 6, 0, 0, { 6, 0 }, },
        { "classic", 0, 0, 0, { 0, 2 } },
        { "house", 7, 0, 0, { 7, 4 } },
        { "afro house percussion", 7, 1, 18, { 7, 4 } },
        { "mixed percussion", 0, 1, 0, { 0, 0 } },
    };
    for (const auto& c : cases)
        for (std::uint64_t seed : { 5u, 6u })
        {
            SCOPED_TRACE (juce::String (c.name) + " seed " + juce::String ((int) seed));
            SessionState s;
            s.pattern.lanes.clear();
            for (auto r : { Role::kick, Role::snare, Role::closedHat, Role::perc })
                s.pattern.lanes.push_back (makeLane (r));
            s.packId = "dusker.core";
            s.kitId = "core";
            p.openSession (std::move (s), true);

            RollSettings settings;
            settings.family = c.family;
            settings.generationMode = c.mode;
            settings.percussionStyle = c.percussion;
            const auto scope = p.soundSourcesFor (settings);
            if (c.mode == rolllimit::percussionMode)
            {
                ASSERT_TRUE (p.generatePercussion (c.percussion, seed, 0.8f, true, nullptr, 100.0, &scope, 1).ok);
            }
            else
            {
                const SoundPolicy policy { scope.restricted, scope.packIds, scope.collectionSounds };
                p.dropComposed808Lanes();
                // The xor gives the composition a seed of its own, apart from the plain seed that
                // the pattern and the sound reroll take.
                p.composeLanes (seed ^ 0xba4dba4dba4dull, 0.8f, c.style, policy);
            }
            RollRequest request;
            request.mode = c.mode;
            request.percussionStyle = c.percussion;
            request.style = c.style;
            request.density = 0.8f;
            request.tempo = 100.0;
            request.laneTraits = p.laneTraits (100.0);
            // Rolled in place in the processor's own pattern, so patternChanged() follows before
            // the export job is made from it.
            rollPattern (fieldsOf (p).pattern, request, seed);
            if (c.mode != rolllimit::percussionMode)
                p.rerollSounds (seed, c.style, &scope);
            p.patternChanged();

            ExportJob job;
            p.makeExportJob (job);
            LoadedKit kit;
            const auto render = renderSettingsFor (job, kit, true);
            std::vector<juce::AudioBuffer<float>> lanes;
            juce::AudioBuffer<float> reverb;
            int loopEnd = 0;
            ASSERT_TRUE (renderLanes (render, nullptr, lanes, reverb, loopEnd));
            int withHits = 0;
            // One index serves the pattern and the rendered buffers, so renderLanes() has to
            // return the lanes in pattern order. Lanes skipped here still use up their place.
            for (size_t i = 0; i < fieldsOf (p).pattern.lanes.size(); ++i)
            {
                const auto& lane = fieldsOf (p).pattern.lanes[i];
                if (! laneHasHits (lane, std::max (1, (int) fieldsOf (p).pattern.bars)) || lane.muted)
                    continue;
                ++withHits;
                SCOPED_TRACE (juce::String ((int) i) + " " + lane.name);
                EXPECT_TRUE (p.layerHasSound ((int) i, 0)) << "a lane with hits has a sound";
                ASSERT_LT (i, lanes.size());
                // A peak of 0.001 is 60 dB below full scale; a lane under it counts as silent.
                EXPECT_GT (lanes[i].getMagnitude (0, lanes[i].getNumSamples()), 0.001f) << "and it sounds";
            }
            // Without this floor, a roll that left the lanes empty or muted would pass with
            // nothing checked.
            EXPECT_GE (withHits, 3);
        }
    p.releaseResources();
}
