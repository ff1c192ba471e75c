#pragma once
// The interface's ink-and-paper palette.
#include <juce_graphics/juce_graphics.h>

namespace dusker::palette
{
inline const juce::Colour ink { 0xFF191309 };
inline const juce::Colour paper { 0xFFF4ECD8 };
inline const juce::Colour lightPaper { 0xFFECE1C6 };
inline const juce::Colour cream { 0xFFEFE6CF };
inline const juce::Colour band { 0xFF15100A };
inline const juce::Colour well { 0xFF100C07 };
inline const juce::Colour red { 0xFFE04A30 };
inline const juce::Colour gold { 0xFFD2A951 };
inline const juce::Colour black { 0xFF000000 };
inline const juce::Colour white { 0xFFFFFFFF };

// Hover pill and chip ground on ink cards, tick text on either card.
inline const juce::Colour inkHover { 0xFF2E2519 };
inline const juce::Colour inkChip { 0xFF241C13 };
inline const juce::Colour tickOnPaper { 0xFFB3311E };
inline const juce::Colour tickOnInk { 0xFFFF6A4D };
} // namespace dusker::palette
