// The master looks and their matcher, and the master section's operations on a live processor:
// the undo labels and captions of switching and resetting effects, and the shipped master.
#include "../editor/EditorRig.h"
#include "ui/mixer/MasterLooks.h"
#include "ui/mixer/MasterOps.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
// The master operations on a live processor with a kit loaded, so that lane 0 exists. The members
// are built in the order they are declared, and each needs the one before it: the target refers to
// the rig's processor, and the operations to the target.
struct OpsRig
{
    OpsRig() : ops (target) { EXPECT_TRUE (rig.loadFirstKit()); }
    // Dereferences the newest undo step, so call it after an operation that has recorded one.
    juce::String newestLabel() const { return fieldsOf (*rig.processor).undoHistory.newest()->label; }
    test::EditorRig rig;
    ProcessorMixTarget target { *rig.processor };
    MasterOps ops;
};
} // namespace

TEST (MasterLooks, MatchesTheFirstLookThatAgrees)
{
    struct Case
    {
        const char* name;
        MasterSettings m;
        int look;
    };
    // The arguments go in pairs of switch and mix: age, glue, tape, reverb. An effect switched off
    // matches whatever its mix, and one switched on with a mix within the tolerance of 0 agrees
    // with off. The tolerance lies between 0.004 and 0.006: against FLAT's glue of 0.5, 0.504
    // matches and 0.506 gives -1, no look.
    const Case cases[] = {
        { "shipped master is FLAT", MasterSettings {}, 0 },
        { "reverb off ignores its mix", masterEffects (false, 0, true, 0.5f, true, 0.35f, false, 0.5f), 0 },
        { "glue 0.004 away still agrees", masterEffects (false, 0, true, 0.504f, true, 0.35f, false, 0.18f), 0 },
        { "glue 0.006 away matches nothing", masterEffects (false, 0, true, 0.506f, true, 0.35f, false, 0.18f), -1 },
        { "age on at 0.004 counts as off", masterEffects (true, 0.004f, true, 0.5f, true, 0.35f, false, 0.18f), 0 },
        { "CRISPY: tape off", masterEffects (false, 0, true, 0.55f, false, 0.0f, false, 0.18f), 4 },
        { "ROOM", masterEffects (false, 0, true, 0.4f, true, 0.25f, true, 0.34f), 3 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (matchMasterLook (c.m), c.look);
    }
    // The order is pinned as well as the names, since looks are addressed by index here and in the
    // tests below.
    ASSERT_EQ (masterLookCount(), 6);
    EXPECT_EQ (masterLookNames().joinIntoString (","), "FLAT,DUSTY,NY 95,ROOM,CRISPY,RUINED");
}

TEST (MasterOps, RaisingAMixSwitchesItsEffectOnAsOneMasterStep)
{
    OpsRig r;
    r.target.setParameter ("tapeOn", 0.0f);
    // Counted after tapeOn was cleared through the target, so that this preparation stays out of
    // the sum.
    const int before = fieldsOf (*r.rig.processor).undoHistory.undoCount();
    r.ops.setMasterParameter ("tapeMix", 0.2f);
    EXPECT_TRUE (r.target.master().tapeOn);
    EXPECT_NEAR (r.target.master().tapeMix, 0.2f, 1e-4f);
    EXPECT_EQ (r.newestLabel(), "Master");
    // Two parameters change, the mix and the switch, but one undo takes both back.
    EXPECT_EQ (fieldsOf (*r.rig.processor).undoHistory.undoCount(), before + 1);
    r.ops.setMasterParameter ("tapeMix", 0.0f);
    // The coupling goes one way: a mix brought down to 0 leaves the effect on.
    EXPECT_TRUE (r.target.master().tapeOn);
    const int count = fieldsOf (*r.rig.processor).undoHistory.undoCount();
    // An unknown id is ignored and leaves no undo step.
    r.ops.setMasterParameter ("noSuchParameter", 1.0f);
    EXPECT_EQ (fieldsOf (*r.rig.processor).undoHistory.undoCount(), count);
}

TEST (MasterOps, AppliedLookIsTheCurrentOne)
{
    OpsRig r;
    for (int i = 0; i < masterLookCount(); ++i)
    {
        SCOPED_TRACE (masterLooks()[i].name);
        r.ops.applyLook (i);
        // The matcher returns the first look that agrees, so this also shows that no look is close
        // enough to an earlier one to be mistaken for it.
        EXPECT_EQ (matchMasterLook (r.target.master()), i);
    }
    const auto before = r.target.master();
    // Six looks have indices 0 to 5, so 6 is one past the end and must change nothing.
    r.ops.applyLook (6);
    EXPECT_EQ (matchMasterLook (r.target.master()), matchMasterLook (before));
}

TEST (MasterOps, EffectsOutAndInAreTwoLabelledSteps)
{
    OpsRig r;
    auto& p = *r.rig.processor;
    const auto name = r.ops.channelName (0);
    ASSERT_TRUE (name.isNotEmpty());
    const int before = fieldsOf (p).undoHistory.undoCount();
    // fromUTF8 is needed because the dash is not ASCII. The space after \x94 also ends the escape:
    // a hex digit straight after it would be read as part of it.
    EXPECT_EQ (r.ops.toggleEffectsOff (0), name + juce::String::fromUTF8 (" \xe2\x80\x94 EVERY EFFECT SWITCHED OUT"));
    EXPECT_TRUE (fieldsOf (p).pattern.lanes[0].fxOff);
    EXPECT_EQ (r.newestLabel(), name + " EFFECTS OFF");
    EXPECT_EQ (r.ops.toggleEffectsOff (0), name + juce::String::fromUTF8 (" \xe2\x80\x94 EFFECTS BACK IN"));
    EXPECT_FALSE (fieldsOf (p).pattern.lanes[0].fxOff);
    EXPECT_EQ (r.newestLabel(), name + " EFFECTS ON");
    EXPECT_EQ (fieldsOf (p).undoHistory.undoCount(), before + 2);
    // Neither switch may leave an edit gesture open, or later edits could be caught up in it.
    EXPECT_FALSE (p.editGesture());

    EXPECT_EQ (r.ops.toggleEffectsOff (-1), juce::String::fromUTF8 ("MASTER \xe2\x80\x94 EVERY EFFECT SWITCHED OUT"));
    EXPECT_EQ (r.newestLabel(), "MASTER EFFECTS OFF");
    // A channel that does not exist gives an empty caption.
    EXPECT_TRUE (r.ops.toggleEffectsOff (99).isEmpty());
}

TEST (MasterOps, ResetMasterGoesBackToTheShippedMaster)
{
    OpsRig r;
    auto& p = *r.rig.processor;
    // The gain is set to be kept: resetting concerns the effects, so -3 must survive it. The look
    // and fxOff are there to be undone.
    r.ops.setMasterParameter ("masterGain", -3.0f);
    r.ops.applyLook (5);
    fieldsOf (p).pattern.master.fxOff = true;
    EXPECT_EQ (r.ops.resetEffects (-1), juce::String::fromUTF8 ("MASTER \xe2\x80\x94 BACK AS IT SHIPPED"));
    EXPECT_EQ (r.newestLabel(), "RESET THE MASTER");
    const auto m = r.target.master();
    const MasterSettings shipped;
    EXPECT_EQ (m.glueOn, shipped.glueOn);
    EXPECT_EQ (m.tapeOn, shipped.tapeOn);
    EXPECT_FLOAT_EQ (m.glueMix, shipped.glueMix);
    EXPECT_FLOAT_EQ (m.tapeMix, shipped.tapeMix);
    EXPECT_NEAR (m.masterGain, -3.0f, 1e-3f);
    EXPECT_FALSE (fieldsOf (p).pattern.master.fxOff);
    // One bit per module id: 0x7c0 is bits 6 to 10, the five modules a shipped master has in its
    // rack.
    EXPECT_EQ (fieldsOf (p).pattern.master.modules.insertedMask, 0x7c0);
    // The reset master is the shipped one, so it reads as the neutral look.
    EXPECT_EQ (matchMasterLook (m), 0);
}

TEST (MasterOps, ResetLaneNamesTheLaneByKindAndNumber)
{
    OpsRig r;
    auto& p = *r.rig.processor;
    // The copy gives lane 0 a second lane of the same kind. push_back copes with an element of its
    // own vector, even when it has to reallocate.
    fieldsOf (p).pattern.lanes.push_back (fieldsOf (p).pattern.lanes[0]);
    // Without a custom name the lane is called by its kind and a number, which is the form tested
    // here.
    fieldsOf (p).pattern.lanes.back().customName.clear();
    // Something for the reset to take off.
    fieldsOf (p).pattern.lanes.back().saturate = 0.6f;
    p.patternChanged();
    const int last = (int) fieldsOf (p).pattern.lanes.size() - 1;
    const auto name = r.ops.channelName (last);
    EXPECT_TRUE (name.endsWith (" 1") || name.endsWith (" 2")) << name;
    EXPECT_EQ (r.ops.resetEffects (last), name + juce::String::fromUTF8 (" \xe2\x80\x94 EVERY EFFECT TAKEN OFF"));
    EXPECT_EQ (r.newestLabel(), "RESET " + name + "'S EFFECTS");
    EXPECT_FLOAT_EQ (fieldsOf (p).pattern.lanes[(size_t) last].saturate, 0.0f);
}
