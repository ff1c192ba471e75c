#pragma once
// A mostly transparent tile kept as the runs of its pixels that are not fully transparent, laid
// into a renderer's target the way JUCE's renderer blends the whole tile: a fully transparent
// pixel blended over another leaves it as it was, so skipping it is exact.
#include "ui/toolkit/RendererTarget.h"
#include <vector>

namespace dusker
{
class SparseTile
{
public:
    SparseTile() = default;
    // From a premultiplied ARGB tile.
    explicit SparseTile (const juce::Image& tile);

    int getWidth() const noexcept { return width; }
    int getHeight() const noexcept { return height; }

    // What drawing a picture of the tile repeated side by side, width pixels wide, with its
    // top-left at origin (target pixels), leaves in the target's clip at full opacity.
    void blendRow (const RendererTarget& target, juce::Point<int> origin, int rowWidth) const;

private:
    struct Run
    {
        int x = 0, count = 0, first = 0; // first: its first pixel's index in pixels
    };
    int width = 0, height = 0;
    std::vector<int> rowRuns;             // row y's runs are runs[rowRuns[y]] … runs[rowRuns[y + 1] - 1]
    std::vector<Run> runs;
    std::vector<juce::PixelARGB> pixels;
};
} // namespace dusker
