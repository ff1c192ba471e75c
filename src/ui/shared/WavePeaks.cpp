/*
 * Answers minimum, maximum and RMS queries over any sample range without reading every sample.
 * setSample holds the sound and builds levels of blocks, each level half as long as the one
 * before; span reads samples only at the ragged ends and merges ready blocks between them.
 */
#include "ui/shared/WavePeaks.h"
#include <algorithm>
#include <cmath>

namespace dusker
{
void WavePeaks::Block::merge (float v) noexcept
{
    // The first value replaces min and max, so an empty block's contents never widen the range.
    if (count == 0)
    {
        min = max = v;
        sumSquares = (double) v * v;
        count = 1;
        return;
    }
    min = std::min (min, v);
    max = std::max (max, v);
    sumSquares += (double) v * v;
    ++count;
}

void WavePeaks::Block::merge (const Block& s) noexcept
{
    if (s.count == 0)
        return;
    if (count == 0)
    {
        *this = s;
        return;
    }
    min = std::min (min, s.min);
    max = std::max (max, s.max);
    sumSquares += s.sumSquares;
    count += s.count;
}

float WavePeaks::Block::rms() const noexcept
{
    return count > 0 ? (float) std::sqrt (sumSquares / count) : 0.0f;
}

int WavePeaks::length() const noexcept
{
    return held != nullptr ? held->buffer.getNumSamples() : 0;
}

void WavePeaks::setSample (std::shared_ptr<const SampleData> s)
{
    held = std::move (s);
    lv.clear();
    const int n = length();
    if (n <= 0)
        return;

    const auto& b = held->buffer;
    std::vector<Block> level0 ((size_t) ((n + blockSamples - 1) / blockSamples));
    for (int i = 0; i < n; ++i)
        for (int ch = 0; ch < b.getNumChannels(); ++ch)
            level0[(size_t) (i / blockSamples)].merge (b.getSample (ch, i));
    lv.push_back (std::move (level0));
    // Five blocks give levels of 5, 3, 2 and 1; an odd last block passes up alone.
    while (lv.back().size() >= 2)
    {
        const auto& last = lv.back();
        std::vector<Block> next ((last.size() + 1) / 2);
        // last refers into lv, so it must be used up before push_back can move the levels.
        for (size_t j = 0; j < last.size(); ++j)
            next[j / 2].merge (last[j]);
        lv.push_back (std::move (next));
    }
}

void WavePeaks::scan (long long first, long long end, Block& into) const noexcept
{
    if (held == nullptr || first >= end)
        return;
    const auto& b = held->buffer;
    for (int ch = 0; ch < b.getNumChannels(); ++ch)
    {
        const float* data = b.getReadPointer (ch);
        for (long long i = first; i < end; ++i)
            into.merge (data[i]);
    }
}

WavePeaks::Block WavePeaks::span (long long first, long long end) const noexcept
{
    Block result;
    if (held == nullptr || first >= end)
        return result;
    const long long n = length();
    if (first < 0 || end > n)
        result.count = 1; // silence outside the sound: 0 joins the minimum and maximum

    first = std::clamp (first, 0LL, n);
    end = std::clamp (end, 0LL, n);
    // The first block boundary at or after first, or end when the span stops sooner.
    const long long headEnd = std::min ((first + blockSamples - 1) / blockSamples * blockSamples, end);
    scan (first, headEnd, result);

    const long long last = end / blockSamples;
    for (long long h = headEnd / blockSamples; h < last;)
    {
        size_t k = 0;
        // Finds the largest aligned block that fits: from 4 to 11 it takes blocks 4-7, 8-9, then
        // 10.
        for (size_t t = 1; t < lv.size(); ++t)
        {
            const long long size = 1LL << t;
            if (h % size != 0 || h + size > last)
                break;
            k = t;
        }
        result.merge (lv[k][(size_t) (h >> k)]);
        h += 1LL << k;
    }
    // The maximum prevents counting samples twice when the head scan already covered the whole
    // span.
    scan (std::max (headEnd, last * blockSamples), end, result);
    return result;
}
} // namespace dusker
