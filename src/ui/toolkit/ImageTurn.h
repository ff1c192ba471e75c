#pragma once
// A picture drawn turned and scaled onto another the way JUCE's bilinear resampler draws it
// (8-bit sub-pixel weights, pixel centres at half steps), but only inside a circle and with
// fixed-point steps along each row: a turning record costs a fraction of the general path,
// which clips every span to the turned square's outline.
#include <juce_graphics/juce_graphics.h>

namespace dusker
{
// The instructions a turn runs on: the widest this processor has (eight pixels at a time with
// AVX2), or the two-pixel SSE2 form every x86-64 processor has. Both give the same bytes.
enum class TurnInstructions
{
    widest,
    twoWide
};

// Whether widest turns eight pixels at a time on this processor and build.
bool turnsEightWide() noexcept;

// Fills the pixels of target whose centres lie within radius of centre (target pixels), and not
// nearer than innerRadius, with source drawn through sourceToTarget, blended over ground's
// pixels (target's own without a ground of target's size). All ARGB, premultiplied; source's
// outside is transparent. Pixels nearer than innerRadius keep what they held: a caller that
// covers a middle with something opaque skips turning what it hides.
void rotateImageBilinear (juce::Image& target, const juce::Image& source, const juce::AffineTransform& sourceToTarget,
                          juce::Point<float> centre, float radius, const juce::Image* ground = nullptr,
                          float innerRadius = 0.0f, TurnInstructions instructions = TurnInstructions::widest);
} // namespace dusker
