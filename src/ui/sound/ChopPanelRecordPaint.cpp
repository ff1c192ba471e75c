// How the chop panel draws before there are chops: the find key of a sound that holds a take,
// the source row with the record key (or the phone's prompt) while a take can be recorded, and
// while one runs its level trace or its wave so far with the head, the marks and the STOP row.
#include "ui/sound/ChopPanel.h"
#include "ui/sound/PhonePrompt.h"
#include "ui/sound/PillButton.h"
#include "ui/sound/RecordKeys.h"
#include "ui/toolkit/Fonts.h"
#include <cmath>

namespace dusker
{
namespace
{
const juce::Colour paper { 0xffefe6cf };
const juce::Colour red { 0xffe04a30 };

// The row at the well's foot: a faint inset below its top line.
void paintRowGround (juce::Graphics& g, juce::Rectangle<float> well, juce::Rectangle<float> row)
{
    g.setColour (paper.withAlpha (0.035f));
    g.fillRect (well.getX(), row.getY(), well.getWidth(), well.getBottom() - row.getY());
    g.setColour (paper.withAlpha (0.08f));
    g.fillRect (well.getX(), row.getY(), well.getWidth(), 1.0f);
}

// Each channel moved a quarter of the way toward white.
juce::Colour brightened (juce::Colour c)
{
    const auto up = [] (juce::uint8 v) { return (juce::uint8) (255 - (255 - v) / 1.25f); };
    return juce::Colour (up (c.getRed()), up (c.getGreen()), up (c.getBlue()), c.getAlpha());
}
} // namespace

void ChopPanel::paintRecordStages (juce::Graphics& g) const
{
    if (panel.stage == 0)
    {
        if (panel.canFindChops)
            paintPillButton (g, findChopsButtonBounds().toNearestInt(), "AUTO-DETECT CHOPS", hover.zone == findZone);
        return;
    }
    const juce::Rectangle<float> well { seatX, seatY, (float) wellWidth(), 96.0f };
    const juce::Rectangle<float> row { 474.0f, 575.0f, (float) wellWidth() - 20.0f, 22.0f };
    juce::Graphics::ScopedSaveState saved (g);
    juce::Path clip;
    clip.addRoundedRectangle (well.reduced (1.0f), 6.0f);
    g.reduceClipRegion (clip);
    if (panel.stage == 1)
        paintChopWaiting (g, well, row);
    else
        paintChopRecording (g, well, row);
}

void ChopPanel::paintChopWaiting (juce::Graphics& g, juce::Rectangle<float> well, juce::Rectangle<float> row) const
{
    // The source row: the input with its live dot, and the other way in.
    paintRowGround (g, well, row);
    const bool hot = hover.zone == micZone;
    const float level = panel.listening ? juce::jlimit (0.0f, 1.0f, panel.inputLevel) : 0.0f;
    const float cy = row.getCentreY() - 3.0f;
    if (panel.listening || panel.phoneSource)
    {
        const float v = panel.phoneSource ? (panel.phoneReady ? 1.0f : 0.3f) : std::min (level * 1.6f, 1.0f);
        g.setColour (paper.withAlpha (0.25f + 0.65f * v));
        g.fillEllipse (row.getX() + 0.5f, cy, 6.0f, 6.0f);
    }
    else
    {
        g.setColour (paper.withAlpha (0.45f));
        g.drawEllipse (row.getX() + 0.5f, cy, 5.0f, 5.0f, 1.2f);
    }
    if (hot)
    {
        g.setColour (paper.withAlpha (0.08f));
        g.fillRoundedRectangle (micButtonBounds(), 3.0f);
    }
    g.setFont (fonts::untracked (11.0f, 600));
    g.setColour (paper.withAlpha (hot ? 0.95f : panel.listening ? 0.8f : 0.45f));
    g.drawText (panel.micLabel, row.withTrimmedLeft (13.0f).withTrimmedRight (110.0f), juce::Justification::centredLeft, true);
    g.setColour (paper.withAlpha (0.42f));
    g.drawText ("OR DROP A FILE", row, juce::Justification::centredRight, false);

    const juce::Rectangle<float> stage { well.getX(), well.getY(), well.getWidth(), 74.0f };
    const auto key = recordButtonBounds();
    if (panel.phoneSource)
    {
        paintPhonePrompt (g, stage, key.getWidth() / 2.0f + 6.0f, panel.phoneReady);
        return;
    }
    // The record key, its ring lit by the input level so a silent input shows before recording.
    paintRecordKey (g, key, level, hover.zone == recordZone ? 1.0f : 0.0f);
}

void ChopPanel::paintChopRecording (juce::Graphics& g, juce::Rectangle<float> well, juce::Rectangle<float> row) const
{
    const float left = waveLeft(), right = waveRight(), h = halfHeight(), b = waveCentre();
    const int columns = juce::roundToInt (right - left);
    g.setColour (paper.withAlpha (0.07f));
    g.fillRect (left, b - 0.5f, right - left, 1.0f);

    const float f = juce::jlimit (0.0f, 1.0f, panel.progress);
    const int k = juce::jlimit (0, columns, (int) std::lround (f * (float) columns));
    const auto* take = panel.take.get();
    const int length = take != nullptr ? take->buffer.getNumSamples() : 0;
    const int n = (int) panel.levelHistory.size();
    g.setColour (lane);
    if (columns >= 2 && length >= 2)
    {
        float peak = 1.0e-6f;
        for (int ch = 0; ch < take->buffer.getNumChannels(); ++ch)
            peak = std::max (peak, take->buffer.getMagnitude (ch, 0, length));
        const float scale = 0.94f / peak;
        for (int j = 0; j < k; ++j)
        {
            const int first = (int) ((juce::int64) j * length / columns);
            const int last = std::max ((int) ((juce::int64) (j + 1) * length / columns), first + 1);
            float lo = 0.0f, hi = 0.0f;
            for (int ch = 0; ch < take->buffer.getNumChannels(); ++ch)
            {
                const auto range = take->buffer.findMinMax (ch, first, std::min (last, length) - first);
                lo = std::min (lo, range.getStart());
                hi = std::max (hi, range.getEnd());
            }
            const float top = b - hi * scale * h;
            g.fillRect (left + (float) j, top, 1.0f, std::max (b - lo * scale * h - top, 1.0f));
        }
    }
    else if (columns >= 2 && n > 0)
        for (int i = 0; i < k; ++i)
        {
            const float v = std::max (panel.levelHistory[(size_t) juce::jlimit (0, n - 1, i * n / columns)] * 0.94f * h, 1.0f);
            g.fillRect (left + (float) i, b - v, 1.0f, 2.0f * v);
        }
    g.setColour (red);
    g.fillRect (left + (float) k, b - h - 3.0f, 1.5f, 2.0f * h + 6.0f);

    // The chops found so far, up to the head.
    g.setFont (fonts::tracked (10.0f, 800));
    for (int i = 0; i < chopCount() && panel.chopStarts[(size_t) i] <= f; ++i)
    {
        const float x = panel.chopStarts[(size_t) i] * (right - left) + left;
        if (i > 0)
        {
            g.setColour (paper.withAlpha (0.32f));
            g.fillRect (x, b - h - 3.0f, 1.0f, 2.0f * h + 6.0f);
        }
        g.setColour (paper.withAlpha (i == 0 ? 0.85f : 0.5f));
        g.drawText (juce::String (i + 1), juce::Rectangle<float> (x + 3.0f, 506.0f, 14.0f, 10.0f), juce::Justification::centredLeft, false);
    }

    // The recording row with its STOP key.
    const double seconds = length >= 2 && take->sampleRate > 0.0 ? f * length / take->sampleRate : panel.recordedSeconds;
    paintRowGround (g, well, row);
    g.setColour (red);
    g.fillEllipse (row.getX() + 0.5f, row.getCentreY() - 3.0f, 6.0f, 6.0f);
    const auto stop = stopButtonBounds();
    g.setFont (fonts::untracked (11.0f, 600));
    g.setColour (brightened (red));
    g.drawText ("RECORDING  " + juce::String (seconds, 1) + " S", row.withTrimmedLeft (13.0f).withTrimmedRight (stop.getWidth() + 12.0f),
                juce::Justification::centredLeft, true);
    paintStopKey (g, stop, hover.zone == stopZone);
}
} // namespace dusker
