/*
 * Blends two pictures value by value, and fills a live picture from meter levels as the loop
 * plays. LiveWaves::fit has to run before write, because write returns untouched while the
 * picture's values do not match its lane count. lastColumn links one tick to the next; at -1 there
 * is no earlier tick to continue from.
 */
#include "ui/mixer/WavePicture.h"
#include <algorithm>
#include <cmath>

namespace dusker
{
WavePicture lerpPicture (const WavePicture& a, const WavePicture& b, float x)
{
    if (! a.usable())
        return b;
    if (! b.usable() || x <= 0.0f)
        return a;
    if (x >= 1.0f)
        return b;
    WavePicture out;
    out.laneCount = std::max (a.laneCount, b.laneCount);
    out.values.assign ((size_t) out.laneCount * WavePicture::columns * 2, 0.0f);
    for (size_t i = 0; i < out.values.size(); ++i)
    {
        const float va = i < a.values.size() ? a.values[i] : 0.0f;
        const float vb = i < b.values.size() ? b.values[i] : 0.0f;
        out.values[i] = va + (vb - va) * x;
    }
    out.gainDb = a.gainDb + (b.gainDb - a.gainDb) * x;
    // A level not above 0 takes the other side's, so blending 0 with 0.8 gives 0.8 throughout
    // instead of rising from 0.
    const float la = a.level > 0.0f ? a.level : b.level;
    const float lb = b.level > 0.0f ? b.level : a.level;
    out.level = la + (lb - la) * x;
    return out;
}

void LiveWaves::fit (int lanes)
{
    const int n = std::clamp (lanes, 0, 12);
    if (n != picture.laneCount || n < 1 || ! picture.usable())
    {
        picture.laneCount = n;
        picture.values.assign ((size_t) n * WavePicture::columns * 2, 0.0f);
        lastColumn = -1;
    }
}

void LiveWaves::write (double position, const float* levels, const float* pans, int lanes)
{
    constexpr int C = WavePicture::columns;
    if (! picture.usable())
        return;
    const int o = std::clamp ((int) std::floor (position * C), 0, C - 1);
    int first = o, count = 1;
    bool merge = false;
    if (lastColumn >= 0)
    {
        // The modulo carries the advance over the loop's end: from column 238 to 2 it is 4, so
        // 239, 0, 1 and 2 are filled. Beyond 120 it counts as a jump, and only the column under
        // the position is written.
        const int advance = (o - lastColumn + C) % C;
        if (advance == 0)
            merge = true;
        else if (advance <= 120)
        {
            first = (lastColumn + 1) % C;
            count = advance;
        }
    }
    for (int j = 0; j < picture.laneCount; ++j)
    {
        const float level = j < lanes ? levels[j] : 0.0f;
        const float pan = std::clamp (j < lanes ? pans[j] : 0.0f, -1.0f, 1.0f);
        const float angle = (pan + 1.0f) * 3.14159265f / 4.0f;
        // The square root of 2 makes a centred lane read its own level on both sides; hard left
        // gives 1.41 times the level on the left.
        const float left = std::cos (angle) * level * std::sqrt (2.0f), right = std::sin (angle) * level * std::sqrt (2.0f);
        for (int k = 0; k < count; ++k)
        {
            const int c = (first + k) % C;
            auto* v = &picture.values[((size_t) j * C + (size_t) c) * 2];
            v[0] = merge ? std::max (v[0], left) : left;
            v[1] = merge ? std::max (v[1], right) : right;
        }
    }
    lastColumn = o;
}
} // namespace dusker
