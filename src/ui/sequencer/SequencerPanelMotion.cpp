// Row motion: after a pattern change every row slides from where its lane was to where it is
// now, a removed lane's row collapses before the lane goes, and rows showing sound layers grow.
#include "ui/sequencer/SequencerPanel.h"
#include "processor/LaneQueries.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/LayerShade.h"
#include "ui/toolkit/Palette.h"
#include <algorithm>
#include <cmath>

namespace dusker
{
namespace
{
// A relayout of 220 ms takes 14 ticks of 16 ms, the last one clamped. The removal step below is
// about 0.0758 a tick, so a collapse also ends on its 14th tick.
constexpr int tickMs = 16;
constexpr float removalPerTick = (1.0f / 60.0f) / 0.22f;
// Equals cardWidth + gridGap (206 + 8), so the layer strips start where the step grid would.
constexpr int layerStripsLeft = 214;

// Back ease-out: 0 at 0, 1 at 1, overshooting to about 1.053 on the way.
float backOut (float p)
{
    // Clamping p keeps late or early input at the end values. The curve crosses 1 near p = 0.45,
    // peaks near 0.64 and falls back to 1, so callers must cope with results above 1.
    const float q = juce::jlimit (0.0f, 1.0f, p) - 1.0f;
    return 1.0f + 2.2f * q * q * q + 1.2f * q * q;
}

// Both the sound and the hash must match, so a lane that keeps its sound but has another hash
// counts as a different lane.
bool sameLane (const LaneIdentity& a, const LaneIdentity& b) { return a.sameSound (b) && a.hash == b.hash; }

// The layers (0 A, 1 B, 2 C) that hold a sound and are on, in order.
std::vector<int> layersInUse (const Lane& lane)
{
    std::vector<int> layers;
    for (int i = 0; i < 3; ++i)
        if (hasLayer (lane, i) && ! (i == 0 ? lane.sample : lane.layerRefs[(size_t) i - 1]).isEmpty())
            layers.push_back (i);
    return layers;
}
} // namespace

// A known lane without any sound gives 0, which rowHeightOf treats like 1.
int SequencerPanel::layerCount (int lane) const
{
    if (pattern == nullptr || lane < 0 || lane >= (int) pattern->lanes.size())
        return 1;
    return (int) layersInUse (pattern->lanes[(size_t) lane]).size();
}

// This is the settled height: layoutRows applies the collapse and the slide on top of it.
int SequencerPanel::rowHeightOf (int lane) const
{
    const auto* card = cardOf (lane);
    if (card == nullptr || ! card->layersShown)
        return rowHeight;
    const int n = layerCount (lane);
    return n >= 3 ? 64 : (n == 2 ? 52 : rowHeight);
}

void SequencerPanel::beginLaneRemoval (int lane)
{
    // One removal runs at a time; a request during a collapse is dropped, not queued.
    if (removalLane >= 0 || pattern == nullptr || lane < 0 || lane >= (int) rows.size()
        || lane >= (int) pattern->lanes.size())
        return;
    removalLane = lane;
    removalProgress = 0.0f;
    // The index may shift if a pattern arrives during the collapse, so the identity is kept for
    // followRemoval to check.
    removalIdentity = laneIdentity (pattern->lanes[(size_t) lane]);
    ensureTimer();
}

// A new pattern arrived while a row collapses: the removal goes on only for the very lane it
// began on, wherever it now is; another session or an edit of that lane calls it off.
void SequencerPanel::followRemoval (const std::vector<int>& match)
{
    if (removalLane < 0)
        return;
    const int from = removalLane;
    removalLane = -1;
    // match[i] is the old index of new row i, or negative for a new row. If lane 2 is collapsing
    // and a lane is inserted on top, match is {-1, 0, 1, 2} and the removal moves to row 3 with
    // its progress kept. The rows must already carry their new identities here.
    for (size_t i = 0; i < match.size(); ++i)
        if (match[i] == from && sameLane (rows[i]->identity, removalIdentity))
            removalLane = (int) i;
    if (removalLane < 0)
        removalProgress = 0.0f;
}

void SequencerPanel::startRelayout (const std::vector<juce::Rectangle<int>>& before, const std::vector<int>& match,
                                    int oldRows)
{
    for (size_t i = 0; i < rows.size(); ++i)
    {
        auto& row = *rows[i];
        const int from = i < match.size() ? match[i] : -1;
        if (from >= 0 && from < (int) before.size())
        {
            row.fromY = (float) before[(size_t) from].getY();
            row.fromHeight = (float) before[(size_t) from].getHeight();
        }
        else
        {
            // A row with no predecessor starts in its own slot at zero height and unfolds there.
            row.fromY = (float) ((int) i * rowHeight);
            row.fromHeight = 0.0f;
        }
    }
    // With no earlier rows there is nothing to slide from, so the first pattern appears in place.
    if (oldRows == 0)
    {
        relayoutElapsed = relayoutDuration;
        relayoutActive = false;
        return;
    }
    deck->stopRowMove();
    relayoutElapsed = 0;
    relayoutActive = true;
    // The row travelling farthest passes over the others.
    int farthest = -1;
    float distance = 0.0f;
    // Moving lane 0 to place 3 gives it a distance of 111 against 37 for the lanes it passes. Ties
    // keep the upper row, and if no row moves the stacking stays as it is.
    for (size_t i = 0; i < rows.size(); ++i)
    {
        const float d = std::abs (rows[i]->fromY - (float) ((int) i * rowHeight));
        if (d > distance)
        {
            distance = d;
            farthest = (int) i;
        }
    }
    if (farthest >= 0)
        rows[(size_t) farthest]->holder->toFront (false);
}

void SequencerPanel::layoutRows()
{
    const float removal = backOut (removalProgress);
    // One entry more than there are rows: row i spans rowTops[i] to rowTops[i + 1], and back() is
    // the total even with no rows.
    rowTops.assign (rows.size() + 1, 0);
    for (size_t i = 0; i < rows.size(); ++i)
    {
        int h = rowHeightOf ((int) i);
        // The easing overshoots, so h dips below zero, 37 * (1 - 1.053) giving -2, and the rows
        // beneath rise slightly too far before settling.
        if ((int) i == removalLane)
            h = juce::roundToInt ((float) h * (1.0f - removal));
        rowTops[i + 1] = rowTops[i] + h;
    }
    const int total = rowTops.back();
    const float p = relayoutActive ? (float) relayoutElapsed / (float) relayoutDuration : 1.0f;
    const float b = relayoutActive ? backOut (p) : 1.0f;
    // Heights use the clamped value, so only positions overshoot.
    const float c = juce::jlimit (0.0f, 1.0f, b);
    contentHeight = relayoutActive ? juce::roundToInt (((float) total - fromContentHeight) * c + fromContentHeight) : total;

    const int width = std::max (viewport.getMaximumVisibleWidth(), 10);
    deck->setSize (width, std::max (viewport.getHeight(), contentHeight + 28));
    deck->repaint();
    const int holderWidth = std::max (0, width - 2 * inset);
    for (size_t i = 0; i < rows.size(); ++i)
    {
        auto& row = *rows[i];
        const int lane = (int) i;
        const float r = (float) deck->rowTop (lane);
        const float targetHeight = (float) (rowTops[i + 1] - rowTops[i]);
        float y = r, height = targetHeight;
        // The dragged row skips the slide and goes straight to the place the deck gives it.
        if (relayoutActive && lane != deck->draggedLane())
        {
            // Beyond the target the overshoot is damped by distance: a 37 px trip passes it by
            // about 1.3 px, a 370 px trip by about 3.2 instead of 20. Both branches give r at b =
            // 1, so there is no jump.
            if (b <= 1.0f)
                y = row.fromY + (r - row.fromY) * b;
            else
                y = r + (b - 1.0f) * (r - row.fromY) / (std::abs (r - row.fromY) / 72.0f + 1.0f);
            height = row.fromHeight + (targetHeight - row.fromHeight) * c;
        }
        row.holder->setBounds (inset, std::max (0, juce::roundToInt (y)), holderWidth, juce::roundToInt (height));
        const int full = rowHeightOf (lane) - 4;
        const int card = std::min (holderWidth, cardWidth);
        row.card->setBounds (0, 0, card, rowHeight - 4);
        // With two or more layers showing, the grid is hidden and paintRow's strips take its
        // place.
        const bool layers = row.card->layersShown && layerCount (lane) >= 2;
        row.grid->setVisible (! layers);
        const int gx = card + std::min (holderWidth - card, gridGap);
        row.grid->setBounds (layers ? juce::Rectangle<int>() : juce::Rectangle<int> (gx, 0, std::max (0, holderWidth - gx), full));
    }
}

bool SequencerPanel::stepMotion()
{
    bool running = false;
    if (relayoutActive)
    {
        relayoutElapsed = std::min (relayoutDuration, relayoutElapsed + tickMs);
        relayoutActive = relayoutElapsed < relayoutDuration;
        running = relayoutActive;
    }
    if (removalLane >= 0)
    {
        removalProgress = std::min (1.0f, removalProgress + removalPerTick);
        if (removalProgress >= 1.0f)
        {
            // Reset first: the callback changes the pattern, which lays the rows out again.
            const int lane = removalLane;
            // Laid out while removalLane is still set, so the row reaches zero height instead of
            // springing back to full size.
            layoutRows();
            removalLane = -1;
            removalProgress = 0.0f;
            if (onRemoveLane)
                onRemoveLane (lane);
            // Reports motion even though the removal is over, since the callback may have started
            // a relayout.
            return true;
        }
        running = true;
    }
    return running;
}

void SequencerPanel::paintRow (juce::Graphics& g, int lane, juce::Rectangle<int> bounds) const
{
    const auto* card = cardOf (lane);
    if (pattern == nullptr || card == nullptr || ! card->layersShown || lane >= (int) pattern->lanes.size()
        || bounds.getWidth() <= layerStripsLeft)
        return;
    const auto& l = pattern->lanes[(size_t) lane];
    const auto layers = layersInUse (l);
    const int n = (int) layers.size();
    if (n < 2)
        return;
    const int pitch = n == 2 ? 22 : 19, height = n == 2 ? 17 : 14;
    // The + 5 takes off the gap after the last strip: two strips fill 2 * 22 - 5 = 39, so bounds
    // 52 high put the first at 6.
    const int top = (bounds.getHeight() - n * pitch + 5) / 2;
    const juce::Colour colour (l.colour);
    const int first = firstBar * stepsPerBar, count = visibleBarCount() * stepsPerBar;
    const float cell = (float) (bounds.getWidth() - layerStripsLeft) / (float) count;
    g.setFont (fonts::tracked (10.0f, 700));
    for (int k = 0; k < n; ++k)
    {
        const int layer = layers[(size_t) k];
        const float y = (float) (top + k * pitch);
        g.setColour (layerShade (colour, layer).withAlpha (0.85f));
        g.drawText (juce::String::charToString ((juce::juce_wchar) ('A' + layer)),
                    juce::Rectangle<float> (196.0f, y, 14.0f, (float) height), juce::Justification::centredRight, false);
        for (int s = first; s < first + count && s < maxBars * stepsPerBar; ++s)
        {
            float loudest = 0.0f;
            // Bit number layer of ly says whether the hit plays on that layer; the loudest such
            // hit sets the cell's opacity, 0.5 giving 0.81.
            for (const auto& hit : l.steps[(size_t) s])
                if ((hit.ly >> layer) & 1u)
                    loudest = std::max (loudest, hit.v);
            g.setColour (loudest > 0.0f ? colour.withAlpha (0.62f + 0.38f * juce::jlimit (0.0f, 1.0f, loudest))
                                        : palette::paper.withAlpha (0.06f));
            g.fillRoundedRectangle ((float) (s - first) * cell + 215.0f, y, std::max (cell - 3.0f, 2.0f), (float) height, 3.0f);
        }
    }
}
} // namespace dusker
