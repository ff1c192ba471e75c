/*
 * Dresses the lanes and the master of a pattern with a mix character. solveSound first dresses
 * each lane it may touch, then renders the dressed lanes to trim them back to the session's
 * laneLoudness, then handles the master, and takes the fingerprints last. The session is only
 * read, and its laneLoudness must already describe the undressed mix.
 */
#include "mix/automix/SoundStage.h"
#include "core/InsertedModules.h"
#include "core/LaneRack.h"
#include "mix/CharacterApply.h"
#include "mix/automix/LaneDressHash.h"
#include "mix/automix/LaneRackChecks.h"
#include "mix/automix/SolverRenders.h"

namespace dusker::automix
{
namespace
{
// An inactive dressing needs no sound module; one the mix inserted comes out again.
void dropIdleSoundModule (Lane& lane)
{
    if (! lane.dress.isActive() && (lane.assist.modulesOn & soundBit) != 0)
    {
        insertModule (lane, module::sound, false);
        lane.assist.modulesOn &= ~soundBit;
    }
}
} // namespace

std::array<std::int32_t, maxLanes> solveSound (const Session& session, MixCharacter character, float amount,
                                               PatternModel& pattern, const MasterSettings& master)
{
    std::array<std::int32_t, maxLanes> marks {};
    const int lanes = std::min (session.laneCount, (int) pattern.lanes.size());
    for (int i = 0; i < lanes; ++i)
    {
        const auto k = (size_t) i;
        if (! session.heard[k] || session.kept[k] || session.effect[k] || session.fxOff[k])
            continue;
        auto& lane = pattern.lanes[k];
        // The dressing acts through the sound module, so a lane that cannot get one is passed over
        // and keeps a mark of 0.
        if (! ensureSoundModule (lane))
            continue;
        const auto& t = session.tone[k];
        if (applyCharacterToDress (lane, lane.dress, character, amount, { t[0], t[1], t[2], t[3] }))
            marks[k] = dressedMark;
        dropIdleSoundModule (lane);
    }

    // Each dressed lane back to the loudness it had in the finished mix, through the dressing's
    // own tone trim; a lane whose sound module is followed by more of the rack is measured again.
    if (session.renderer != nullptr)
        for (int pass = 0; pass < 2; ++pass)
        {
            // Strips are fetched again on each pass so that the second one is built from the trims
            // the first one wrote.
            const auto strips = session.renderer->laneStrips (pattern);
            bool again = false;
            for (int i = 0; i < lanes; ++i)
            {
                auto& lane = pattern.lanes[(size_t) i];
                if (marks[(size_t) i] == 0 || (pass == 1 && soundModuleIsLast (lane)))
                    continue;
                const auto out = renderLane (session, laneStripFor (session, strips, pattern, i), i, nullptr);
                const double h = measureLaneHits (session, out, i).normalised;
                const bool toneInDress = (lane.dress.modules.insertedMask & (1 << module::tone)) != 0;
                // A lane too quiet to measure, or without a tone module in its dressing to carry
                // the trim, keeps its present setting.
                if (h < -120.0 || ! hasSoundModule (lane.modules) || ! toneInDress)
                    continue;
                auto& g = lane.dress.modules.toneTrim;
                // The trim maps 0..1 to -24..24 dB with 0.5 as no change, and the correction adds
                // to the trim already there. A target of -18 with a measured -21 and a trim of 0.5
                // gives 3 dB, so the trim becomes 3 / 48 + 0.5 = 0.5625.
                const double o = std::clamp ((session.laneLoudness[(size_t) i] - h) + (g - 0.5) * 48.0, -24.0, 24.0);
                g = (float) std::clamp (o / 48.0 + 0.5, 0.0, 1.0);
                again = again || ! soundModuleIsLast (lane);
            }
            if (! again)
                break;
        }

    auto& m = pattern.master;
    m.assist.id = mixCharacterId (character);
    m.assist.amount = amount;
    m.assist.masterHash = 0;
    m.assist.previousMix = { -1.0f, -1.0f, -1.0f };
    // A kept master still gets the character's id and amount above; its dressing and rack stay as
    // they are.
    if (! session.keepMaster)
    {
        const auto d = characterMasterDress (master, character, amount);
        if (d.isActive() && ensureSoundModule (m))
            m.dress = d;
        else
            m.dress = LaneDress {};
        dropIdleSoundModule (m);
        if (m.assist.modulesOn != 0)
            m.assist.dressHash = (std::int32_t) laneDressHash (m, m.assist);
    }
    // The fingerprints must come after the loudness passes, because a trim changed later would no
    // longer match them. Lanes without any recorded move keep the hash they had.
    for (int i = 0; i < lanes; ++i)
    {
        auto& lane = pattern.lanes[(size_t) i];
        if (lane.assist.modulesOn != 0 || lane.assist.flagA || lane.assist.flagB)
            lane.assist.dressHash = (std::int32_t) laneDressHash (lane, lane.assist);
    }
    return marks;
}
} // namespace dusker::automix
