/*
 * Reduces the parts of a lane that a choice selects to one 32-bit number. laneDressHash feeds a
 * running hash with the choice itself, then with the selected modules in order of their ids, and
 * last with EQ and pan if flagged. The hash depends on the order and number of the values fed in,
 * so adding, dropping or reordering one changes the result for an untouched lane, and it no longer
 * matches a hash taken before.
 */
#include "mix/automix/LaneDressHash.h"
#include "core/InsertedModules.h"
#include "core/ModuleSlots.h"
#include <cmath>
#include <limits>

namespace dusker
{
namespace
{
// Each value goes in as four bytes, lowest first by shifting, so the result doesn't depend on the
// machine's byte order.
class Fnv
{
public:
    void add (std::int32_t v) noexcept
    {
        auto u = (std::uint32_t) v;
        for (int i = 0; i < 4; ++i)
        {
            h = (h ^ (u & 0xFFu)) * 16777619u;
            u >>= 8;
        }
    }
    void add (bool v) noexcept { add ((std::int32_t) (v ? 1 : 0)); }
    void add (float v) noexcept
    {
        // Rounding hides tiny differences: 0.5 and 0.50001 both give 5000. NaN, infinities and
        // values beyond the 32-bit range go in as 0, since casting them to an integer would be
        // undefined.
        const double scaled = std::round ((double) v * 10000.0);
        const bool fits = std::isfinite (scaled) && scaled >= (double) std::numeric_limits<std::int32_t>::min()
                          && scaled <= (double) std::numeric_limits<std::int32_t>::max();
        add (fits ? (std::int32_t) scaled : (std::int32_t) 0);
    }
    void addEq (const LaneEQ& eq) noexcept
    {
        add (eq.cutLo);
        add (eq.cutHi);
        add (eq.cutLoSlope);
        add (eq.cutHiSlope);
        for (int p = 0; p < 2; ++p)
        {
            add (eq.peakF[(size_t) p]);
            add (eq.peakG[(size_t) p]);
            add (eq.peakQ[(size_t) p]);
        }
    }
    std::uint32_t value() const noexcept { return h; }

private:
    std::uint32_t h = 2166136261u;
};

// Reads the dressing's own modules, not the lane's, and takes the listed knobs whether or not
// their module is inserted.
void addDress (Fnv& f, const LaneDress& d) noexcept
{
    const SoundModules& m = d.modules;
    f.add (m.insertedMask);
    for (float v : { m.satTone, m.satBias, m.satCrunch, m.satMix, m.boomDecay, m.boomDrive, m.boomFocus, m.boomMix,
                     m.chorusRate, m.chorusDepth, m.chorusDelay, m.chorusFeedback, m.chorusWidth, m.chorusMix,
                     m.pitchShift, m.pitchFine, m.pitchGrain, m.pitchDelay, m.pitchFeedback, m.pitchMix, m.effectRate,
                     m.effectDepth, m.effectFeedback, m.effectTone, m.reverbCut, m.ageAmount, m.glueAmount,
                     m.tapeAmount, m.limitAmount })
        f.add (v);
    for (float v : { m.limitCeiling, m.limitDrive, m.toneLow, m.toneLowFreq, m.toneHigh, m.toneHighFreq, m.toneTrim,
                     m.punchAttack, m.punchSustain, m.glueThreshold, m.glueRatio, m.glueAttack, m.glueRelease,
                     m.glueMakeup, m.tapeSpeed, m.tapeDrive, m.tapeBias, m.tapeWobble, m.tapeHiss, m.limitStyle,
                     m.limitRelease, m.ageMode, m.ageBits, m.ageRate, m.ageDust, m.ageWear })
        f.add (v);
    for (float v : { m.boomAmount, m.boomTune, m.effectAmount, m.effectMix })
        f.add (v);
    f.add (m.effectMode);
    f.add (d.saturate);
    f.add (d.dust);
    f.add (d.reverb);
    f.addEq (d.eq);
}

// Hashes the knobs of module k alone, taken from the lane; saturation and reverb keep some of
// theirs outside SoundModules.
void addModule (Fnv& f, const Lane& lane, int k) noexcept
{
    const SoundModules& m = lane.modules;
    auto values = [&f] (std::initializer_list<float> list) {
        for (float v : list)
            f.add (v);
    };
    switch (k)
    {
        case module::saturation: values ({ lane.saturate, lane.dust, m.satTone, m.satBias, m.satCrunch, m.satMix }); break;
        case module::boom:       values ({ m.boomAmount, m.boomTune, m.boomDecay, m.boomDrive, m.boomFocus, m.boomMix }); break;
        case module::chorus:
            values ({ m.chorusRate, m.chorusDepth, m.chorusDelay, m.chorusFeedback, m.chorusWidth, m.chorusMix });
            break;
        case module::effect:
            f.add (m.effectMode);
            values ({ m.effectAmount, m.effectMix, m.effectRate, m.effectDepth, m.effectFeedback, m.effectTone });
            break;
        case module::reverb: values ({ lane.reverb, m.reverbCut }); break;
        case module::glue:
            values ({ m.glueAmount, m.glueThreshold, m.glueRatio, m.glueAttack, m.glueRelease, m.glueMakeup });
            break;
        case module::tape:  values ({ m.tapeAmount }); break;
        case module::tone:  values ({ m.toneLow, m.toneLowFreq, m.toneHigh, m.toneHighFreq, m.toneTrim }); break;
        case module::punch: values ({ m.punchAttack, m.punchSustain }); break;
        // Their id, insertion and seat still count, as laneDressHash adds those itself; the lane's
        // EQ values go in through flagA.
        default:            break; // eq, pitch, age and limit hash no values
    }
}
} // namespace

std::uint32_t laneDressHash (const Lane& lane, const mixpreset::Choice& choice) noexcept
{
    Fnv f;
    // The choice goes in first, so the hash covers what was selected as well as the values found
    // there.
    f.add (choice.modulesOn);
    f.add (choice.flagA);
    f.add (choice.flagB);
    const std::int32_t inserted = insertedModules (lane);
    const auto seats = moduleSlots (lane.modules);
    for (int k = 0; k < module::count; ++k)
    {
        if ((choice.modulesOn & (1 << k)) == 0)
            continue;
        f.add ((std::int32_t) k);
        f.add ((inserted & (1 << k)) != 0);
        // The sound module adds its whole dressing instead of a seat and knobs, so its position
        // isn't hashed.
        if (k == module::sound)
        {
            addDress (f, lane.dress);
            continue;
        }
        // Stays -1 for a module without a seat, which keeps that case apart from seat 0.
        std::int32_t position = -1;
        for (int s = 0; s < module::seatCount; ++s)
            if (seats[(size_t) s] == k)
                position = s;
        f.add (position);
        addModule (f, lane, k);
    }
    if (choice.flagA)
        f.addEq (lane.eq);
    if (choice.flagB)
        f.add (lane.pan);
    return f.value();
}
} // namespace dusker
