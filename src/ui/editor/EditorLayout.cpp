/*
 * Turns measured text widths and the page state into the rectangles the editor is laid out by.
 * measure fills a Measures from the fonts; compute receives it through Inputs and works by
 * arithmetic alone, keeping nothing between calls. It settles the page bands first, then builds
 * the header from both ends: the kit chip and its buttons rightwards from the wordmark, the
 * settings and tabs leftwards from the right edge. The feel controls, caption and learn strip are
 * placed from those edges, so they have to come after both.
 */
#include "ui/editor/EditorLayout.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Wordmark.h"
#include <cmath>

namespace dusker::editorlayout
{
Measures measure (const juce::String& kitName)
{
    Measures m;
    m.wordmarkEnd = (int) std::ceil (wordmarkWidth (26.0f)) + 40;
    m.kitName = fonts::textWidth (fonts::untracked (15.0f, 600), kitName);
    m.chop = fonts::textWidth (fonts::untracked (15.0f, 700), "Chop a break");
    m.clear = fonts::textWidth (fonts::untracked (15.0f, 700), "Clear");
    m.patternTab = fonts::textWidth (fonts::bold (12.0f), "PATTERN");
    m.mixerTab = fonts::textWidth (fonts::bold (12.0f), "MIXER");
    const auto feel = fonts::untracked (12.0f, 600);
    m.feelLabel = juce::jmax (fonts::textWidth (feel, "LOOSE"), fonts::textWidth (feel, "SWING"));
    return m;
}

Regions compute (const Inputs& in)
{
    Regions r;
    r.header = { 0, 0, width, headerHeight };
    r.footer = { 0, height - footerHeight, width, footerHeight };

    const bool pattern = in.page == 0;
    if (pattern)
    {
        r.machineBand = { 0, 44, width, 140 };
        r.soundBand = { 0, 470, width, 138 };
        // Ends where the sound band starts: 184 + (424 - 138) = 470. The band then runs to 608,
        // the footer's top.
        r.content = { 0, 184, width, 424 - r.soundBand.getHeight() };
    }
    else
    {
        if (in.mixerDrawerOpen)
            r.soundBand = { 0, 398, width, 210 };
        r.content = { 0, 44, width, 564 };
        const int bar = juce::jmin (r.content.getHeight(), 84);
        r.autoMixBar = r.content.removeFromTop (bar);
    }

    // Header, left to right.
    const auto& t = in.text;
    const int w0 = t.wordmarkEnd;
    const int room = width - 384 - (w0 + t.clear + t.chop + 299);
    // The name plus 148 is held within 236 to 380, then cut to the room left: a 150 px name gives
    // 298, an 80 px one 236. The room wins even below 236.
    const int chipWidth = juce::jmin (juce::jlimit (236, 380, t.kitName + 148), room);
    const int chipX = w0 + 10;
    r.kitChip = { chipX, 4, chipWidth, 36 };
    r.kitIcon = { chipX + 6, 8, 28, 28 };
    r.kitBody = { chipX, 4, juce::jmax (0, chipWidth - 64), 36 };
    r.kitText = { chipX + 44, 4, chipWidth - 134, 36 };
    r.previousKit = { chipX + chipWidth - 64, 4, 32, 36 };
    r.nextKit = { chipX + chipWidth - 32, 4, 32, 36 };
    r.chopButton = { r.kitChip.getRight() + 12, 4, t.chop + 24, 36 };
    r.clearButton = { r.chopButton.getRight() + 8, 4, t.clear + 33, 36 };
    r.settings = { width - 64, 0, 64, headerHeight };
    const int m = t.mixerTab + 14 + 12;
    r.mixerTab = { r.settings.getX() - m - 6, 0, m, headerHeight };
    const int p = t.patternTab + 14 + 12;
    r.patternTab = { r.mixerTab.getX() - p - 3, 0, p, headerHeight };

    const int f = r.patternTab.getX() - 170;
    r.feelStart = f;
    const int label = t.feelLabel;
    const int w = label + 38;
    const int feelEnd = r.patternTab.getX() - 6;
    // Shares the spare width as four gaps. With the pattern tab at 875 and a 40 px label, f is
    // 705, feelEnd 869 and w 78, so 7 spare pixels give a gap of 1.
    const int gap = juce::jmax ((feelEnd - 2 * w - (f + 1)) / 4, 0);
    r.swing = { f + 1 + gap, 6, w, 32 };
    r.loose = { feelEnd - gap - w, 6, w, 32 };
    const auto valueSlot = [label] (juce::Rectangle<int> c)
    { return juce::Rectangle<int> (c.getX() + label + 6, 6, juce::jmax (0, c.getWidth() - label - 6), 32); };
    r.swingValue = valueSlot (r.swing);
    r.looseValue = valueSlot (r.loose);

    // The record-options bar pushes the content down.
    if (pattern && in.padsView)
    {
        // Taken from the content before the next line trims it, so the bar sits at 184 and the
        // content starts at 214.
        r.recordBar = { r.content.getX(), r.content.getY(), r.content.getWidth(), 30 };
        r.content.removeFromTop (juce::jmin (r.content.getHeight(), 30));
    }

    const int clearRight = r.clearButton.getRight();
    r.captionAnchor = { clearRight + 12, 10, f - clearRight - 24, 24 };
    r.learnStrip = { clearRight + 12, 1, juce::jmax (f - clearRight - 24, 0), 42 };
    return r;
}
} // namespace dusker::editorlayout
