/*
 * Puts a mix character on a finished mix and carries such a dressing over to another mix. dress
 * copies the session's pattern and master, lets the sound stage change the copies, settles the
 * master and captures the outcome as a Mix with its waveforms. mergeDressing then takes the sound
 * dressings and master treatment from such a Mix while the other lane settings stay as in the
 * base.
 */
#include "mix/automix/Dressing.h"
#include "core/LaneRack.h"
#include "mix/automix/FinishStage.h"
#include "mix/automix/LaneDressHash.h"
#include "mix/automix/LaneRackChecks.h"
#include "mix/automix/SolverRenders.h"
#include "mix/automix/SoundStage.h"

namespace dusker::automix
{
namespace
{
Lane laneOf (const MixLane& entry)
{
    Lane lane;
    entry.applyTo (lane);
    return lane;
}
} // namespace

Dressing dress (const Session& session, MixCharacter character, float amount, std::function<bool()> cancel,
                const Mix* keepFrom)
{
    Dressing d;
    d.character = character;
    d.amount = std::clamp (amount, 0.0f, 1.0f);
    auto pattern = session.pattern;
    auto master = session.master;
    solveSound (session, character, d.amount, pattern, master);
    const auto cancelled = [&cancel] { return cancel && cancel(); };
    // A cancelled run returns with done still false, and its mix and waves are then not filled in.
    if (cancelled())
        return d;

    // Three cases: take over the master gain and limiter knobs of keepFrom, leave the session's
    // master as it stands, or solve it again. Only the last fills the master report.
    if (keepFrom != nullptr)
    {
        master.masterGain = keepFrom->master.masterGain;
        pattern.master.modules.limitDrive = keepFrom->masterModules.limitDrive;
        pattern.master.modules.limitCeiling = keepFrom->masterModules.limitCeiling;
    }
    else if (! session.keepMaster)
    {
        Finish previous;
        previous.gain = session.finishGain;
        previous.amount = session.finishAmount;
        previous.ceiling = session.finishCeiling;
        // The dressed pattern is rendered here, so this must follow solveSound. The search starts
        // from the earlier finish and aims no more than 0.05 above its loudness: -12.3 gives
        // -12.25 even if the session's target is -11.
        const auto f = solveFinish (session, renderMix (session, pattern), master, pattern.master.modules,
                                    pattern.master.dress, cancel, {}, 0.0f, 1.0f, &previous,
                                    session.finishLoudness + 0.05f);
        if (cancelled())
            return d;
        master.masterGain = f.gain;
        pattern.master.modules.limitDrive = f.amount;
        pattern.master.modules.limitCeiling = f.ceiling;
        d.master = f.report;
        d.master.lift = 0.0f;
    }
    d.mix = captureMix (pattern, master);
    // The limiter knob spans 18 dB: 0.25 with a master gain of -1 dB gives a push of 3.5 dB.
    const float drive = pattern.master.modules.limitDrive > 0.0f ? 18.0f * std::min (pattern.master.modules.limitDrive, 1.0f) : 0.0f;
    d.waves = makeWaves (session, pattern, drive + master.masterGain, ceilingGain (pattern.master.modules.limitCeiling));
    d.done = true;
    return d;
}

Mix mergeDressing (const Mix& base, const Mix& dressed)
{
    Mix out = base;
    for (int i = 0; i < std::min (base.laneCount, dressed.laneCount); ++i)
    {
        auto& entry = out.lanes[(size_t) i];
        const auto& from = dressed.lanes[(size_t) i];
        // A lane changes only if both mixes have the sound module there and the base lane's choice
        // marks it as switched on. Other lanes keep their dressing.
        if (! hasSoundModule (entry.modules) || (entry.choice.modulesOn & soundBit) == 0 || ! hasSoundModule (from.modules))
            continue;
        const float mix = entry.dress.mix;
        entry.dress = from.dress;
        entry.dress.mix = mix;
        // Taken after the new dress and the kept mix are in, so that the hash describes what the
        // lane now wears.
        entry.choice.dressHash = (std::int32_t) laneDressHash (laneOf (entry), entry.choice);
    }

    Lane m;
    m.modules = out.masterModules;
    m.dress = out.masterDress;
    m.assist = out.masterChoice;
    // The sound module is touched only when mark and module agree, both there or both absent. If
    // they differ, the base's module and dress stay.
    if (((m.assist.modulesOn & soundBit) != 0) == hasSoundModule (m.modules))
    {
        if (hasSoundModule (dressed.masterModules))
        {
            ensureSoundModule (m);
            const float mix = m.dress.mix;
            m.dress = dressed.masterDress;
            m.dress.mix = mix;
        }
        else if (hasSoundModule (m.modules))
        {
            insertModule (m, module::sound, false);
            m.assist.modulesOn &= ~soundBit;
        }
    }
    // Taken over in every case, even where the sound module was left alone, because the limiter
    // and gain were solved together.
    m.modules.limitDrive = dressed.masterModules.limitDrive;
    m.modules.limitCeiling = dressed.masterModules.limitCeiling;
    m.assist.id = dressed.masterChoice.id;
    m.assist.amount = dressed.masterChoice.amount;
    m.assist.name = dressed.masterChoice.name;
    m.assist.index = dressed.masterChoice.index;
    // Comes after all other changes to m, which the hash is computed from; a master with no
    // modules on gets 0.
    m.assist.dressHash = m.assist.modulesOn != 0 ? (std::int32_t) laneDressHash (m, m.assist) : 0;
    out.masterModules = m.modules;
    out.masterDress = m.dress;
    out.masterChoice = m.assist;
    out.master.masterGain = dressed.master.masterGain;
    return out;
}
} // namespace dusker::automix
