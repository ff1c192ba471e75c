/*
 * Reads and writes the knobs, switch and mode of one effect, sending an edit one of two ways. A
 * value stored in a lane, the master's included, is written there and onChange called. A plug-in
 * parameter of the master goes to onHostParameter and nothing is written, so what is read back
 * changes once the owner refreshes masterValues. isHostParam() chooses the way for knobs,
 * masterOnParam for the switch.
 */
#include "ui/mixer/EffectEdits.h"
#include <algorithm>
#include <cmath>

namespace dusker
{
namespace
{
// A non-finite value reads as 0, because std::clamp would hand a NaN straight through.
float clamp01 (float v) noexcept
{
    return std::isfinite (v) ? std::clamp (v, 0.0f, 1.0f) : 0.0f;
}

// The master section's default mixes.
float masterDefaultMix (int kind) noexcept
{
    switch (kind)
    {
        case module::reverb: return 0.18f;
        case module::age: return 0.0f;
        case module::glue: return 0.5f;
        case module::tape: return 0.35f;
        default: return 1.0f;
    }
}

// The default also answers for kinds without a case here, so callers ask isHostParam() first.
const char* masterMixOf (int kind) noexcept
{
    switch (kind)
    {
        case module::reverb: return "reverbMix";
        case module::age: return "ageMix";
        case module::glue: return "glueMix";
        case module::tape: return "tapeMix";
        default: return "limiterMix";
    }
}
} // namespace

// The pattern's address is kept, so the pattern must outlive this object. A channel below -1
// becomes -1, the master, and so cannot be mistaken for outsideLoop.
EffectEdits::EffectEdits (PatternModel& p, int c, int k) : pattern (&p), channel (std::max (c, -1)), effect (std::clamp (k, 0, module::count - 1)) {}

EffectEdits::EffectEdits (std::function<Lane*()> find, int k)
    : findLane (std::move (find)), channel (outsideLoop), effect (std::clamp (k, 0, module::count - 1))
{
}

// Null when the index is past the last lane, the finder is empty or it finds nothing, so callers
// look the lane up for each use and test it rather than keep the pointer.
Lane* EffectEdits::lane() const noexcept
{
    if (pattern == nullptr)
        return findLane != nullptr ? findLane() : nullptr;
    if (channel < 0)
        return &pattern->master;
    return channel < (int) pattern->lanes.size() ? &pattern->lanes[(size_t) channel] : nullptr;
}

float EffectEdits::masterValue (const char* id) const noexcept
{
    const auto it = masterValues.find (id);
    return it == masterValues.end() ? 0.0f : it->second;
}

int EffectEdits::paramCount() const noexcept
{
    if (lane() == nullptr)
        return 0;
    const EffectSpec& s = effectSpec (effect);
    // A bell has frequency, gain and Q, a cut has frequency and slope, so the count follows the
    // selected band.
    if (effect == module::eq)
        return selectedBand == 1 || selectedBand == 2 ? 3 : 2;
    if (onMaster() && s.masterOnParam != nullptr && ! s.hasModes)
    {
        int n = 0;
        for (const auto& p : s.params)
            n += p.label[0] != 0 && p.masterParam != nullptr ? 1 : 0;
        return n;
    }
    return s.paramCount();
}

bool EffectEdits::isHostParam (int i) const noexcept
{
    const EffectSpec& s = effectSpec (effect);
    // For a kind with a master switch parameter: without modes every knob on the master is a host
    // one; with modes just those with a masterParam are, and the rest are stored in
    // pattern->master. The clamp keeps i inside the six table rows.
    return onMaster() && s.masterOnParam != nullptr
           && (! s.hasModes || s.params[(size_t) std::clamp (i, 0, 5)].masterParam != nullptr);
}

const char* EffectEdits::hostParamId (int i) const noexcept
{
    return isHostParam (i) ? masterMixOf (effect) : nullptr;
}

float EffectEdits::paramValue (int i) const noexcept
{
    if (isHostParam (i))
        return masterValue (masterMixOf (effect));
    const Lane* l = lane();
    if (l == nullptr || i < 0 || i > 5)
        return 0.0f;
    if (effect == module::eq)
    {
        const LaneEQ& eq = l->eq;
        if (selectedBand == 0 || selectedBand == 3)
        {
            const bool low = selectedBand == 0;
            // Slopes 1, 2 and 3 read as 0, 0.5 and 1.
            return i == 0 ? clamp01 (low ? eq.cutLo : eq.cutHi) : clamp01 ((float) ((low ? eq.cutLoSlope : eq.cutHiSlope) - 1) * 0.5f);
        }
        const size_t b = selectedBand == 1 ? 0 : 1;
        if (i == 0)
            return clamp01 (eq.peakF[b]);
        // -12 to +12 dB becomes 0 to 1, so a flat bell sits at 0.5.
        if (i == 1)
            return clamp01 ((eq.peakG[b] + 12.0f) / 24.0f);
        // Logarithmic from 0.3 to 8, whose ratio is 26.67; the floor keeps zero and negative
        // values out of the logarithm.
        return clamp01 (std::log (std::max (eq.peakQ[b], 0.3f) / 0.3f) / std::log (26.666666f));
    }
    const EffectParam& p = effectSpec (effect).params[(size_t) i];
    if (p.moduleField != nullptr)
        return l->modules.*(p.moduleField);
    if (p.laneField != nullptr)
        return l->*(p.laneField);
    return 0.0f;
}

void EffectEdits::setParam (int i, float v)
{
    // The EQ's values are not set here: the panel writes them into the lane's eq itself.
    if (effect == module::eq || i < 0 || i > 5)
        return;
    const float c = clamp01 (v);
    if (isHostParam (i))
    {
        if (onHostParameter)
            onHostParameter (effectSpec (effect).params[(size_t) i].masterParam != nullptr
                                 ? juce::String (effectSpec (effect).params[(size_t) i].masterParam)
                                 : juce::String (masterMixOf (effect)),
                             c);
        return;
    }
    Lane* l = lane();
    if (l == nullptr)
        return;
    const EffectParam& p = effectSpec (effect).params[(size_t) i];
    if (p.moduleField != nullptr)
        l->modules.*(p.moduleField) = c;
    else if (p.laneField != nullptr)
        l->*(p.laneField) = c;
    else
        return;
    if (onChange)
        onChange();
}

float EffectEdits::paramDefault (int i) const noexcept
{
    if (isHostParam (i))
        return masterDefaultMix (effect);
    if (i < 0 || i > 5)
        return 0.0f;
    const EffectParam& p = effectSpec (effect).params[(size_t) i];
    // The field pointer is applied to a freshly built object, so the default is whatever the
    // struct itself starts with.
    if (p.moduleField != nullptr)
        return SoundModules {}.*(p.moduleField);
    if (p.laneField != nullptr)
        return Lane {}.*(p.laneField);
    return p.eqValue == 2 || p.eqValue == 3 ? 0.5f : 0.0f;
}

juce::String EffectEdits::valueText (int i) const
{
    return effectValueText (effect, i, paramValue (i));
}

bool EffectEdits::isEffectOn() const noexcept
{
    const EffectSpec& s = effectSpec (effect);
    if (onMaster() && s.masterOnParam != nullptr)
        return masterValue (s.masterOnParam) >= 0.5f;
    const Lane* l = lane();
    return l != nullptr && moduleOnFlag (l->modules, effect);
}

void EffectEdits::pressSwitch()
{
    const EffectSpec& s = effectSpec (effect);
    if (onMaster() && s.masterOnParam != nullptr)
    {
        // Sends the opposite of the cached value; the switch reads as turned once masterValues
        // holds the new one.
        if (onHostParameter)
            onHostParameter (s.masterOnParam, isEffectOn() ? 0.0f : 1.0f);
        return;
    }
    if (Lane* l = lane())
    {
        moduleOnFlag (l->modules, effect) = ! moduleOnFlag (l->modules, effect);
        if (onChange)
            onChange();
    }
}

bool EffectEdits::pressMode (int i)
{
    Lane* l = lane();
    if (l == nullptr || i < 0 || i > 2)
        return false;
    // EFFECTS stores the button's number as it is; the other kinds translate it through
    // modeValues.
    if (effect == module::effect)
        l->modules.effectMode = i;
    else
    {
        const EffectSpec& s = effectSpec (effect);
        if (! s.hasModes || s.modeField == nullptr)
            return false;
        l->modules.*(s.modeField) = s.modeValues[(size_t) i];
        if (effect == module::age)
        {
            // Each sampler mode brings its bits and rate: 12 bits at 26040 Hz, 8 at 22050 Hz, 16 at full rate.
            static constexpr float bits[] = { 1.0f / 3.0f, 2.0f / 3.0f, 0.0f };
            static constexpr float rates[] = { 0.7404526f, 0.6834643f, 1.0f };
            // i picks from both tables, so their order must stay that of the buttons and of the
            // texts in modeHover().
            l->modules.ageBits = bits[i];
            l->modules.ageRate = rates[i];
        }
    }
    if (onChange)
        onChange();
    return true;
}

juce::String EffectEdits::knobHover (int i) const
{
    const Lane* l = lane();
    const juce::String title = l != nullptr ? juce::String (effectSpec (effect).shortName) : juce::String();
    juce::String label;
    // The paramCount() test also bounds the label arrays below: three entries for a bell, two for
    // a cut.
    if (l != nullptr && i >= 0 && i < paramCount())
    {
        if (effect == module::eq)
        {
            static const char* const cut[] = { "FREQ", "SLOPE" };
            static const char* const bell[] = { "FREQ", "GAIN", "Q" };
            label = selectedBand == 1 || selectedBand == 2 ? bell[i] : cut[i];
        }
        else
        {
            const EffectParam& p = effectSpec (effect).params[(size_t) i];
            label = onMaster() && p.masterLabel != nullptr ? p.masterLabel : p.label;
        }
    }
    return title + ": " + label;
}

juce::String EffectEdits::modeHover (int i) const
{
    static const char* const texts[4][3] = {
        { "A 12-BIT SAMPLER", "AN 8-BIT SAMPLER", "A WORN RECORD" },
        { "GENTLE 2:1", "FIRM 4:1", "SLAM 10:1" },
        { "7.5 IPS: FAT AND DARK", "15 IPS: THE CLASSIC", "30 IPS: CLEAN AND TIGHT" },
        { "TRANSPARENT", "KEEPS THE HITS' SHAPE", "DENSER AND LOUDER" },
    };
    if (i < 0 || i > 2)
        return {};
    if (effect == module::effect)
        return "CHANGE EFFECT MODE";
    // The kinds from age to limit must stay four in a row, in the order of the texts.
    if (effect >= module::age && effect <= module::limit)
        return texts[effect - module::age][i];
    return {};
}
} // namespace dusker
