/*
 * Computes dots whose size falls with distance from a field's centre, then fills them as circles;
 * drawing goes through the same list that halftoneDots returns.
 */
#include "ui/toolkit/Halftone.h"

namespace dusker::curves
{
std::vector<Dot> halftoneDots (juce::Rectangle<float> area, float pitch, Halftone field)
{
    struct Shape
    {
        float cu, cv, base, slope;
    };
    // Rows are indexed by the Halftone value, so their order must follow the enum.
    static constexpr Shape shapes[] { { 0.34f, 0.6f, 1.15f, 1.5f }, { 0.42f, 0.4f, 0.9f, 1.4f }, { 0.3f, 0.3f, 0.95f, 1.5f } };
    const auto& s = shapes[(size_t) field];
    std::vector<Dot> dots;
    if (pitch <= 0.0f || area.isEmpty())
        return dots;
    const int n = (int) std::ceil (area.getWidth() / pitch);
    for (int j = 0; j <= n; ++j)
        for (int k = 0; k <= n; ++k)
        {
            const float o = (j % 2 == 1) ? 0.5f : 0.0f;
            const juce::Point<float> c (area.getX() + ((float) k + o) * pitch, area.getY() + (float) j * pitch);
            const float u = (c.x - area.getX()) / area.getWidth() - s.cu, v = (c.y - area.getY()) / area.getHeight() - s.cv;
            // With field a and a pitch of 10, a dot at the centre clamps to 1 and is 9.2 wide; at
            // distance 0.5 it is (1.15 - 0.75) * 9.2 = 3.7. Dots of 0.35 or less are dropped.
            const float d = juce::jlimit (0.0f, 1.0f, s.base - std::hypot (u, v) * s.slope) * pitch * 0.92f;
            if (d > 0.35f)
                dots.push_back ({ c, d });
        }
    return dots;
}

void drawHalftoneField (juce::Graphics& g, juce::Rectangle<float> area, float pitch, juce::Colour colour, Halftone field)
{
    g.setColour (colour);
    for (const auto& dot : halftoneDots (area, pitch, field))
        g.fillEllipse (juce::Rectangle<float> (dot.diameter, dot.diameter).withCentre (dot.centre));
}
} // namespace dusker::curves
