/*
 * Computes the editor's regions from the page, the open views and the measured label widths,
 * without touching any component. Each page's bands are set first, then the record bar takes its
 * share of the content, and the header keys are chained left to right from the kit chooser.
 */
#include "ui/editor/shell/EditorLayout.h"
#include "ui/toolkit/Fonts.h"

namespace dusker::editorlayout
{
int clearTextWidth()
{
    return fonts::textWidth (fonts::untracked (15.0f, 700), "Clear");
}

int chopTextWidth()
{
    // Must use the same font and text as ExtractButton::paint; the 24 px added in compute match
    // its 12 px inset on each side.
    return fonts::textWidth (fonts::untracked (15.0f, 700), "Chop a break");
}

Regions compute (const Inputs& in)
{
    Regions r;
    r.header = { 0, 0, width, headerHeight };
    r.footer = { 0, height - footerHeight, width, footerHeight };

    const bool pattern = in.page == editor::Page::pattern;
    if (pattern)
    {
        r.machineBand = { 0, 44, width, 140 };
        r.soundBand = { 0, 470, width, 138 };
        // The content fills the gap between the bands: 184 + 286 = 470, where the sound band
        // starts.
        r.content = { 0, 184, width, 424 - r.soundBand.getHeight() };
    }
    else
    {
        // The drawer lies over the lower content, which is not shortened for it.
        if (in.mixerDrawerOpen)
            r.soundBand = { 0, 398, width, 210 };
        r.content = { 0, 44, width, 564 };
        const int bar = juce::jmin (r.content.getHeight(), 84);
        r.autoMixBar = r.content.removeFromTop (bar);
    }

    // The record-options bar pushes the content down.
    if (pattern && in.padsView)
    {
        r.recordBar = { r.content.getX(), r.content.getY(), r.content.getWidth(), 30 };
        r.content.removeFromTop (juce::jmin (r.content.getHeight(), 30));
    }

    r.clearButton = { in.top.kitChooser.getRight() + 12, 4, in.clearText + 33, 36 };
    r.chopKey = { r.clearButton.getRight() + 8, 4, in.chopText + 24, 36 };
    const int clearRight = r.chopKey.getRight();
    const int feel = in.top.feelRegionStart;
    // With clearRight 507 and feel 700 this starts at 519 and is 169 wide, leaving 12 px free on
    // both sides.
    r.captionAnchor = { clearRight + 12, 10, feel - clearRight - 24, 24 };
    r.learnStrip = { clearRight + 12, 1, juce::jmax (feel - clearRight - 24, 0), 42 };
    return r;
}

juce::Rectangle<int> belowChannelStrip (juce::Rectangle<int> soundBand)
{
    // A band of 210 from 398 becomes 176 from 432; one under 34 px high ends up with no height.
    soundBand.removeFromTop (juce::jmin (soundBand.getHeight(), 34));
    return soundBand;
}
} // namespace dusker::editorlayout
