#pragma once
// The drawing routines every settings page takes its look from: cards, rows, buttons, the
// switch, choice cards and their previews, key caps, status dots, the avatar and a few glyphs.
// Each is stateless.
#include "ui/toolkit/Glyphs.h"
#include <juce_graphics/juce_graphics.h>

namespace dusker::settings
{
namespace colours
{
inline const juce::Colour ink { 0xff191309 };
inline const juce::Colour paper { 0xffece1c6 };
inline const juce::Colour light { 0xffefe6cf };
inline const juce::Colour red { 0xffe04a30 };
inline const juce::Colour gold { 0xffd2a951 };
inline const juce::Colour green { 0xff32a999 };
inline const juce::Colour teal { 0xff52a9b3 };
inline const juce::Colour olive { 0xff8e9d47 };
} // namespace colours

enum ButtonStyle { quiet = 0, goldButton = 1, redButton = 2 };

void paintSettingsCard (juce::Graphics&, juce::Rectangle<int>);
void paintSettingsRow (juce::Graphics&, juce::Rectangle<int>, const juce::String& title, const juce::String& subtitle,
                       int reserved, bool lightText);
void paintSettingsButton (juce::Graphics&, juce::Rectangle<int>, const juce::String& label, bool hovered, bool enabled, int style);
void paintToggle (juce::Graphics&, juce::Rectangle<int> row, bool on);
void paintChoiceCard (juce::Graphics&, juce::Rectangle<int>, const juce::String& label, bool selected, bool hovered);
void paintSizePreview (juce::Graphics&, juce::Rectangle<int> card, int index, bool selected);
void paintPadLayoutPreview (juce::Graphics&, juce::Rectangle<int> card, int index, bool selected);
void paintKeyCaps (juce::Graphics&, juce::Rectangle<int>, const juce::String& keyText, bool lightConnectors);
void paintStatusDot (juce::Graphics&, juce::Point<float> centre, juce::Colour);
void paintAvatar (juce::Graphics&, juce::Rectangle<float>, const juce::String& name);
void paintSlidersGlyph (juce::Graphics&, juce::Rectangle<float>, juce::Colour);
void paintBookGlyph (juce::Graphics&, juce::Rectangle<float>, juce::Colour);
void paintScreenGlyph (juce::Graphics&, juce::Rectangle<float>, juce::Colour);
void paintRecordGlyph (juce::Graphics&, juce::Rectangle<float>);
// A metronome whose pendulum is turned by the angle (radians, 0 upright) about its pivot.
void paintMetronomeGlyph (juce::Graphics&, juce::Rectangle<float>, juce::Colour, float strokeFactor, float pendulumAngle);
using ::dusker::paintPersonGlyph;
using ::dusker::paintFolderOutline;
void paintKeyboardGlyph (juce::Graphics&, juce::Rectangle<float>, juce::Colour);
// The key caps' widths, right-aligned in the rectangle: for each token its slot.
juce::Array<juce::Rectangle<int>> keyCapSlots (juce::Rectangle<int>, const juce::StringArray& tokens);
} // namespace dusker::settings
