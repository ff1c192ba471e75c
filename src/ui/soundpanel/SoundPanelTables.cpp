/*
 * Answers fixed questions about a rack module or an effects variant by switch or array lookup,
 * with no state that changes. Modules are looked up by their SoundPanel number; a number without a
 * case gets a neutral answer instead of a failure. The equaliser has a case only in moduleKind, so
 * it takes the fallback controls, mix control and accent. The control ids in moduleControls and
 * mixControlOf share one numbering without overlap, so a new id must be free in both.
 */
#include "ui/soundpanel/SoundPanelTables.h"
#include "ui/soundpanel/SoundPanel.h"
#include <algorithm>

namespace dusker::soundpanel
{
int moduleKind (int m) noexcept
{
    switch (m)
    {
        case SoundPanel::eq: return module::eq;
        case SoundPanel::saturation: return module::saturation;
        case SoundPanel::boom: return module::boom;
        case SoundPanel::chorus: return module::chorus;
        case SoundPanel::pitch: return module::pitch;
        case SoundPanel::effects: return module::effect;
        case SoundPanel::reverb: return module::reverb;
        default: return -1;
    }
}

// The arrays are static, so the returned reference stays valid after the call. Position in the
// array sets the order, not the id: chorus puts 27 (Width) between 24 and 25.
const std::array<ControlSlot, 5>& moduleControls (int m) noexcept
{
    // Five slots with id 0 and an empty caption, so a caller can still loop over all five.
    static const std::array<ControlSlot, 5> none {};
    static const std::array<ControlSlot, 5> saturation { { { 3, "Drive" }, { 15, "Tone" }, { 16, "Bias" }, { 4, "Dust" }, { 17, "Crunch" } } };
    static const std::array<ControlSlot, 5> boom { { { 10, "Body" }, { 11, "Tune" }, { 19, "Sustain" }, { 20, "Drive" }, { 21, "Focus" } } };
    static const std::array<ControlSlot, 5> chorus { { { 23, "Rate" }, { 24, "Depth" }, { 27, "Width" }, { 25, "Delay" }, { 26, "Feedback" } } };
    static const std::array<ControlSlot, 5> pitch { { { 29, "Shift" }, { 30, "Fine" }, { 31, "Grain" }, { 32, "Delay" }, { 33, "Feedback" } } };
    // The caption "Freq" of control 12 fits variant 0 only; variantControlCaption gives the one
    // for the current variant.
    static const std::array<ControlSlot, 5> effects { { { 12, "Freq" }, { 35, "Rate" }, { 36, "Tremolo" }, { 37, "Feedback" }, { 38, "Tone" } } };
    static const std::array<ControlSlot, 5> reverb { { { 51, "Size" }, { 52, "Damping" }, { 53, "Pre-dly" }, { 54, "Width" }, { 39, "Low cut" } } };
    switch (m)
    {
        case SoundPanel::saturation: return saturation;
        case SoundPanel::boom: return boom;
        case SoundPanel::chorus: return chorus;
        case SoundPanel::pitch: return pitch;
        case SoundPanel::effects: return effects;
        case SoundPanel::reverb: return reverb;
        default: return none;
    }
}

// 0 stands for no mix control; no table here uses it as a control id.
int mixControlOf (int m) noexcept
{
    switch (m)
    {
        case SoundPanel::saturation: return 18;
        case SoundPanel::boom: return 22;
        case SoundPanel::chorus: return 28;
        case SoundPanel::pitch: return 34;
        case SoundPanel::effects: return 13;
        case SoundPanel::reverb: return 6;
        default: return 0;
    }
}

juce::Colour moduleAccent (int m) noexcept
{
    switch (m)
    {
        case SoundPanel::saturation: return juce::Colour (0xffdf9363);
        case SoundPanel::boom: return juce::Colour (0xffcca75b);
        case SoundPanel::chorus: return juce::Colour (0xff78ada5);
        case SoundPanel::pitch: return juce::Colour (0xffb59bbd);
        case SoundPanel::effects: return juce::Colour (0xffc8898f);
        case SoundPanel::reverb: return juce::Colour (0xff84a8ba);
        default: return juce::Colour (0xffe04a30);
    }
}

const char* moduleTitle (int m) noexcept
{
    if (m == SoundPanel::saturation)
        return "Saturate";
    if (m == SoundPanel::reverb)
        return "Room send";
    return SoundPanel::moduleName (m);
}

const char* effectVariantName (int mode) noexcept
{
    static const char* const names[] = { "Ring mod", "Wavefold", "Bit crush" };
    // The clamp keeps the index inside the array: -1 gives "Ring mod" and 7 gives "Bit crush".
    // variantControlCaption clamps alike, so name and caption agree.
    return names[std::clamp (mode, 0, 2)];
}

const char* variantControlCaption (int mode) noexcept
{
    static const char* const names[] = { "Freq", "Fold", "Bits" };
    return names[std::clamp (mode, 0, 2)];
}
} // namespace dusker::soundpanel
