#pragma once
// Hand-drawn glyphs in a 16-unit box: each is drawn into the largest square centred in the given
// rectangle in the single colour it is given, with strokes never thinner than 1.8 px.
#include <juce_graphics/juce_graphics.h>
#include <functional>

namespace dusker
{
// What buttons and menus take to draw an icon: graphics, rectangle, colour.
using IconPainter = std::function<void (juce::Graphics&, juce::Rectangle<float>, juce::Colour)>;

namespace glyph
{
// The square a glyph is drawn into and its unit (side / 16).
struct Box
{
    float x = 0, y = 0, u = 0;
    juce::Point<float> at (float gx, float gy) const noexcept { return { x + gx * u, y + gy * u }; }
    float stroke() const noexcept { return juce::jmax (2.0f * u, 1.8f); }
};
Box boxFor (juce::Rectangle<float> r) noexcept;
} // namespace glyph

void paintPlayGlyph (juce::Graphics&, juce::Rectangle<float>, juce::Colour);
void paintPauseGlyph (juce::Graphics&, juce::Rectangle<float>, juce::Colour);
void paintStopGlyph (juce::Graphics&, juce::Rectangle<float>, juce::Colour);
void paintPlusGlyph (juce::Graphics&, juce::Rectangle<float>, juce::Colour);
void paintCrossGlyph (juce::Graphics&, juce::Rectangle<float>, juce::Colour);
void paintTickGlyph (juce::Graphics&, juce::Rectangle<float>, juce::Colour);
// 0 left, 1 right, 2 up, 3 down; any other value draws nothing.
void paintChevron (juce::Graphics&, juce::Rectangle<float>, juce::Colour, int direction);
void paintCaret (juce::Graphics&, juce::Rectangle<float>, juce::Colour, bool up);
void paintSearchGlyph (juce::Graphics&, juce::Rectangle<float>, juce::Colour);
void paintGridGlyph (juce::Graphics&, juce::Rectangle<float>, juce::Colour);
void paintDownloadGlyph (juce::Graphics&, juce::Rectangle<float>, juce::Colour);
void paintCloudGlyph (juce::Graphics&, juce::Rectangle<float>, juce::Colour);
// A clock face with its two hands, and a rising line with its arrow head (the recent and the
// trending lists).
void paintClockGlyph (juce::Graphics&, juce::Rectangle<float>, juce::Colour);
void paintTrendGlyph (juce::Graphics&, juce::Rectangle<float>, juce::Colour);
void paintSaveGlyph (juce::Graphics&, juce::Rectangle<float>, juce::Colour);
void paintStarGlyph (juce::Graphics&, juce::Rectangle<float>, juce::Colour, bool filled);
void paintLockGlyph (juce::Graphics&, juce::Rectangle<float>, juce::Colour, bool closed);
void paintResetGlyph (juce::Graphics&, juce::Rectangle<float>, juce::Colour, bool mirrored);
void paintSendGlyph (juce::Graphics&, juce::Rectangle<float>, juce::Colour);
// A phone outline with its speaker bar.
void paintPhoneGlyph (juce::Graphics&, juce::Rectangle<float>, juce::Colour);
void paintPersonGlyph (juce::Graphics&, juce::Rectangle<float>, juce::Colour);
void paintFolderOutline (juce::Graphics&, juce::Rectangle<float>, juce::Colour);
} // namespace dusker
