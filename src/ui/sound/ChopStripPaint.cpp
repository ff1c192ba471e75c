// The chop strip's painting: the panel with its opening slide, the header keys, the source and
// record views, the waveform with grid, picks, hit marks and play head, the trim view and the
// kind columns. Geometry comes from ChopStripLayout.cpp, so what is drawn is what is hit.
#include "ui/sound/ChopStrip.h"

#include "core/RoleTables.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Surfaces.h"

#include <cmath>

namespace dusker
{
namespace
{
// Draws the strip in layers from one entry point: paint lays the panel, sets up the opening slide
// as a clip and a translation, then calls the header, body and column painters, with the close key
// last. The current mode decides which of them draw and which branch they take. Inside the well,
// paintBody stacks grid, pick tints, wave, hit marks and play head, with the trim overlay above
// them. Chop numbers index rows, while a column holds a list of such numbers and its pick. The
// methods assign no members, so hover, filesOver, readingPhase and the like must be set before a
// repaint.
const juce::Colour ink { 0xff191309 }, paper { 0xffece1c6 }, cream { 0xffefe6cf }, red { 0xffe04a30 },
    dark { 0xff15100a };

// The clamp keeps the lookup inside the role table: a kind of -1 takes the first role's colour and
// a kind equal to roleCount takes the last one's.
juce::Colour kindColour (int kind)
{
    return juce::Colour (roleColour ((Role) juce::jlimit (0, roleCount - 1, kind)));
}

// The mirrored wave: column heights around a middle line, filled.
juce::Path wavePath (const std::vector<float>& h, float x0, float c, float y)
{
    juce::Path p;
    const int n = (int) h.size();
    // The code below reads h[0] and h[n - 1], so an empty list has to leave here with an empty
    // path, which fills as nothing.
    if (n == 0)
        return p;
    // The outline runs along the top edge first, through the centre of each column. With heights
    // 20 and 40, c = 10, x0 = 0 and y = 50 it goes (0,40), (5,40), (15,30), (20,30), and then
    // mirrors below the middle line.
    p.startNewSubPath (x0, y - h[0] / 2.0f);
    for (int i = 0; i < n; ++i)
        p.lineTo (((float) i + 0.5f) * c + x0, y - h[(size_t) i] / 2.0f);
    p.lineTo ((float) n * c + x0, y - h[(size_t) n - 1] / 2.0f);
    p.lineTo ((float) n * c + x0, y + h[(size_t) n - 1] / 2.0f);
    // The lower edge is walked from right to left so that the two halves form one closed loop;
    // going left to right again would make the outline cross itself.
    for (int i = n - 1; i >= 0; --i)
        p.lineTo (((float) i + 0.5f) * c + x0, y + h[(size_t) i] / 2.0f);
    p.lineTo (x0, y + h[0] / 2.0f);
    p.closeSubPath();
    return p;
}

void drawText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> r, const juce::Font& f, juce::Colour c,
               juce::Justification j = juce::Justification::centred)
{
    g.setColour (c);
    g.setFont (f);
    g.drawText (text, r, j, true);
}

void sourceKey (juce::Graphics& g, juce::Rectangle<int> r, const juce::String& label, bool hot)
{
    // Opaque paper goes down first so that the translucent ink tint mixes with paper, whatever was
    // painted under the key.
    const auto f = r.toFloat();
    g.setColour (paper);
    g.fillRoundedRectangle (f, 3.0f);
    g.setColour (ink.withAlpha (hot ? 0.17f : 0.09f));
    g.fillRoundedRectangle (f, 3.0f);
    drawText (g, label, f, fonts::bold (12.0f), ink.withAlpha (hot ? 1.0f : 0.58f));
}
} // namespace

void ChopStrip::paint (juce::Graphics& g)
{
    const float W = (float) getWidth(), H = (float) getHeight();
    paintBandPanel (g, getLocalBounds().toFloat(), paper, false, true);
    // A soft shadow along the top edge, fading with the square of a: the three rows get alphas of
    // about 0.15, 0.067 and 0.017.
    for (int i = 0; i < 3; ++i)
    {
        const float a = 1.0f - (float) i / 3.0f;
        g.setColour (ink.withAlpha (0.15f * a * a));
        g.fillRect (0.0f, (float) i, W, 1.0f);
    }
    g.setColour (ink.withAlpha (0.16f));
    g.fillRect (12.0f, H - 2.0f, W - 24.0f, 1.0f);
    g.setColour (ink.withAlpha (0.28f));
    g.fillRect (12.0f, H - 1.0f, W - 24.0f, 1.0f);

    // The saved state holds the clip and the translation set below and drops them when paint
    // returns. The panel and its edge lines are already drawn by now, so they do not slide.
    juce::Graphics::ScopedSaveState outer (g);
    juce::Path shape;
    shape.addRoundedRectangle (0.0f, 0.0f, W, H, 12.0f, 12.0f, false, false, true, true);
    g.reduceClipRegion (shape);
    const float a = openAmount.value;
    const float h = H * a;
    // While the strip is partly open, the area under the sliding edge shows the backdrop image. At
    // a = 1 that area has no height, so the draw is skipped.
    if (backdrop.isValid() && a < 1.0f)
        g.drawImage (backdrop, { 0.0f, h, W, H - h });
    // The clip is set before the translation because it is meant in unshifted coordinates. With H
    // = 200 and a = 0.25, h is 50: the top 50 pixels stay visible and the content moves up by 150,
    // so its bottom edge rides on the slide's edge.
    g.reduceClipRegion (0, 0, getWidth(), juce::roundToInt (h));
    g.addTransform (juce::AffineTransform::translation (0.0f, -(H - h)));

    paintHeader (g);
    if (mode == reading)
        paintPlaceholders (g);
    paintBody (g);
    if (mode == chopped)
        for (int c = 0; c < (int) columns.size(); ++c)
            paintColumn (g, c);

    // Drawn in every mode, even idle, where paintHeader returns at once, and after the other
    // content so that nothing covers it. It still moves with the slide, since the translation is
    // in force.
    const auto closeKey = closeKeyBounds();
    paintIconButton (g, closeKey, hover.kind == close ? 1.0f : 0.0f,
                     [] (juce::Graphics& gg, juce::Rectangle<float> r, juce::Colour c) { paintCrossGlyph (gg, r, c); }, true, {}, 11.0f);
}

void ChopStrip::paintHeader (juce::Graphics& g)
{
    if (mode == idle)
        return;
    // The three recorder modes have their own head with a back key in place of CLEAR, so none of
    // the keys below are drawn for them.
    if (mode == phoneWait || mode == recording || mode == readyToRecord)
    {
        paintRecorderHead (g);
        return;
    }
    paintPressButton (g, clearKeyBounds().toFloat(), 0, "CLEAR", hover.kind == clearKey ? 1.0f : 0.0f);
    if (mode == chopped)
        paintPlay (g);
    const auto t = titleBounds();
    drawText (g, displayTitle(), t.toFloat().translated (0.0f, 1.0f), fonts::display (20.0f),
              ink.withAlpha (mode == problem ? 0.45f : 0.9f), juce::Justification::centredLeft);
    if (mode == reading)
    {
        // Maps the sine from -1..1 to 0..1, which makes the caption's alpha swing between 0.3 and
        // 0.58 as readingPhase advances.
        const float pulse = 0.5f + 0.5f * std::sin (juce::MathConstants<float>::twoPi * 1.08f * readingPhase);
        drawText (g, "LISTENING FOR DRUMS", { (float) t.getRight() + 14.0f, 10.0f, 220.0f, 22.0f }, fonts::boldCaption (10.0f),
                  ink.withAlpha (0.3f + 0.28f * pulse), juce::Justification::centredLeft);
    }
    if (mode == chopped)
    {
        const auto k = tempoKeyBounds();
        paintPressButton (g, k.toFloat(), 4, juce::String (juce::roundToInt (bpm)) + " BPM", hover.kind == tempoKey ? 1.0f : 0.0f);
        paintCaret (g, { (float) k.getRight() - 20.0f, 16.0f, 10.0f, 10.0f }, ink.withAlpha (0.75f), false);
        paintTakeKeys (g);
    }
}

void ChopStrip::paintPlay (juce::Graphics& g)
{
    const bool isPlaying = isBreakPlaying();
    // Stays at -1 when there is no usable loop, or when the break is neither playing nor paused
    // part way; otherwise it is a fraction from 0 to 1.
    float progress = -1.0f;
    if (loop != nullptr && loop->sampleRate > 0.0 && loop->audio.getNumSamples() > 0)
    {
        const double duration = loop->audio.getNumSamples() / loop->sampleRate;
        // Both sources are in seconds, as duration is. A loop of 88200 samples at 44100 lasts 2 s,
        // so a position of 0.5 gives a progress of 0.25.
        const double at = isPlaying && breakPosition ? breakPosition() : pausedAt;
        if (isPlaying || pausedAt > 0.0)
            progress = (float) juce::jlimit (0.0, 1.0, at / duration);
    }
    paintPressButton (g, playKeyBounds().toFloat(), 0, isPlaying ? "PAUSE" : "PLAY", hover.kind == playKey ? 1.0f : 0.0f,
                      [isPlaying] (juce::Graphics& gg, juce::Rectangle<float> r, juce::Colour c)
                      {
                          if (isPlaying)
                              paintPauseGlyph (gg, r, c);
                          else
                              paintPlayGlyph (gg, r.translated (0.8f, 0.0f), c);
                      },
                      true, false, progress);
}

void ChopStrip::paintTakeKeys (juce::Graphics& g)
{
    const auto grid = [] (juce::Graphics& gg, juce::Rectangle<float> r, juce::Colour c) { paintGridGlyph (gg, r, c); };
    const auto plus = [] (juce::Graphics& gg, juce::Rectangle<float> r, juce::Colour c) { paintPlusGlyph (gg, r, c); };
    const auto tick = [] (juce::Graphics& gg, juce::Rectangle<float> r, juce::Colour c) { paintTickGlyph (gg, r, c); };
    // The confirmation is shared by two keys while laneConfirmationMs is above zero:
    // updatedExisting decides whether the existing lanes key or the new lanes key changes its
    // words and glyph to the tick. USE AS KIT has no such state.
    const bool note = laneConfirmationMs > 0;
    paintPressButton (g, useAsKitBounds().toFloat(), 0, "USE AS KIT", hover.kind == useAsKitKey ? 1.0f : 0.0f, grid);
    paintPressButton (g, newLanesBounds().toFloat(), 0, note && ! updatedExisting ? "ADDED" : "ADD ALL AS NEW LANES",
                      hover.kind == newLanesKey ? 1.0f : 0.0f, note && ! updatedExisting ? tick : plus);
    paintPressButton (g, existingLanesBounds().toFloat(), 1, note && updatedExisting ? "SOUNDS UPDATED" : "USE IN EXISTING LANES",
                      hover.kind == existingLanesKey ? 1.0f : 0.0f, note && updatedExisting ? tick : grid);
}

void ChopStrip::paintRecorderHead (juce::Graphics& g)
{
    paintIconButton (g, { 24, 9, 24, 24 }, hover.kind == backKey ? 1.0f : 0.0f,
                     [] (juce::Graphics& gg, juce::Rectangle<float> r, juce::Colour c)
                     {
                         juce::Path p;
                         // The arrow is laid out on a grid of 16 units across the width handed in,
                         // so it scales with the button, while the stroke never gets thinner than
                         // 1.8.
                         const float u = r.getWidth() / 16.0f;
                         p.startNewSubPath (r.getX() + 11.0f * u, r.getY() + 3.0f * u);
                         p.lineTo (r.getX() + 5.0f * u, r.getY() + 8.0f * u);
                         p.lineTo (r.getX() + 11.0f * u, r.getY() + 13.0f * u);
                         gg.setColour (c);
                         gg.strokePath (p, juce::PathStrokeType (juce::jmax (r.getWidth() / 8.0f, 1.8f)));
                     },
                     mode != recording, {}, 12.0f);
    const auto t = titleBounds();
    drawText (g, displayTitle(), t.toFloat().translated (0.0f, 1.0f), fonts::display (20.0f), ink.withAlpha (0.9f),
              juce::Justification::centredLeft);
    // The red dot, the running time and STOP belong to the recording itself; the two waiting modes
    // need only the back key and the title.
    if (mode != recording)
        return;
    g.setColour (red);
    g.fillEllipse ((float) t.getRight() + 14.0f, 17.5f, 7.0f, 7.0f);
    drawText (g, "RECORDING" + fonts::captionSeparator() + juce::String (recordedSeconds, 1) + " S",
              { (float) t.getRight() + 28.0f, 10.0f, 220.0f, 22.0f }, fonts::boldCaption (10.0f), ink.withAlpha (0.62f),
              juce::Justification::centredLeft);
    paintPressButton (g, stopKeyBounds().toFloat(), 1, "STOP", hover.kind == stopKey ? 1.0f : 0.0f,
                      [] (juce::Graphics& gg, juce::Rectangle<float> r, juce::Colour c)
                      {
                          gg.setColour (c);
                          gg.drawEllipse (r.reduced (r.getWidth() * 0.2f), 1.4f);
                      });
}

void ChopStrip::paintBody (juce::Graphics& g)
{
    const auto area = waveArea();
    // These two modes have no waveform, so they draw no well. They also show their own drop
    // highlight, because this return comes before the release message at the end of the method.
    if (mode == idle || mode == problem)
    {
        if (filesOver)
        {
            g.setColour (ink.withAlpha (0.09f));
            g.fillRoundedRectangle ({ 24.0f, 39.0f, (float) getWidth() - 48.0f, 89.0f }, 7.0f);
        }
        paintSourceKeys (g);
        return;
    }
    paintWell (g, area, 7.0f);
    if (filesOver && mode != chopped)
    {
        g.setColour (cream.withAlpha (0.05f));
        g.fillRoundedRectangle (area, 7.0f);
    }
    {
        // Keeps wave, marks and overlays inside the rounded well. The scope ends before
        // paintWellEdges, so the edges are drawn over the content without this clip.
        juce::Graphics::ScopedSaveState inner (g);
        juce::Path clip;
        clip.addRoundedRectangle (area.reduced (1.0f), 6.0f);
        g.reduceClipRegion (clip);
        if (mode == recording)
            paintRecording (g);
        if (mode == phoneWait || mode == readyToRecord)
            paintReady (g);
        const float e = trimReveal();
        // The grid fades out as the trim view opens and is skipped once that is practically
        // complete. The secondsPerStep test also protects the division by beat below and keeps the
        // loop moving forward.
        if (mode == chopped && e < 0.999f && grid.secondsPerStep > 0.0 && loop != nullptr)
        {
            const double beat = grid.secondsPerStep * 4.0;
            const double t0 = grid.leadInSeconds + grid.gridOffset;
            const double duration = loop->audio.getNumSamples() / juce::jmax (loop->sampleRate, 1.0);
            // Starts at the first beat not before time zero, which may have a negative k. With t0
            // = 0.7 and a beat of 0.5, ceil(-1.4) is -1, so the first line falls at 0.2 s.
            for (int k = (int) std::ceil ((0.0 - t0) / beat); t0 + k * beat <= duration; ++k)
            {
                const float x = xForSample ((t0 + k * beat) * loop->sampleRate);
                // Skips lines close to or beyond the sides. It has to be continue and not break,
                // because lines left of the view can be followed by visible ones.
                if (x < area.getX() + 3.0f || x > area.getRight() - 3.0f)
                    continue;
                // Every fourth beat counted from t0 is brighter. The remainder test also works for
                // negative k, as -4 % 4 is 0.
                g.setColour (cream.withAlpha ((k % 4 == 0 ? 0.1f : 0.045f) * (1.0f - e)));
                g.fillRect (x, area.getY(), 1.0f, area.getHeight());
            }
        }
        if (mode == chopped)
            paintPickRanges (g);
        // The wave covers the grid and the pick tints but must lie under the hit marks and play
        // head drawn next. While reading, a missing loop is replaced by the idle shape.
        if ((mode == reading || mode == chopped) && loop != nullptr)
            paintWave (g);
        else if (mode == reading)
            paintIdleWave (g);
        if (mode == chopped)
        {
            paintHitMarks (g);
            paintPlayhead (g);
        }
        if (mode == reading)
        {
            // The scan line travels from 30 pixels left of the well at phase 0 to 30 pixels right
            // of it at phase 1. The clip hides both ends, so it enters and leaves smoothly,
            // trailed by three fading bands of 20 pixels.
            const float x = area.getX() - 30.0f + (area.getWidth() + 60.0f) * readingPhase;
            const float alphas[] = { 0.16f, 0.09f, 0.04f };
            for (int i = 0; i < 3; ++i)
            {
                g.setColour (cream.withAlpha (alphas[i]));
                g.fillRect (x - 20.0f * (float) (i + 1), area.getY(), 20.0f, area.getHeight());
            }
            g.setColour (cream.withAlpha (0.55f));
            g.fillRect (x - 0.75f, area.getY(), 1.5f, area.getHeight());
        }
        // paintTrimOverlay indexes rows with trimChop and has no check of its own, so this test is
        // its precondition.
        if (mode == chopped && chop (trimChop) != nullptr)
            paintTrimOverlay (g);
    }
    paintWellEdges (g, area, 7.0f);
    if (filesOver)
    {
        g.setColour (dark.withAlpha (0.88f));
        g.fillRoundedRectangle (area.reduced (1.0f), 7.0f);
        drawText (g, "RELEASE TO CHOP A NEW BREAK", area, fonts::bold (12.0f), cream);
    }
}

void ChopStrip::paintSourceKeys (juce::Graphics& g)
{
    const auto k = sourceKeyBounds();
    drawText (g, statusText(), k.status.toFloat(), fonts::tracked (15.0f, 700), ink);
    // During a file drag only the status line remains, so the keys do not compete with the drop
    // highlight.
    if (filesOver)
        return;
    if (mode == problem)
    {
        drawText (g, problemAdvice.toUpperCase(), k.advice.toFloat(), fonts::boldCaption (10.0f), ink.withAlpha (0.5f));
        sourceKey (g, k.retry, retryText(), hover.kind == retryKey);
        return;
    }
    sourceKey (g, k.browse, juce::CharPointer_UTF8 ("BROWSE\xe2\x80\xa6"), hover.kind == browseKey);
    sourceKey (g, k.record, juce::CharPointer_UTF8 ("RECORD\xe2\x80\xa6"), hover.kind == recordKey);
}

void ChopStrip::paintReady (juce::Graphics& g)
{
    const juce::Rectangle<float> row { 34.0f, 106.0f, (float) getWidth() - 68.0f, 22.0f };
    const bool hot = hover.kind == inputChooser;
    const auto f = fonts::untracked (11.0f, 600);
    drawText (g, inputSource.caption, row.withTrimmedLeft (13.0f), f, cream.withAlpha (hot ? 0.9f : 0.65f), juce::Justification::centredLeft);
    drawText (g, juce::String (juce::roundToInt (maxRecordSeconds)) + " S AT MOST", row, fonts::boldCaption (10.0f),
              cream.withAlpha (0.42f), juce::Justification::centredRight);
    const float cy = row.getCentreY() - 3.0f;
    if (inputSource.ready)
    {
        // A ready phone lights the dot fully, since its level is not used here. For other inputs
        // the level is raised first: 0.5 becomes 0.8, which gives an alpha of 0.77, and levels
        // from 0.625 up reach the full 0.9.
        const float v = inputSource.phone ? 1.0f : juce::jmin (inputSource.level * 1.6f, 1.0f);
        g.setColour (cream.withAlpha (0.25f + 0.65f * v));
        g.fillEllipse (row.getX() + 0.5f, cy, 6.0f, 6.0f);
    }
    else
    {
        g.setColour (cream.withAlpha (0.45f));
        g.drawEllipse (row.getX() + 0.5f, cy, 5.0f, 5.0f, 1.2f);
    }
    // The caret follows the caption, so its left edge is measured from the text width in the same
    // font f. Changing the caption's font alone would leave the caret out of place.
    paintCaret (g, { row.getX() + 13.0f + (float) fonts::textWidth (f, inputSource.caption) + 8.0f - 4.5f, row.getCentreY() - 4.5f, 9.0f, 9.0f },
                cream.withAlpha (hot ? 0.85f : 0.55f), false);
    // With a phone the recording is started on the phone, so this mode shows an instruction in
    // place of the record button and its level ring.
    if (mode == phoneWait)
    {
        drawText (g, phoneOpen ? "RECORD THE BREAK ON YOUR PHONE" : "OPEN TOLVA ON YOUR PHONE",
                  { 24.0f, 39.0f, (float) getWidth() - 48.0f, 67.0f }, fonts::tracked (10.0f, 800), cream.withAlpha (phoneOpen ? 0.9f : 0.55f));
        return;
    }
    const auto b = recordButtonBounds();
    const float level = inputSource.ready ? inputSource.level : 0.0f;
    g.setColour (red.withAlpha (hover.kind == recordButton ? 1.0f : 0.85f));
    g.fillEllipse (b.reduced (6.0f));
    g.setColour (cream.withAlpha (0.35f));
    g.drawEllipse (b, 1.5f);
    if (level > 0.0f)
    {
        // The level ring starts at the top and runs clockwise in proportion to the level: 0.25
        // draws a quarter of the circle, and 1 or more closes it.
        juce::Path arc;
        arc.addCentredArc (b.getCentreX(), b.getCentreY(), b.getWidth() / 2.0f, b.getHeight() / 2.0f, 0.0f, 0.0f,
                           juce::MathConstants<float>::twoPi * juce::jlimit (0.0f, 1.0f, level), true);
        g.setColour (cream.withAlpha (0.9f));
        g.strokePath (arc, juce::PathStrokeType (2.0f));
    }
}

void ChopStrip::paintRecording (juce::Graphics& g)
{
    const auto area = waveArea();
    const float L = area.getX() + 4.0f, S = area.getWidth() - 8.0f;
    // One line for each second inside the maximum length, with every fifth one brighter. The time
    // axis is fixed to the maximum, so the lines stay still while the recording grows.
    for (int k = 1; k < maxRecordSeconds; ++k)
    {
        g.setColour (cream.withAlpha (k % 5 == 0 ? 0.1f : 0.045f));
        g.fillRect (L + S * (float) k / (float) maxRecordSeconds, area.getY(), 1.0f, area.getHeight());
    }
    g.setColour (cream.withAlpha (0.07f));
    g.fillRect (area.getX(), area.getCentreY(), area.getWidth(), 1.0f);
    // Columns are about 1.5 pixels wide. A usable width of 600 gives N = 400, and a quarter of the
    // maximum time then shows 100 of them; at least one column is kept so that the divisions by N
    // hold.
    const int N = juce::jmax (1, (int) (S / 1.5f));
    const double fraction = juce::jlimit (0.0, 1.0, recordedSeconds / maxRecordSeconds);
    const int shown = juce::roundToInt (N * fraction);
    const int count = (int) levelHistory.size();
    if (shown > 0 && count > 0)
    {
        std::vector<float> h ((size_t) shown);
        for (int i = 0; i < shown; ++i)
            h[(size_t) i] = juce::jmax (1.0f, levelHistory[(size_t) juce::jlimit (0, count - 1, i * count / N)] * (area.getHeight() - 12.0f));
        g.setColour (cream.withAlpha (0.42f));
        g.fillPath (wavePath (h, L, S / (float) N, area.getCentreY()));
    }
    g.setColour (red);
    // The red line marks the recorded time on the same fixed scale, centred on its position by the
    // offset of half its width.
    g.fillRect (L + S * (float) fraction - 0.75f, area.getY() + 2.0f, 1.5f, area.getHeight() - 4.0f);
    drawText (g, juce::String (juce::roundToInt (maxRecordSeconds)) + " S", { area.getRight() - 52.0f, area.getBottom() - 17.0f, 42.0f, 12.0f },
              fonts::tracked (10.0f, 800), cream.withAlpha (0.34f), juce::Justification::centredRight);
}

void ChopStrip::paintWave (juce::Graphics& g)
{
    if (envelope.empty())
        return;
    const auto area = waveArea();
    const float L = area.getX() + 4.0f, S = area.getWidth() - 8.0f;
    const int n = juce::jmax (1, (int) (S / 1.5f));
    const auto [lo, hi] = visibleRange();
    std::vector<float> h ((size_t) n);
    const int total = (int) envelope.size();
    for (int i = 0; i < n; ++i)
    {
        // Each column covers its own slice of the visible range, read as envelope indexes. The
        // limits keep from inside the data and to at least one past it, so when zoomed in to fewer
        // values than columns, neighbours repeat a value and none comes out empty.
        const int from = juce::jlimit (0, total - 1, (int) (lo + (hi - lo) * i / n));
        const int to = juce::jlimit (from + 1, total, (int) (lo + (hi - lo) * (i + 1) / n));
        float m = 0.0f;
        // The loudest value of the slice is taken, not the average, so that a short drum hit stays
        // visible when many values share one column.
        for (int s = from; s < to; ++s)
            m = juce::jmax (m, envelope[(size_t) s]);
        // The power of 0.7 lifts quiet parts: a tenth of the peak is drawn at about a fifth of the
        // height. The minimum of one pixel keeps silence visible as a thin line.
        h[(size_t) i] = juce::jmax (1.0f, std::pow (m / envelopePeak, 0.7f) * (area.getHeight() - 8.0f));
    }
    g.setColour (cream.withAlpha (0.78f));
    g.fillPath (wavePath (h, L, S / (float) n, area.getCentreY()));
}

void ChopStrip::paintIdleWave (juce::Graphics& g)
{
    const auto area = waveArea();
    std::vector<float> h (idleShape.size());
    // The idle shape is scaled straight to the well's height, so its values are fractions of that
    // height, with 10 pixels left over in total.
    for (size_t i = 0; i < h.size(); ++i)
        h[i] = idleShape[i] * (area.getHeight() - 10.0f);
    g.setColour (cream.withAlpha (0.16f));
    g.fillPath (wavePath (h, area.getX() + 4.0f, (area.getWidth() - 8.0f) / (float) h.size(), area.getCentreY()));
}

void ChopStrip::paintPlaceholders (juce::Graphics& g)
{
    // Five empty cards where the kind columns will land, pulsing with the scan.
    const float pulse = 0.5f + 0.5f * std::sin (juce::MathConstants<float>::twoPi * readingPhase);
    for (int c = 0; c < 5; ++c)
    {
        g.setColour (ink.withAlpha (0.05f + 0.03f * pulse));
        g.fillRoundedRectangle (columnRect (c), 4.0f);
    }
}

void ChopStrip::paintPickRanges (juce::Graphics& g)
{
    if (mode != chopped)
        return;
    const auto area = waveArea();
    for (int c = 0; c < (int) columns.size(); ++c)
    {
        // Only the picked chop of a column is tinted, and a column without a valid pick is passed
        // over. The tint is stronger for as long as the column's flash lasts.
        const auto* r = chop (pickedChop (c));
        if (r == nullptr)
            continue;
        // A chop narrower than a pixel at the current zoom still gets a width of one, so its tint
        // cannot vanish.
        const float x0 = xForSample (r->start), x1 = xForSample (r->end);
        g.setColour (kindColour (r->kind).withAlpha (c == flashedColumn && flashMs > 0 ? 0.34f : 0.18f));
        g.fillRect (x0, area.getY(), juce::jmax (1.0f, x1 - x0), area.getHeight());
    }
}

void ChopStrip::paintHitMarks (juce::Graphics& g)
{
    const auto area = waveArea();
    for (int i = 0; i < (int) rows.size(); ++i)
    {
        const auto& r = rows[(size_t) i];
        // A chop counts as picked when its own column's current pick leads back to the same row
        // number. Unpicked hits are still drawn, fainter and with a smaller dot.
        const bool picked = pickedChop (columnOfChop (i)) == i;
        const float x = xForSample (r.hitSample);
        g.setColour (kindColour (r.kind).withAlpha (picked ? 0.95f : 0.5f));
        g.fillRect (x - 0.5f, area.getY() + 2.0f, 1.0f, area.getHeight() - 4.0f);
        g.fillEllipse (x - (picked ? 3.0f : 2.0f), area.getY() + 3.0f, picked ? 6.0f : 4.0f, picked ? 6.0f : 4.0f);
        if (hover.kind == hitMark && hover.index == i)
        {
            g.setColour (cream.withAlpha (0.8f));
            g.drawEllipse (x - 4.5f, area.getY() + 1.5f, 9.0f, 9.0f, 1.0f);
        }
    }
}

void ChopStrip::paintPlayhead (juce::Graphics& g)
{
    if (loop == nullptr || ! isBreakPlaying() || ! breakPosition)
        return;
    const auto area = waveArea();
    // breakPosition gives seconds and xForSample wants samples, hence the multiplication: 0.5 s at
    // 44100 is sample 22050.
    const float x = xForSample (breakPosition() * loop->sampleRate);
    g.setColour (cream.withAlpha (0.9f));
    g.fillRect (x - 0.75f, area.getY() + 1.0f, 1.5f, area.getHeight() - 2.0f);
}

void ChopStrip::paintTrimOverlay (juce::Graphics& g)
{
    const auto& r = rows[(size_t) trimChop];
    const auto area = waveArea();
    const float e = trimReveal();
    const float xs = xForSample (r.start), xe = xForSample (r.end);
    g.setColour (juce::Colours::black.withAlpha (0.45f * e));
    // Darkens what lies outside the chop. When zooming has moved an edge past its side of the
    // well, the width is held at zero instead of going negative.
    g.fillRect (area.getX(), area.getY(), juce::jmax (0.0f, xs - area.getX()), area.getHeight());
    g.fillRect (xe, area.getY(), juce::jmax (0.0f, area.getRight() - xe), area.getHeight());
    const auto colour = kindColour (r.kind);
    for (int edge = 0; edge < 2; ++edge)
    {
        const float x = edge == 0 ? xs : xe;
        // trimDrag uses the same numbers as this loop, 0 for the start and 1 for the end. Testing
        // it as well as hover keeps the handle lit when a drag takes the pointer off it.
        const bool hot = trimDrag == edge || hover.kind == (edge == 0 ? startHandle : endHandle);
        g.setColour (colour.withAlpha (e * (hot ? 1.0f : 0.8f)));
        g.fillRect (x - 1.0f, area.getY(), 2.0f, area.getHeight());
        g.fillRoundedRectangle (x - 4.0f, area.getCentreY() - 9.0f, 8.0f, 18.0f, 2.0f);
    }
    const float alpha = e;
    const auto reset = resetKeyBounds().toFloat(), done = doneKeyBounds().toFloat();
    g.setOpacity (alpha);
    paintPressButton (g, reset, 4, "RESET", hover.kind == resetKey ? 1.0f : 0.0f);
    paintPressButton (g, done, 3, "DONE", hover.kind == doneKey ? 1.0f : 0.0f);
    g.setOpacity (1.0f);
}

void ChopStrip::paintRowWave (juce::Graphics& g, const ChopRow& row, juce::Rectangle<float> area, juce::Colour colour) const
{
    if (row.peaks.empty())
        return;
    // One column is made per stored peak and stretched over the width given, so the same peaks
    // serve both the kind columns and the drag image. The minimum of 0.8 keeps silent peaks
    // visible.
    std::vector<float> h (row.peaks.size());
    for (size_t i = 0; i < h.size(); ++i)
        h[i] = juce::jmax (0.8f, row.peaks[i] * area.getHeight());
    g.setColour (colour);
    g.fillPath (wavePath (h, area.getX(), area.getWidth() / (float) h.size(), area.getCentreY()));
}

void ChopStrip::paintColumn (juce::Graphics& g, int c)
{
    const auto& col = columns[(size_t) c];
    const auto* picked = chop (pickedChop (c));
    if (picked == nullptr)
        return;
    // Columns arrive one after another, 90 ms apart, each taking 360 ms: column 2 starts at 180 ms
    // and settles at 540 ms. Until then drop holds it up to 10 pixels low, and every part placed
    // from its own bounds call must add drop as well.
    const float reveal = juce::jlimit (0.0f, 1.0f, (float) (revealMs - 90 * c) / 360.0f);
    const float drop = (1.0f - reveal) * 10.0f;
    auto r = columnRect (c).translated (0.0f, drop);
    const float e = trimReveal();
    const auto colour = kindColour (col.kind);
    juce::Graphics::ScopedSaveState save (g);
    g.setOpacity (reveal);
    const bool hot = hover.index == c && (hover.kind == column || hover.kind == nameChip || hover.kind == altChip || hover.kind == trimKey);
    paintTile (g, r, colour, c == flashedColumn && flashMs > 0 ? 1 : 0, true, hot ? 1.0f : 0.0f);

    // Columns 0 to 8 are labelled 1 to 9, and from column 9 on the letters follow, beginning with
    // A.
    drawText (g, juce::String (c < 9 ? juce::String (c + 1) : juce::String::charToString ((juce::juce_wchar) ('A' + c - 9))),
              { r.getX() + 12.0f, r.getY() + 6.0f - 2.0f * e, 16.0f, 16.0f }, fonts::tracked (10.0f, 800), ink.withAlpha (0.6f));
    const auto chip = nameChipBounds (c).translated (0.0f, drop);
    g.setColour (colour.withAlpha (hover.kind == nameChip && hover.index == c ? 0.5f : 0.32f));
    g.fillRoundedRectangle (chip, 3.0f);
    drawText (g, columnLabel (c), chip, fonts::tracked (10.0f, 800), ink);
    const double rate = picked->sound != nullptr ? picked->sound->sampleRate : 44100.0;
    // Without a rendered sound the length is zero and the label reads 0 MS. With one, 22050
    // samples at 44100 read 500 MS.
    const int length = picked->sound != nullptr ? picked->sound->buffer.getNumSamples() : 0;
    drawText (g, juce::String (juce::roundToInt (1000.0 * length / juce::jmax (rate, 1.0))) + " MS",
              { r.getRight() - 70.0f, r.getY() + 6.0f - 2.0f * e, 60.0f, 16.0f }, fonts::tracked (10.0f, 800), ink.withAlpha (0.5f),
              juce::Justification::centredRight);
    // The small wave and the TRIM key give way to the open trim view, so they are left out once it
    // is practically complete.
    if (e < 0.999f)
    {
        g.setOpacity (reveal * (1.0f - e));
        paintRowWave (g, *picked, { r.getX() + 12.0f, r.getY() + 24.0f, r.getWidth() - 24.0f, 14.0f }, colour.withAlpha (0.62f));
        const auto trim = trimKeyBounds (c).translated (0.0f, drop);
        g.setColour (ink.withAlpha (hover.kind == trimKey && hover.index == c ? 0.2f : 0.1f));
        g.fillRoundedRectangle (trim, 3.0f);
        drawText (g, "TRIM", trim, fonts::tracked (10.0f, 800), ink.withAlpha (0.7f));
        g.setOpacity (reveal);
    }
    // One dot per chop in the column. Here j is a place in col.chops, the same number that
    // col.pick and hover.sub hold, and not a row number.
    for (int j = 0; j < (int) col.chops.size(); ++j)
    {
        const auto d = dotBounds (c, j).translated (0.0f, drop);
        g.setColour (j == col.pick ? colour : ink.withAlpha (0.18f));
        g.fillEllipse (d);
        if (hover.kind == altChip && hover.index == c && hover.sub == j)
        {
            g.setColour (ink.withAlpha (0.6f));
            g.drawEllipse (d.expanded (1.5f), 1.0f);
        }
    }
}

juce::Image ChopStrip::chopDragImage (int row, float scale) const
{
    const auto* r = chop (row);
    if (r == nullptr)
        return {};
    // The drawing below stays in a fixed space of 112 by 40 and the transform scales it up: a
    // scale of 2 gives an image of 224 by 80 pixels. The lower limit prevents an image without any
    // size when the scale is zero or negative.
    const float s = juce::jmax (0.25f, scale);
    juce::Image image (juce::Image::ARGB, juce::roundToInt (112.0f * s), juce::roundToInt (40.0f * s), true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (s));
    const auto c = kindColour (r->kind);
    g.setColour (ink.withAlpha (0.28f));
    g.fillRoundedRectangle ({ 1.0f, 3.0f, 110.0f, 36.0f }, 3.0f);
    g.setColour (ink.withAlpha (0.17f));
    g.fillRoundedRectangle ({ 1.0f, 2.0f, 110.0f, 36.0f }, 3.0f);
    const juce::Rectangle<float> face { 1.0f, 1.0f, 110.0f, 36.0f };
    g.setColour (paper.interpolatedWith (c, 0.52f));
    g.fillRoundedRectangle (face, 3.0f);
    {
        // The colour bar and the edge lines are plain rectangles, so they are clipped to the
        // rounded face. The clip ends with this scope, before the label and the wave.
        juce::Graphics::ScopedSaveState save (g);
        juce::Path outline;
        outline.addRoundedRectangle (face, 3.0f);
        g.reduceClipRegion (outline);
        g.setColour (c);
        g.fillRect (1.0f, 1.0f, 3.0f, 36.0f);
        g.setColour (c.withAlpha (0.62f));
        g.fillRect (1.0f, 1.0f, 110.0f, 1.0f);
        g.setColour (ink.withAlpha (0.1f));
        g.fillRect (1.0f, 36.0f, 110.0f, 1.0f);
    }
    drawText (g, chopLabel (row), { 10.0f, 4.0f, 94.0f, 15.0f }, fonts::untracked (12.0f, 700), ink, juce::Justification::centredLeft);
    paintRowWave (g, *r, { 10.0f, 21.0f, 92.0f, 12.0f }, c.withAlpha (0.62f));
    return image;
}
} // namespace dusker
