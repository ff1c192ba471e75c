// The mixer panel's effect chains without paint: what each slot holds, the quick amount a
// slot shows and a drag across it writes, the module labels and the ducking source.
#include "ui/mixer/MixerPanel.h"
#include "core/ModuleSlots.h"
#include "mix/MixCharacters.h"
#include "mix/MixPreset.h"
#include "ui/shared/EffectCatalogue.h"
#include <cmath>

namespace dusker
{
// The result indexes the params of the module's effectSpec, and the bar, the amount text and the
// sideways drag all go through it, so they stay on one value. A module without a quick amount
// gives -1; callers must test that before indexing, and chainDrag then treats a sideways drag as a
// reorder.
int MixerPanel::quickParam (int module) noexcept
{
    switch (module)
    {
        case module::saturation:
        case module::boom:
        case module::reverb:
        case module::punch: return 0;
        case module::chorus:
        case module::pitch: return 5;
        case module::effect: return 1;
        case module::age:
        case module::glue:
        case module::tape:
        case module::limit: return effectSpec (module).amountParam;
        default: return -1;
    }
}

// An unknown channel, a slot out of range, an empty seat and a seat whose module does not count as
// inserted all give -1. Painting and presses therefore treat each of these as a free slot.
int MixerPanel::slotModule (int channel, int slot) const
{
    const auto* lane = channelLane (channel);
    if (lane == nullptr || slot < 0 || slot >= module::seatCount)
        return -1;
    const int id = moduleSlots (lane->modules)[(size_t) slot];
    return id != module::emptySeat && module::isValidId (id) && countsAsInserted (lane->modules, id) ? id : -1;
}

namespace
{
// The master's mix of a master-section kind whose quick amount is a plug-in parameter.
template <typename Settings>
auto* masterMixOf (Settings& m, int module) noexcept
{
    const int q = MixerPanel::quickParam (module);
    // A typed null gives every return the same type, which auto* deduction needs. With const
    // Settings it is a pointer to const, so one template serves both the reader and the writer.
    decltype (&m.reverbMix) none = nullptr;
    // The test of q comes first because -1 cast to size_t would index far outside params.
    if (q < 0 || effectSpec (module).masterOnParam == nullptr || effectSpec (module).params[(size_t) q].masterParam == nullptr)
        return none;
    switch (module)
    {
        case module::reverb: return &m.reverbMix;
        case module::age: return &m.ageMix;
        case module::glue: return &m.glueMix;
        case module::tape: return &m.tapeMix;
        default: return none;
    }
}
} // namespace

// A result of -1 means there is nothing to show, which keeps it distinct from a real amount of 0.
float MixerPanel::quickAmount (int channel, int module) const
{
    const int q = quickParam (module);
    const auto* lane = channelLane (channel);
    if (q < 0 || lane == nullptr)
        return -1.0f;
    if (channel == -1)
        if (const float* mix = masterMixOf (master, module))
            return juce::jlimit (0.0f, 1.0f, *mix);
    const auto& p = effectSpec (module).params[(size_t) q];
    // The module field wins over the lane field, in the same order as setQuickAmount writes them,
    // so a drag reads back what it wrote.
    const float v = p.moduleField != nullptr ? lane->modules.*(p.moduleField) : p.laneField != nullptr ? lane->*(p.laneField) : 0.0f;
    // NaN fails both comparisons in jlimit and would pass through it, hence the separate test.
    return std::isfinite (v) ? juce::jlimit (0.0f, 1.0f, v) : 0.0f;
}

juce::String MixerPanel::quickAmountText (int channel, int module) const
{
    const float a = quickAmount (channel, module);
    if (a < 0.0f)
        return {};
    // The limit module shows its share scaled to 18 with a sign: 0.25 reads "+4.5", where another
    // module would read "25%".
    if (module == module::limit)
        return "+" + juce::String (a * 18.0f, 1);
    return juce::String (juce::roundToInt (a * 100.0f)) + "%";
}

juce::String MixerPanel::quickParamName (int channel, int module) const
{
    const int q = quickParam (module);
    if (q < 0)
        return {};
    const auto& p = effectSpec (module).params[(size_t) q];
    return channel == -1 && p.masterLabel != nullptr ? p.masterLabel : p.label;
}

// A lane's own preset id wins; otherwise the pattern's master id applies, and without a pattern
// the id is empty.
juce::String MixerPanel::channelPresetId (int channel) const
{
    const auto* lane = channelLane (channel);
    if (lane != nullptr && lane->assist.id.isNotEmpty())
        return lane->assist.id;
    return pattern != nullptr ? pattern->master.assist.id : juce::String();
}

juce::String MixerPanel::moduleLabel (int channel, int module) const
{
    if (! module::isValidId (module))
        return {};
    if (module != module::sound)
        return effectSpec (module).shortName;
    const auto id = channelPresetId (channel);
    if (id.isEmpty())
        return "PRESET";
    if (mixpreset::isUserId (id))
    {
        const auto& own = pattern->master.assist;
        // The name is read from the master's assist alone, so a lane holding a different user id
        // gets the generic label.
        return own.id == id && own.name.isNotEmpty() ? own.name.toUpperCase() : juce::String ("MY PRESET");
    }
    return mixCharacterLabel (mixCharacterFromId (id));
}

void MixerPanel::setQuickAmount (int channel, int module, float value)
{
    const int q = quickParam (module);
    auto* lane = channelLane (channel);
    if (q < 0 || lane == nullptr)
        return;
    const float v = std::isfinite (value) ? juce::jlimit (0.0f, 1.0f, value) : 0.0f;
    const auto& p = effectSpec (module).params[(size_t) q];
    // A master mix is reported as a parameter through onMasterParameter; other amounts are fields
    // of the lane and are reported through onChanged. Only one of the two callbacks runs.
    if (float* mix = channel == -1 ? masterMixOf (master, module) : nullptr)
    {
        // The panel's copy follows at once, so the drag and the text read the new amount.
        *mix = v;
        if (onMasterParameter)
            onMasterParameter (p.masterParam, v);
    }
    else
    {
        if (p.moduleField != nullptr)
            lane->modules.*(p.moduleField) = v;
        else if (p.laneField != nullptr)
            lane->*(p.laneField) = v;
        if (onChanged)
            onChanged();
    }
    // Built after the write, so the text shows the clamped amount rather than the raw argument.
    hint (moduleLabel (channel, module) + " " + quickParamName (channel, module) + " " + quickAmountText (channel, module));
    repaint();
}

void MixerPanel::setDuckSource (int laneIndex, int source)
{
    auto* lane = laneAt (laneIndex);
    // Both lanes must exist, and a lane cannot duck under itself.
    if (lane == nullptr || laneAt (source) == nullptr || laneIndex == source)
        return;
    lane->duckSrc = source;
    // With an amount this close to zero the new source would have next to no effect, so it is
    // raised to 0.55 and the hint reads 55%. A larger amount the user has set is kept.
    if (lane->duckAmt <= 0.004f)
        lane->duckAmt = 0.55f;
    lane->duckOn = true;
    hint (channelName (laneIndex) + " DUCKS UNDER " + channelName (source) + juce::String::fromUTF8 (" \xe2\x80\x94 ")
          + juce::String (juce::roundToInt (lane->duckAmt * 100.0f)) + "%");
    if (onChanged)
        onChanged();
    repaint();
}
} // namespace dusker
