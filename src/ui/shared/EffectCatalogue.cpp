/*
 * Builds one table of effect descriptions, indexed by effect kind, and turns stored parameter
 * values into display text. The table is made on the first call of effectSpec and is read-only
 * afterwards. effectValueText looks the kind up there, then chooses between a plain percentage and
 * the unit readouts of the four effects that have modes. The exported curve functions also feed
 * those readouts, so changing one changes the text with it.
 */
#include "ui/shared/EffectCatalogue.h"
#include <algorithm>
#include <cmath>

namespace dusker
{
namespace
{
using M = SoundModules;

EffectParam mod (const char* label, float M::*field, const char* masterParam = nullptr, const char* masterLabel = nullptr)
{
    EffectParam p;
    p.label = label;
    p.moduleField = field;
    p.masterParam = masterParam;
    p.masterLabel = masterLabel;
    return p;
}

// Goes through mod with no module field, so just one of the two member pointers is set and
// moduleField tells a reader which object holds the value.
EffectParam lane (const char* label, float Lane::*field, const char* masterParam = nullptr, const char* masterLabel = nullptr)
{
    EffectParam p = mod (label, nullptr, masterParam, masterLabel);
    p.laneField = field;
    return p;
}

EffectParam eqParam (const char* label, int value)
{
    EffectParam p;
    p.label = label;
    p.eqValue = value;
    return p;
}

EffectSpec spec (int kind, const char* name, const char* shortName, std::array<EffectParam, 6> params)
{
    EffectSpec s;
    s.kind = kind;
    s.name = name;
    s.shortName = shortName;
    // One bit per kind: 7 gives 128, 13 gives 8192.
    s.maskBit = (std::int32_t) 1 << kind;
    s.params = params;
    return s;
}

// Takes a finished spec by value and returns the extended copy. Name i belongs to stored value i,
// so both arrays must keep the same order. amountParam is an index into params and has to follow
// any reordering there.
EffectSpec withModes (EffectSpec s, const char* onParam, const char* label, std::array<const char*, 3> names,
                      std::array<float, 3> values, float M::*field, int amountParam)
{
    s.masterOnParam = onParam;
    s.modeLabel = label;
    s.modeNames = names;
    s.modeValues = values;
    s.modeField = field;
    s.hasModes = true;
    s.amountParam = amountParam;
    return s;
}

// A slot's index must equal the kind passed to spec: effectSpec looks up by index, while
// modeKindText and the mask bit go by the stored kind. Parameters left out at the end of a list
// keep the empty label that stops paramCount.
std::array<EffectSpec, module::count> buildCatalogue()
{
    std::array<EffectSpec, module::count> c;
    // The eqParam numbers name stored EQ values, not positions: HIGH CUT stands last in the list
    // but edits value 1.
    c[0] = spec (0, "EQ", "EQ", { eqParam ("LOW CUT", 0), eqParam ("LOW", 2), eqParam ("LOW HZ", 4), eqParam ("HIGH", 3),
                                  eqParam ("HIGH HZ", 5), eqParam ("HIGH CUT", 1) });
    c[1] = spec (1, "SATURATION", "SAT", { lane ("DRIVE", &Lane::saturate), lane ("DUST", &Lane::dust), mod ("TONE", &M::satTone),
                                          mod ("BIAS", &M::satBias), mod ("CRUNCH", &M::satCrunch), mod ("MIX", &M::satMix) });
    c[2] = spec (2, "BOOM", "BOOM", { mod ("AMOUNT", &M::boomAmount), mod ("TUNE", &M::boomTune), mod ("DECAY", &M::boomDecay),
                                      mod ("DRIVE", &M::boomDrive), mod ("FOCUS", &M::boomFocus), mod ("MIX", &M::boomMix) });
    c[3] = spec (3, "CHORUS", "CHORUS", { mod ("RATE", &M::chorusRate), mod ("DEPTH", &M::chorusDepth), mod ("DELAY", &M::chorusDelay),
                                          mod ("FEEDBACK", &M::chorusFeedback), mod ("WIDTH", &M::chorusWidth), mod ("MIX", &M::chorusMix) });
    c[4] = spec (4, "PITCH", "PITCH", { mod ("SHIFT", &M::pitchShift), mod ("FINE", &M::pitchFine), mod ("GRAIN", &M::pitchGrain),
                                        mod ("DELAY", &M::pitchDelay), mod ("FEEDBACK", &M::pitchFeedback), mod ("MIX", &M::pitchMix) });
    c[5] = spec (5, "EFFECTS", "FX", { mod ("AMOUNT", &M::effectAmount), mod ("MIX", &M::effectMix), mod ("RATE", &M::effectRate),
                                       mod ("DEPTH", &M::effectDepth), mod ("FEEDBACK", &M::effectFeedback), mod ("TONE", &M::effectTone) });
    c[6] = spec (6, "ROOM", "ROOM", { lane ("SEND", &Lane::reverb, "reverbMix", "MIX"), mod ("CUT", &M::reverbCut) });
    c[6].masterOnParam = "reverbOn";
    c[7] = withModes (spec (7, "AGE", "AGE", { mod ("BITS", &M::ageBits), mod ("RATE", &M::ageRate), mod ("DUST", &M::ageDust),
                                               mod ("WEAR", &M::ageWear), mod ("MIX", &M::ageAmount, "ageMix") }),
                      "ageOn", nullptr, { "12-BIT", "8-BIT", "VINYL" }, { 0.0f, 0.5f, 1.0f }, &M::ageMode, 4);
    c[8] = withModes (spec (8, "GLUE", "GLUE", { mod ("THRESHOLD", &M::glueThreshold), mod ("ATTACK", &M::glueAttack),
                                                 mod ("RELEASE", &M::glueRelease), mod ("MAKEUP", &M::glueMakeup),
                                                 mod ("MIX", &M::glueAmount, "glueMix") }),
                      "glueOn", "RATIO", { "2", "4", "10" }, { 1.0f / 3.0f, 0.6f, 1.0f }, &M::glueRatio, 4);
    c[9] = withModes (spec (9, "TAPE", "TAPE", { mod ("DRIVE", &M::tapeDrive), mod ("BIAS", &M::tapeBias), mod ("WOBBLE", &M::tapeWobble),
                                                 mod ("HISS", &M::tapeHiss), mod ("MIX", &M::tapeAmount, "tapeMix") }),
                      "tapeOn", "SPEED", { "7\xc2\xbd", "15", "30" }, { 0.0f, 0.5f, 1.0f }, &M::tapeSpeed, 4);
    // The amount here is PUSH at index 0, where the three specs above point at MIX, index 4.
    c[10] = withModes (spec (10, "LIMIT", "LIMIT", { mod ("PUSH", &M::limitDrive), mod ("CEILING", &M::limitCeiling),
                                                     mod ("RELEASE", &M::limitRelease) }),
                       "limiterOn", nullptr, { "CLEAN", "PUNCH", "LOUD" }, { 0.0f, 0.5f, 1.0f }, &M::limitStyle, 0);
    c[11] = spec (11, "TONE", "TONE", { mod ("LOW", &M::toneLow), mod ("LOW HZ", &M::toneLowFreq), mod ("HIGH", &M::toneHigh),
                                        mod ("HIGH HZ", &M::toneHighFreq), mod ("TRIM", &M::toneTrim) });
    c[12] = spec (12, "PUNCH", "PUNCH", { mod ("ATTACK", &M::punchAttack), mod ("SUSTAIN", &M::punchSustain) });
    c[13] = spec (13, "SOUND", "SOUND", {});
    return c;
}

// Whole-number readouts round ties to even.
juce::String whole (double v)
{
    // Converting NaN or infinity to an integer is undefined, so both read as 0.
    if (! std::isfinite (v))
        return "0";
    return juce::String ((long long) std::nearbyint (v));
}

juce::String percent (float v)
{
    return whole (100.0 * v) + "%";
}

juce::String signedDb (double db)
{
    // Values up to 0.04 get no plus sign, so 0.03 reads 0.0 DB.
    return (db > 0.04 ? "+" : "") + juce::String (db, 1) + " DB";
}

float clamp01 (float v)
{
    return std::clamp (v, 0.0f, 1.0f);
}

juce::String modeKindText (int kind, int param, float v)
{
    // The key kind * 10 + param stays unique while param is below 10: 81 is the attack of GLUE,
    // 101 the ceiling of LIMIT. Keys without a case read as a percentage.
    switch (kind * 10 + param)
    {
        case 70: return whole (16.0 - 12.0 * v);
        case 71: return v >= 0.95f ? juce::String ("FULL") : frequencyText (ageRateHz (v));
        case 80: return signedDb (glueThresholdDb (v));
        case 81:
        {
            const float a = clamp01 (v);
            // Two exponential halves that meet at 12 ms: 0 gives 0.5 ms, 0.25 about 2.4 ms, 0.5
            // gives 12 ms and 1 gives 100 ms.
            return timeText (a < 0.5f ? 0.5 * std::pow (24.0, 2.0 * a) : 12.0 * std::pow (100.0 / 12.0, 2.0 * (a - 0.5)));
        }
        case 82: return v >= 0.95f ? juce::String ("AUTO") : timeText (glueReleaseMs (v));
        case 83: return signedDb (18.0 * v);
        case 90: return (30.0 * clamp01 (v) - 6.0 > 0.04 ? "+" : "") + whole (30.0 * clamp01 (v) - 6.0) + " DB";
        case 91:
        {
            const double h = 2.0 * v - 1.0;
            // A value that is not finite counts as 0 and reads EVEN. Otherwise 0.25 gives h = -0.5
            // and WARM 50, 0.75 gives BRIGHT 50.
            const auto n = std::isfinite (h) ? (long long) std::nearbyint (std::abs (h) * 100.0) : 0;
            return n == 0 ? juce::String ("EVEN") : (h < 0 ? "WARM " : "BRIGHT ") + juce::String (n);
        }
        case 93: return v <= 0.004f ? juce::String ("OFF") : whole (30.0 * v - 80.0) + " DB";
        case 100: return signedDb (v <= 0.0f ? 0.0 : 18.0 * v);
        case 101:
        {
            // The ceiling runs from 12 dB down up to full scale, times 0.98, which takes off a
            // further 0.18 dB: 0 reads -12.2 DB and 1 reads -0.2 DB.
            const double c = v >= 1.0f ? 20.0 * std::log10 (0.98)
                                       : 20.0 * std::log10 (std::pow (10.0, -12.0 * (1.0 - v) / 20.0) * 0.98);
            return juce::String (c, 1) + " DB";
        }
        case 102: return v >= 0.95f ? juce::String ("AUTO") : timeText (limitReleaseMs (v));
        default: return percent (v);
    }
}
} // namespace

int EffectSpec::paramCount() const noexcept
{
    int n = 0;
    // Counts up to the first empty label, so a spec's parameters must be filled from the front
    // without gaps.
    while (n < (int) params.size() && params[(size_t) n].label[0] != 0)
        ++n;
    return n;
}

juce::String EffectSpec::modeText (int index) const
{
    // A bad index or an effect without modes gives an empty string.
    const char* text = index >= 0 && index < (int) modeNames.size() ? modeNames[(size_t) index] : nullptr;
    return text != nullptr ? juce::String::fromUTF8 (text) : juce::String();
}

const EffectSpec& effectSpec (int kind)
{
    // Built once, so returned references stay valid until the program ends.
    static const std::array<EffectSpec, module::count> catalogue = buildCatalogue();
    return catalogue[(size_t) std::clamp (kind, 0, module::count - 1)];
}

juce::String frequencyText (double hz)
{
    if (! std::isfinite (hz))
        return "0";
    if (hz >= 1000.0)
        return (hz < 10000.0 ? juce::String (hz / 1000.0, 1) : whole (hz / 1000.0)) + "K";
    return whole (hz);
}

juce::String timeText (double ms)
{
    return (ms < 10.0 ? juce::String (ms, 1) : whole (ms)) + " MS";
}

float ageRateHz (float v)
{
    // Exponential from 3 kHz to 48 kHz, reached at 0.95 and held above it: 0.475 is halfway and
    // gives 3000 * 4 = 12000 Hz.
    return 3000.0f * std::pow (16.0f, std::min (std::max (v, 0.0f) / 0.95f, 1.0f));
}

float glueReleaseMs (float v)
{
    const float a = clamp01 (v / 0.95f);
    // Rescaled so that 0.95 is already the end of the curve: 20 ms at 0, 140 ms at 0.475, 1000 ms
    // from 0.95 on, where the readout switches to AUTO.
    return a < 0.5f ? 20.0f * std::pow (7.0f, 2.0f * a) : 140.0f * std::pow (1000.0f / 140.0f, 2.0f * (a - 0.5f));
}

float limitReleaseMs (float v)
{
    const float a = clamp01 (v / 0.95f);
    return a < 0.5f ? 10.0f * std::pow (8.0f, 2.0f * a) : 80.0f * std::pow (10.0f, 2.0f * (a - 0.5f));
}

float glueThresholdDb (float v)
{
    if (v < 0.0f)
        return -40.0f;
    const float c = std::min (v, 1.0f);
    // Two straight lines joined at -14 dB, steeper below: 0 gives -40, 0.25 gives -27, 0.5 gives
    // -14 and 1 gives 0.
    return c < 0.5f ? 52.0f * c - 40.0f : 28.0f * (c - 0.5f) - 14.0f;
}

juce::String effectValueText (int kind, int param, float v)
{
    const EffectSpec& s = effectSpec (kind);
    const int p = std::clamp (param, 0, 5);
    // Parameters with a master counterpart are mixes or sends and read as percentages whatever
    // their effect.
    if (s.params[(size_t) p].masterParam != nullptr)
        return percent (v);
    if (s.hasModes)
        return modeKindText (s.kind, p, v);
    return percent (v);
}
} // namespace dusker
