/*
 * Checks that the take being worked on is refreshed from the live processor state by makeStateTree
 * and by republishState, while the other take stays as it was. The test writes straight into the
 * processor's fields and parameters, calls one of the two, then reads the stored takes back. With
 * activeTakeIndex at -1 no take is written.
 */
#include <gtest/gtest.h>
#include "TempDataRoot.h"
#include "processor/DuskerProcessor.h"
#include "core/LaneFactory.h"
#include "processor/ParameterLayout.h"
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
class StoreCurrentTakeTest : public ::testing::Test
{
protected:
    void setRaw (const char* id, float value)
    {
        auto* param = fieldsOf (p).parameters.getParameter (id);
        param->setValueNotifyingHost (param->convertTo0to1 (value));
    }

    // Declared before the processor, so it is constructed first and destroyed last; p is given a
    // path under it.
    test::TempDataRoot root;
    DuskerProcessor p { root.root().getChildFile ("no content") };
};
} // namespace

TEST_F (StoreCurrentTakeTest, TheActiveTakeFollowsTheLiveStateWhenSavedOrCommitted)
{
    Take take;
    take.number = 4;
    take.name = "KEPT NAME";
    fieldsOf (p).takes = { take, take };

    fieldsOf (p).activeTakeIndex = -1;
    fieldsOf (p).pattern.lanes.push_back (makeLane (Role::clap));
    p.makeStateTree();
    EXPECT_TRUE (fieldsOf (p).takes[0].pattern.lanes.empty()); // no take is being worked on

    fieldsOf (p).activeTakeIndex = 1;
    setRaw (paramid::swing, 0.4f);
    setRaw (paramid::bpm, 121.0f);
    setRaw (paramid::masterGain, 3.0f);
    fieldsOf (p).humanizeSeed = 77;
    fieldsOf (p).padReverb.size = 0.3f;
    p.makeStateTree();
    const auto& t = fieldsOf (p).takes[1];
    EXPECT_EQ (t.pattern.lanes.size(), fieldsOf (p).pattern.lanes.size());
    EXPECT_NEAR (t.swing, 0.4f, 1e-4f);
    EXPECT_NEAR (t.bpm, 121.0, 1e-3);
    EXPECT_EQ (t.humanizeSeed, 77u);
    EXPECT_EQ (t.reverb.size, 0.3f);
    // The mixer holds the normalised value, so the 3.0 set above is compared with getValue(), not
    // with 3.0.
    EXPECT_FLOAT_EQ ((float) t.mixer["masterGain"], fieldsOf (p).parameters.getParameter (paramid::masterGain)->getValue());
    EXPECT_EQ (t.mixer.size(), 16);
    // Number and name belong to the take itself, so the refresh has to leave them alone.
    EXPECT_EQ (t.number, 4);
    EXPECT_EQ (t.name, "KEPT NAME");
    EXPECT_TRUE (fieldsOf (p).takes[0].pattern.lanes.empty());

    // Every commit refreshes it too, also one that records no step.
    fieldsOf (p).pattern.lanes.push_back (makeLane (Role::kick));
    p.republishState();
    EXPECT_EQ (fieldsOf (p).takes[1].pattern.lanes.size(), fieldsOf (p).pattern.lanes.size());
}
