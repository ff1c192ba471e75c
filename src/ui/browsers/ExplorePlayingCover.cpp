#include "ui/browsers/ExplorePlayingCover.h"

#include "ui/browsers/KitCardPaint.h"

namespace dusker::soundbrowser
{
void paintPlayingCover (juce::Graphics& g, const SoundBrowserModel& model, const SoundBrowserModel::Kit& kit,
                        juce::Rectangle<float> cover, float level, double nowMs)
{
    const juce::Colour ink { 0xff191309 }, paper { 0xffece1c6 }, gold { 0xffd2a951 };
    level = juce::jlimit (0.0f, 1.0f, level);
    paintThumb (g, model, kit, cover, 3.0f);
    g.setColour (ink.withAlpha (0.55f));
    g.fillRoundedRectangle (cover, 3.0f);

    // Five bars on a baseline a fifth up from the bottom; the middle one stands at the level,
    // the others ripple a little below it.
    constexpr int bars = 5;
    const float side = cover.getWidth();
    const float barWidth = side * 0.08f, gap = side * 0.05f;
    const float span = bars * barWidth + (bars - 1) * gap;
    const float baseline = cover.getBottom() - side * 0.2f;
    const float tallest = side * 0.55f;
    for (int i = 0; i < bars; ++i)
    {
        const float ripple = i == bars / 2 ? 1.0f : 0.55f + 0.3f * std::abs (std::sin ((float) (nowMs * 0.006) + 1.7f * (float) i));
        const float h = juce::jmax (2.0f, tallest * level * ripple);
        const float x = cover.getCentreX() - span * 0.5f + (float) i * (barWidth + gap);
        g.setColour (i == bars / 2 ? gold : paper);
        g.fillRoundedRectangle (x, baseline - h, barWidth, h, barWidth * 0.3f);
    }
}
} // namespace dusker::soundbrowser
