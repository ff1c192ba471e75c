/*
 * Packs a tile once and then blends it many times. The constructor scans each row into runs, with
 * their pixels end to end in one array, and rowRuns marks where each row's runs begin. blendRow()
 * goes through the clip rectangles, the rows, the tile copies that touch them and the runs of that
 * row, cutting each run to the clip.
 */
#include "ui/toolkit/SparseTile.h"

namespace dusker
{
SparseTile::SparseTile (const juce::Image& tile) : width (tile.getWidth()), height (tile.getHeight())
{
    jassert (tile.getFormat() == juce::Image::ARGB);
    const juce::Image::BitmapData from (tile, juce::Image::BitmapData::readOnly);
    // One entry more than there are rows, so that the last row's end can be read as the next row's
    // start.
    rowRuns.reserve ((size_t) height + 1);
    for (int y = 0; y < height; ++y)
    {
        rowRuns.push_back ((int) runs.size());
        const auto* row = reinterpret_cast<const juce::PixelARGB*> (from.getLinePointer (y));
        for (int x = 0; x < width;)
        {
            // Only a pixel of four zero bytes blends as nothing.
            if (row[x].getNativeARGB() == 0)
            {
                ++x;
                continue;
            }
            // A row with visible pixels at 1, 2 and 4 gives a run at x 1 of two pixels and a run
            // at x 4 of one.
            Run run { x, 0, (int) pixels.size() };
            for (; x < width && row[x].getNativeARGB() != 0; ++x, ++run.count)
                pixels.push_back (row[x]);
            runs.push_back (run);
        }
    }
    rowRuns.push_back ((int) runs.size());
}

namespace
{
template <typename Pixel>
void blendSpan (juce::uint8* dst, int stride, const juce::PixelARGB* src, int count)
{
    for (int i = 0; i < count; ++i, dst += stride)
        reinterpret_cast<Pixel*> (dst)->blend (src[i]);
}
} // namespace

void SparseTile::blendRow (const RendererTarget& target, juce::Point<int> origin, int rowWidth) const
{
    // A default-constructed tile has no size, and the division by width below needs one.
    if (width == 0 || height == 0)
        return;
    const juce::Image::BitmapData to (target.image, juce::Image::BitmapData::readWrite);
    const auto blend = to.pixelFormat == juce::Image::ARGB ? &blendSpan<juce::PixelARGB> : &blendSpan<juce::PixelRGB>;
    const auto area = juce::Rectangle<int> (origin.x, origin.y, rowWidth, height);
    // The rectangles of a RectangleList do not overlap, so no pixel is blended twice.
    for (const auto& clipped : target.clip)
    {
        const auto r = clipped.getIntersection (area);
        if (r.isEmpty())
            continue;
        // Only copies that touch the rectangle are visited: with width 8 and r covering 10 to 30
        // from the origin, these are 10 / 8 = 1 to 29 / 8 = 3.
        const int firstTile = (r.getX() - origin.x) / width, lastTile = (r.getRight() - 1 - origin.x) / width;
        for (int y = r.getY(); y < r.getBottom(); ++y)
        {
            const int ty = y - origin.y;
            for (int k = firstTile; k <= lastTile; ++k)
            {
                const int left = origin.x + k * width;
                for (int i = rowRuns[(size_t) ty]; i < rowRuns[(size_t) ty + 1]; ++i)
                {
                    const auto& run = runs[(size_t) i];
                    // A run of 5 at x 3 in a copy starting at 16 covers 19 to 24; if r starts at
                    // 21, its first two pixels are skipped and three are blended.
                    const int xa = std::max (left + run.x, r.getX()), xb = std::min (left + run.x + run.count, r.getRight());
                    if (xa < xb)
                        blend (to.getPixelPointer (xa, y), to.pixelStride, pixels.data() + run.first + (xa - left - run.x), xb - xa);
                }
            }
        }
    }
}
} // namespace dusker
