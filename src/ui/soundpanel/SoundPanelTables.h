#pragma once
// The rack's fixed tables: each module's effect kind, accent, mix control, title and the five
// controls its rows show, and the names of the effects variants.
#include <juce_graphics/juce_graphics.h>
#include <array>

namespace dusker::soundpanel
{
struct ControlSlot
{
    int id = 0;
    const char* caption = "";
};

// The module id of SoundModules a rack module plays (-1 for the sound module and unknown ones).
int moduleKind (int module) noexcept;
const std::array<ControlSlot, 5>& moduleControls (int module) noexcept;
int mixControlOf (int module) noexcept;
juce::Colour moduleAccent (int module) noexcept;
// "Saturate" and "Room send" where the module's name is too plain a title.
const char* moduleTitle (int module) noexcept;
const char* effectVariantName (int mode) noexcept; // "Ring mod", "Wavefold", "Bit crush"
// Control 12's caption follows the variant: "Freq", "Fold", "Bits".
const char* variantControlCaption (int mode) noexcept;
} // namespace dusker::soundpanel
