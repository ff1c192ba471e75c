// A character put on a finished automatic mix: the rack checks it needs, the sound stage's
// lane marks and loudness match, the master treatment, merging onto a mix, and the
// fingerprints that tell the mix's own moves from the user's.
#include "AutomixRig.h"
#include "core/InsertedModules.h"
#include "core/LaneFactory.h"
#include "core/ModuleSlots.h"
#include "mix/automix/Dressing.h"
#include "mix/automix/LaneDressHash.h"
#include "mix/automix/LaneRackChecks.h"
#include "mix/automix/SoundStage.h"
#include "mix/automix/SolverRenders.h"
#include <gtest/gtest.h>

using namespace dusker;

namespace
{
Lane laneWithRack (std::initializer_list<int> seats)
{
    Lane lane = makeLane (Role::snare);
    auto& m = lane.modules;
    m.insertedMask = 0;
    m.slots.fill (module::emptySeat);
    size_t s = 0;
    for (int id : seats)
    {
        m.insertedMask |= 1 << id;
        m.slots[s++] = (std::uint8_t) id;
    }
    return lane;
}

const automix::Result& finished()
{
    static const automix::Result result = [] {
        auto r = mixtest::makeRequest ({ { Role::kick, 0, 4, 0.9f, 0 }, { Role::snare, 4, 8, 0.85f, 1 },
                                         { Role::closedHat, 0, 2, 0.6f, 2 }, { Role::shaker, 2, 4, 0.5f, 4 } },
                                       1, 44100.0, 31);
        r.lanes[3].kept = true;
        return automix::run (r);
    }();
    return result;
}
} // namespace

TEST (AutomixRack, SoundModuleSeatsAndOrder)
{
    // Seven inserted modules and no sound module: no room, nothing changes.
    auto full = laneWithRack ({ module::eq, module::saturation, module::boom, module::chorus, module::pitch,
                                module::glue, module::tape });
    const auto before = full.modules.slots;
    EXPECT_FALSE (automix::ensureSoundModule (full));
    EXPECT_EQ (full.modules.slots, before);
    EXPECT_EQ (full.assist.modulesOn, 0);

    // Limiter then sound: the sound module takes the limiter's seat and the limiter follows.
    auto limited = laneWithRack ({ module::limit, module::sound });
    ASSERT_TRUE (automix::ensureSoundModule (limited));
    const auto seats = moduleSlots (limited.modules);
    EXPECT_EQ (seats[0], module::sound);
    EXPECT_EQ (seats[1], module::limit);
    EXPECT_EQ (limited.assist.modulesOn & (1 << module::sound), 0); // the user's own module

    auto plain = laneWithRack ({ module::eq });
    ASSERT_TRUE (automix::ensureSoundModule (plain));
    EXPECT_NE (insertedModules (plain) & (1 << module::sound), 0);
    EXPECT_NE (plain.assist.modulesOn & (1 << module::sound), 0); // inserted by the mix

    EXPECT_TRUE (automix::soundModuleIsLast (laneWithRack ({ module::sound, module::eq, module::reverb })));
    EXPECT_FALSE (automix::soundModuleIsLast (laneWithRack ({ module::sound, module::pitch })));
    EXPECT_FALSE (automix::soundModuleIsLast (laneWithRack ({ module::sound, module::glue })));
    EXPECT_TRUE (automix::hasSoundModule (laneWithRack ({ module::sound }).modules));
    EXPECT_FALSE (automix::hasSoundModule (laneWithRack ({ module::eq }).modules));
}

TEST (AutomixDressing, DressesMatchesLoudnessAndFinishesTheMaster)
{
    const auto& result = finished();
    ASSERT_TRUE (result.ok) << result.text;
    const auto& session = *result.session;

    std::vector<float> none;
    const auto d = automix::dress (session, character::crushed, 1.0f, nullptr, nullptr);
    ASSERT_TRUE (d.done);
    EXPECT_EQ (d.character, character::crushed);
    EXPECT_EQ (d.mix.masterChoice.id, mixCharacterId (character::crushed));
    EXPECT_FLOAT_EQ (d.mix.masterChoice.amount, 1.0f);
    EXPECT_TRUE (d.master.applied);
    EXPECT_LE (d.master.target, (float) session.finishLoudness + 0.05f + 1e-4f);
    EXPECT_LE (d.master.after.truePeak, -1.0);
    EXPECT_EQ (d.waves.lanes, session.laneCount);

    // Heard, unkept lanes wear the character; the kept shaker does not.
    PatternModel p = session.pattern;
    const auto marks = automix::solveSound (session, character::crushed, 1.0f, p, session.master);
    EXPECT_EQ (marks[0], automix::dressedMark);
    EXPECT_EQ (marks[3], 0);
    EXPECT_FALSE (p.lanes[3].dress.isActive());
    EXPECT_TRUE (p.lanes[0].dress.isActive());
    EXPECT_EQ ((std::uint32_t) p.lanes[0].assist.dressHash, laneDressHash (p.lanes[0], p.lanes[0].assist));

    // A dressed lane whose dressing carries the tone module sounds as loud as before.
    const auto strips = session.renderer->laneStrips (p);
    int matched = 0;
    for (int i = 0; i < 3; ++i)
        if ((p.lanes[(size_t) i].dress.modules.insertedMask & (1 << module::tone)) != 0)
        {
            ++matched;
            SCOPED_TRACE (i);
            const auto out = automix::renderLane (session, automix::laneStripFor (session, strips, p, i), i, nullptr);
            EXPECT_NEAR (automix::measureLaneHits (session, out, i).normalised, session.laneLoudness[(size_t) i], 0.75);
        }
    EXPECT_GT (matched, 0);

    // Keeping a mix's master keeps its gain and limiter knobs; a cancel ends undone.
    const auto kept = automix::dress (session, character::hard, 0.5f, nullptr, &result.steps[4]);
    ASSERT_TRUE (kept.done);
    EXPECT_FALSE (kept.master.applied);
    EXPECT_FLOAT_EQ (kept.mix.master.masterGain, result.steps[4].master.masterGain);
    EXPECT_FLOAT_EQ (kept.mix.masterModules.limitCeiling, result.steps[4].masterModules.limitCeiling);
    EXPECT_FALSE (automix::dress (session, character::hard, 0.5f, [] { return true; }, nullptr).done);
}

TEST (AutomixDressing, KeptMasterStillRecordsTheCharacter)
{
    auto session = *finished().session;
    session.keepMaster = true;
    PatternModel p = session.pattern;
    const auto dressBefore = p.master.dress;
    automix::solveSound (session, character::vintage, 0.6f, p, session.master);
    EXPECT_EQ (p.master.assist.id, mixCharacterId (character::vintage));
    EXPECT_FLOAT_EQ (p.master.assist.amount, 0.6f);
    EXPECT_EQ (p.master.dress.isActive(), dressBefore.isActive());
    EXPECT_EQ (p.master.modules.insertedMask, session.pattern.master.modules.insertedMask);
}

TEST (AutomixDressing, MergeTakesOnlyTheMixsOwnDressings)
{
    const auto& result = finished();
    const auto d = automix::dress (*result.session, character::dusty, 0.8f, nullptr, nullptr);
    ASSERT_TRUE (d.done);
    auto base = result.steps[4];
    base.lanes[0].dress.mix = 0.4f; // the user's wet amount stays
    const auto merged = automix::mergeDressing (base, d.mix);
    EXPECT_FLOAT_EQ (merged.master.masterGain, d.mix.master.masterGain);
    EXPECT_FLOAT_EQ (merged.masterModules.limitDrive, d.mix.masterModules.limitDrive);
    EXPECT_EQ (merged.masterChoice.id, d.mix.masterChoice.id);
    // The base never had the mix's sound module, so its lanes keep their own dressing.
    for (int i = 0; i < base.laneCount; ++i)
    {
        if ((base.lanes[(size_t) i].choice.modulesOn & (1 << module::sound)) == 0)
        {
            EXPECT_EQ (merged.lanes[(size_t) i].dress.isActive(), base.lanes[(size_t) i].dress.isActive()) << i;
        }
    }

    // Merging onto the dressing's own mix keeps its dressings, with the base's wet amount.
    auto own = d.mix;
    own.lanes[0].dress.mix = 0.4f;
    const auto again = automix::mergeDressing (own, d.mix);
    ASSERT_NE (own.lanes[0].choice.modulesOn & (1 << module::sound), 0);
    EXPECT_FLOAT_EQ (again.lanes[0].dress.mix, 0.4f);
    EXPECT_EQ (again.lanes[0].dress.sound, d.mix.lanes[0].dress.sound);
    EXPECT_TRUE (again.lanes[0].dress.isActive());
}

TEST (AutomixRun, APanTheMixPlacedGoesBackOnlyWhileTheUserLeftIt)
{
    auto request = mixtest::makeRequest ({ { Role::kick, 0, 4, 0.9f, 0 }, { Role::closedHat, 0, 2, 0.6f, 2 },
                                           { Role::closedHat, 1, 2, 0.6f, 2 } },
                                         1, 44100.0, 41);
    // Lane 1: an earlier move placed it at -0.5 and nothing changed since; lane 2: moved at
    // -0.5 too, but the user turned it to 0.4 afterwards.
    for (int i : { 1, 2 })
    {
        auto& lane = request.pattern.lanes[(size_t) i];
        lane.pan = -0.5f;
        lane.assist.flagB = true;
        lane.assist.dressHash = (std::int32_t) laneDressHash (lane, lane.assist);
    }
    request.pattern.lanes[2].pan = 0.4f;
    const auto result = automix::run (request);
    ASSERT_TRUE (result.ok);
    EXPECT_FLOAT_EQ (result.lanes[1].panAfter, 0.18f); // centred, then placed as the first hat
    EXPECT_FLOAT_EQ (result.lanes[2].panAfter, 0.4f);   // the user's pan stays, not placed
    EXPECT_FALSE (result.steps[0].lanes[2].choice.flagB);
}
