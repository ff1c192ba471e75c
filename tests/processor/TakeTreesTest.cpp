/*
 * Covers two ways a take moves in and out of the processor: as a tree, through writeTake, a saved
 * file and readTake, and as a mix, through parameterSnapshot and applyTake. Reading a tree brings
 * back the loop, mixer, reverb, seeds and tempo, but not the number or the name. Applying a take
 * sets the mixer and the pad reverb and leaves density alone.
 */
#include <gtest/gtest.h>
#include "TempDataRoot.h"
#include "TempFolder.h"
#include "core/LaneFactory.h"
#include "export/SavedTakes.h"
#include "processor/DuskerProcessor.h"
#include "processor/ParameterLayout.h"
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
// Takes the value in the parameter's own units and converts it, because the host call expects 0 to
// 1. The id must name an existing parameter.
void setParameter (DuskerProcessor& p, const char* id, float value)
{
    auto* parameter = fieldsOf (p).parameters.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

// Gives the value in the parameter's own units, unlike getValue(), which is normalised.
float raw (DuskerProcessor& p, const char* id)
{
    return fieldsOf (p).parameters.getRawParameterValue (id)->load();
}

Take sampleTake()
{
    Take take;
    take.pattern.lanes = { makeLane (Role::kick), makeLane (Role::clap) };
    take.pattern.lanes[1].steps[6].push_back (Hit {});
    take.pattern.lanes[1].duckAmt = 0.4f;
    take.pattern.bars = 2;
    // Mixer entries are normalised: 0.25 is what getValue() returns once the take is applied.
    take.mixer.set (paramid::masterGain, 0.25);
    take.mixer.set (paramid::tapeMix, 0.8);
    take.reverb.size = 0.9f;
    take.density = 0.7f;
    take.ghosts = 0.1f;
    take.weird = 0.3f;
    take.swing = 0.42f;
    take.humanize = 0.2f;
    take.humanizeSeed = 11;
    take.probSeed = 12;
    take.roll.fills = 0.8f;
    take.bpm = 101.0;
    take.number = 5;
    take.name = "Keeper";
    return take;
}
} // namespace

TEST (TakeTrees, AWrittenTakeReadsBackThroughASavedFile)
{
    test::TempDataRoot root;
    DuskerProcessor p;
    // Differs from the take's 101, so a later check can tell the processor's tempo from the
    // take's.
    setParameter (p, paramid::bpm, 93.0f);
    const auto original = sampleTake();
    const auto tree = p.writeTake (original, "  Keeper  ");
    ASSERT_TRUE (tree.isValid());

    dusker::testsupport::TempFolder temp;
    juce::File file;
    ASSERT_TRUE (takes::saveTake (temp.path(), "Keeper", {}, tree, &file).wasOk());
    const auto state = takes::readState (file);
    ASSERT_TRUE (state.isValid());

    Take read;
    // A leftover name shows that readTake clears it instead of leaving it as it was.
    read.name = "stale";
    ASSERT_TRUE (p.readTake (state, read));
    EXPECT_EQ (read.pattern.lanes.size(), 2u);
    EXPECT_EQ (read.pattern.bars, 2);
    EXPECT_EQ (read.pattern.lanes[1].steps[6].size(), 1u);
    EXPECT_NEAR ((double) read.mixer[paramid::masterGain], 0.25, 1e-3);
    EXPECT_NEAR ((double) read.mixer[paramid::tapeMix], 0.8, 1e-3);
    EXPECT_FLOAT_EQ (read.reverb.size, 0.9f);
    EXPECT_NEAR (read.density, 0.7f, 1e-4);
    EXPECT_NEAR (read.ghosts, 0.1f, 1e-4);
    EXPECT_NEAR (read.weird, 0.3f, 1e-4);
    EXPECT_NEAR (read.swing, 0.42f, 1e-4);
    EXPECT_NEAR (read.humanize, 0.2f, 1e-4);
    EXPECT_EQ (read.humanizeSeed, 11u);
    EXPECT_EQ (read.probSeed, 12u);
    EXPECT_FLOAT_EQ (read.roll.fills, 0.8f);
    EXPECT_NEAR (read.bpm, 101.0, 1e-3);
    EXPECT_EQ (read.number, 1);
    EXPECT_EQ (read.name, "");

    // A take without a tempo keeps the current one; a zero chance seed reads as the default.
    auto noTempo = original;
    noTempo.bpm = 0.0;
    noTempo.probSeed = 0;
    // The take read into still holds tempo 101 and seed 12 from the first pass, so 93 and the
    // default seed cannot be leftovers.
    ASSERT_TRUE (p.readTake (p.writeTake (noTempo, "x"), read));
    EXPECT_NEAR (read.bpm, 93.0, 1e-3);
    EXPECT_EQ (read.probSeed, defaultProbSeed);

    Take untouched = original;
    // A state with no session in it is refused, and the name of the take passed in survives.
    EXPECT_FALSE (p.readTake (juce::ValueTree ("DUSKER_STATE"), untouched));
    EXPECT_EQ (untouched.name, "Keeper");
}

TEST (TakeTrees, ApplyingATakeSetsOnlyItsMix)
{
    test::TempDataRoot root;
    DuskerProcessor p;
    fieldsOf (p).takes = { Take {}, Take {} };
    p.setActiveTakeIndex (1);
    EXPECT_EQ (fieldsOf (p).activeTakeIndex, 1);
    // Two takes make 0 and 1 the valid indices; 2 is out of range and ends as -1, no active take.
    p.setActiveTakeIndex (2);
    EXPECT_EQ (fieldsOf (p).activeTakeIndex, -1);

    const float density = raw (p, paramid::density);
    Take empty;
    empty.reverb.size = 0.1f;
    p.applyTake (empty); // no mix kept: nothing changes
    EXPECT_NE (fieldsOf (p).padReverb.size, 0.1f);

    auto take = sampleTake();
    p.applyTake (take);
    EXPECT_NEAR (fieldsOf (p).parameters.getParameter (paramid::masterGain)->getValue(), 0.25f, 1e-4);
    EXPECT_FLOAT_EQ (fieldsOf (p).padReverb.size, 0.9f);
    // The take holds density 0.7, but the live parameter must be exactly what it was before.
    EXPECT_EQ (raw (p, paramid::density), density);

    Take snapshot;
    p.parameterSnapshot (snapshot);
    EXPECT_NEAR ((double) snapshot.mixer[paramid::masterGain], 0.25, 1e-4);
    EXPECT_EQ (snapshot.mixer.size(), 16);
    EXPECT_FLOAT_EQ (snapshot.reverb.size, 0.9f);
    // The snapshot takes in the mixer and the reverb, but no loop.
    EXPECT_TRUE (snapshot.pattern.lanes.empty());

    Take seventh;
    seventh.number = 7;
    EXPECT_EQ (seventh.displayName(), "TAKE 7");
    seventh.name = "Late";
    EXPECT_EQ (seventh.displayName(), "Late");
}
