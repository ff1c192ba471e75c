// The lane editor face's model: the sample it shows, the view over it with the nudge as
// pre-roll, the peak cache of the view, the knobs' glides and the layout.
#include "processor/engine/HitSound.h"
#include "processor/engine/Voice.h"
#include "ui/soundpanel/SoundPanel.h"
#include "ui/toolkit/Fonts.h"
#include <algorithm>
#include <cmath>

namespace dusker
{
namespace
{
// The cache has a fixed number of columns whatever the face's width; paintWave stretches them
// across the wave area, so a resize alone needs no rebuild.
constexpr int cacheColumns = 2048;
} // namespace

void SoundPanel::setCompact (bool on)
{
    if (compact == on)
        return;
    compact = on;
    resized();
    repaint();
}

// The id is looked up in laneKnobs and its index picks the cell, so both arrays must keep the same
// order. An unknown id gives an empty rectangle, which contains no point.
juce::Rectangle<int> SoundPanel::knobCell (int id) const noexcept
{
    for (size_t i = 0; i < laneKnobs.size(); ++i)
        if (laneKnobs[i] == id)
            return face.knobs[i];
    return {};
}

// The sign picks the key: negative is minus, positive is plus and zero is fit.
juce::Rectangle<int> SoundPanel::zoomButton (int which) const noexcept
{
    return which < 0 ? face.minus : which > 0 ? face.plus : face.fit;
}

void SoundPanel::setSample (std::shared_ptr<const SampleData> s)
{
    if (s == sample)
        return;
    // Equal length and rate count as the same sound with new content, which keeps the zoom and
    // scroll. This has to be worked out before the move below replaces the old sample.
    const bool same = s != nullptr && sample != nullptr && s->buffer.getNumSamples() == sample->buffer.getNumSamples()
                      && s->sampleRate == sample->sampleRate;
    sample = std::move (s);
    playhead = -1.0f;
    // A drag whose id runs from pitch to 39 survives the swap. Other gestures hold positions
    // measured on the old sample and are dropped.
    if (! same && (dragId < SoundControls::pitch || dragId > 39))
        cancelLaneGestures();
    peaks.setSample (sample);
    const int n = peaks.length();
    // An empty sample counts as one second, so later divisions and time readouts have a non-zero
    // length. 22050 samples at 44100 give 0.5.
    durationSeconds = n > 0 ? n / std::max (sample->sampleRate, 1.0) : 1.0;
    controls.setDurationSeconds (durationSeconds);
    const auto whole = peaks.span (0, n);
    // The floor keeps paintWave's division by the peak finite for a silent sample.
    peakLevel = std::max ({ std::abs (whole.min), std::abs (whole.max), 0.001f });
    view.sampleCount = n;
    if (same)
    {
        // syncPreRoll may return without rebuilding when the nudge is unchanged, yet the sample
        // data is new, so the rebuild is called regardless.
        syncPreRoll();
        rebuildPeaks();
    }
    else
        fitView();
    repaint();
}

void SoundPanel::setDisplayName (const juce::String& name)
{
    if (name == displayName)
        return;
    displayName = name;
    // The title's width decides where the overlap key starts, so a new name needs a new layout.
    layoutLaneEditor();
    repaint();
}

void SoundPanel::showLaneInEditor()
{
    layoutLaneEditor();
    syncPreRoll();
}

float SoundPanel::nudgeFraction() const
{
    const Lane* l = lane();
    if (! compact || l == nullptr || sample == nullptr)
        return 0.0f;
    return WaveView::nudgeFraction (l->nudgeMs, durationSeconds, view.sampleCount);
}

void SoundPanel::syncPreRoll()
{
    const float p = nudgeFraction();
    const Lane* l = lane();
    // With the pre-roll unchanged, the cache goes stale if the direction flipped, or if the trim
    // moved on a reversed lane. Forward columns don't depend on the trim.
    if (std::abs (p - view.preRoll) <= 1e-6f)
    {
        if (l != nullptr
            && (l->reverse != cachedReverse || (l->reverse && (l->trimStart != cachedStart || l->trimEnd != cachedEnd))))
            rebuildPeaks();
        return;
    }
    view.setPreRoll (p);
    rebuildPeaks();
    repaint();
}

void SoundPanel::fitView()
{
    view.setPreRoll (nudgeFraction());
    view.fit();
    // A pan measures from the view position stored at the press, which the fit has just replaced;
    // carrying on would make the view jump.
    pendingClick = panning = false;
    rebuildPeaks();
    repaint();
}

void SoundPanel::zoomView (float factor, float anchor)
{
    if (sample == nullptr)
        return;
    view.zoom (factor, anchor);
    rebuildPeaks();
    repaint();
}

void SoundPanel::scrollView (float start)
{
    view.scroll (start);
    rebuildPeaks();
    repaint();
}

// Fills one column per slice of the current view, reading trimmed audio backwards when the lane is
// reversed. The direction and trim used are remembered for syncPreRoll to compare.
void SoundPanel::rebuildPeaks()
{
    const Lane* l = lane();
    cachedReverse = l != nullptr && l->reverse;
    cachedStart = l != nullptr ? l->trimStart : 0.0f;
    cachedEnd = l != nullptr ? l->trimEnd : 1.0f;
    const int n = peaks.length();
    columns.assign (n > 0 ? (size_t) cacheColumns : 0, {});
    if (n <= 0)
        return;
    const long long first = (long long) std::floor (n * cachedStart), end = (long long) std::floor (n * cachedEnd);
    // Sample k of the trimmed region is read from mirrored - k. With 1000 samples trimmed to 0.25
    // and 0.75, mirrored is 999, so 250 reads 749 and 749 reads 250.
    const auto mirrored = (long long) ((double) (cachedStart + cachedEnd) * n) - 1;
    for (int c = 0; c < cacheColumns; ++c)
    {
        const auto a = (long long) std::floor (n * (view.viewStart + (float) c / cacheColumns * view.viewWidth));
        // Zoomed in far, a column is narrower than one sample; the end is pushed to at least a + 1
        // so the column still covers something.
        const auto b = std::max (a + 1, (long long) std::ceil (n * (view.viewStart + (float) (c + 1) / cacheColumns * view.viewWidth)));
        auto& column = columns[(size_t) c];
        if (! cachedReverse || b <= first || a >= end)
        {
            column = peaks.span (a, b);
            continue;
        }
        // The reversed part of the range reads its mirror inside the trimmed region.
        const auto inA = std::max (a, first), inB = std::min (b, end);
        if (a < inA)
            column.merge (peaks.span (a, inA));
        // The half-open range flips its ends, hence the + 1 on both. With mirrored at 999, 250 to
        // 260 becomes 740 to 750.
        column.merge (peaks.span (mirrored - inB + 1, mirrored - inA + 1));
        if (inB < b)
            column.merge (peaks.span (inB, b));
    }
}

bool SoundPanel::refreshValues()
{
    if (! compact || lane() == nullptr)
        return false;
    bool moved = false;
    for (int id : laneKnobs)
    {
        auto& glide = shown[(size_t) id];
        glide.target = controlValue (id);
        glide.rate = 0.35f;
        // The step comes first in the expression, because short-circuiting on moved would freeze
        // the remaining knobs.
        moved = glide.step() || moved;
    }
    return moved;
}

void SoundPanel::setPlayheadPosition (float p)
{
    if (p == playhead)
        return;
    playhead = p;
    // Only the waveform block shows the position, so the knobs are left out of the repaint. A
    // negative value hides the marker.
    repaint (face.block);
}

std::pair<float, float> SoundPanel::drawnFades() const
{
    const Lane* l = lane();
    if (l == nullptr)
        return { 0.0f, 0.0f };
    const double trimmed = std::max (0.001, (double) (l->trimEnd - l->trimStart) * durationSeconds);
    return hitsound::envelopeFractions (l->attack, l->release, trimmed);
}

// Takes a position within the trimmed region, 0 to 1. Each division is reached only when its fade
// is above zero: 0 < t < a needs a positive a, and the last branch needs a positive r.
float SoundPanel::envelopeAt (float t) const
{
    const Lane* l = lane();
    if (l == nullptr || t <= 0.0f || t >= 1.0f)
        return 0.0f;
    const auto [a, r] = drawnFades();
    if (t < a)
        return bendCurve (t / a, l->attackCurve);
    if (t < 1.0f - r)
        return 1.0f;
    return bendCurve ((1.0f - t) / r, l->releaseCurve);
}

void SoundPanel::layoutLaneEditor()
{
    // Clearing first leaves each part that is not laid out below empty, so it neither draws nor
    // takes hits.
    face = {};
    const int W = getWidth(), H = getHeight();
    if (W <= 0 || H <= 0)
        return;
    // The face stops growing at 500 pixels. A width of 600 gives a column of 476, a block of 298
    // and the knob grid at x 320 to 488.
    const int colW = std::max (0, std::min (W, 500) - 24);
    face.divider = (colW + std::min (W, 500) + 12) / 2;
    const int knobs = std::min (colW, 168);
    face.block = { 12, 6, colW - knobs - std::min (colW - knobs, 10), std::max (0, H - 12) };
    const int gridX = 12 + (colW < 168 ? (colW - 168) / 2 : colW - 168), gridY = 6 + (H - 12 - 136) / 2;
    for (size_t i = 0; i < face.knobs.size(); ++i)
        face.knobs[i] = { gridX + (int) (i % 3) * 56, gridY + (int) (i / 3) * 72, 56, 64 };
    if (face.block.isEmpty())
        return;
    const int x = face.block.getX() + 8, w = face.block.getWidth() - 16, top = face.block.getY() + 2;
    const bool shown = lane() != nullptr;
    face.length = { x + w - std::min (w, 64), top, std::min (w, 64), 22 };
    int room = std::max (0, w - face.length.getWidth() - 8);
    const auto title = displayName.isNotEmpty() ? displayName : shown ? lane()->name : juce::String ("Sound");
    // The keys are wide enough for their captions in the press keys' bold face.
    const int nameW = std::min (fonts::textWidth (fonts::untracked (15.0f, 600), title) + 2, shown ? std::max (0, room - 104) : room);
    face.name = { x, top, nameW, 22 };
    room -= nameW + 6;
    if (shown)
        face.overlap = { x + nameW + 6, top, std::max (0, std::min (room, 98)), 22 };
    const int rowTop = face.block.getBottom() - 25;
    if (shown)
        face.reverse = { x, rowTop, 80, 22 };
    face.fit = { x + w - 36, rowTop, 36, 22 };
    face.plus = face.fit.translated (-28, 0).withWidth (28);
    face.minus = face.plus.translated (-28, 0);
    // The bar starts 92 pixels in, past the 80 pixel reverse key and a 12 pixel gap, and keeps
    // that place when no lane is shown.
    const int barX = x + std::min (w, 92);
    face.scrollbar = { barX, rowTop + 5, std::max (0, face.minus.getX() - 12 - barX), 12 };
    face.readout = { x, face.block.getBottom() - 37, w, 12 };
    face.wave = { x, face.block.getY() + 30, std::max (0, w), std::max (0, face.block.getHeight() - 30 - 44) };
}
} // namespace dusker
