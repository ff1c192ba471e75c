/*
 * Reads and writes a layer's shape by a clamped index. The first layer's shape exists twice, in
 * shapes[0] and in the lane's own trim and envelope fields: reading lets the own fields win, and
 * writing fills both so that the two copies agree.
 */
#include "core/Lane.h"

namespace dusker
{
namespace
{
size_t layerIndex (int layer) noexcept
{
    return (size_t) (layer < 0 ? 0 : (layer > 2 ? 2 : layer));
}
} // namespace

LayerShape Lane::layerShape (int layer) const noexcept
{
    const auto index = layerIndex (layer);
    LayerShape s = shapes[index];
    if (index == 0)
    {
        s.start = trimStart;
        s.end = trimEnd;
        s.attack = attack;
        s.release = release;
        s.attackCurve = attackCurve;
        s.releaseCurve = releaseCurve;
        s.reverse = reverse;
    }
    return s;
}

int Lane::setLayerShape (int layer, const LayerShape& shape) noexcept
{
    const auto index = layerIndex (layer);
    shapes[index] = shape;
    if (index == 0)
    {
        trimStart = shape.start;
        trimEnd = shape.end;
        attack = shape.attack;
        release = shape.release;
        attackCurve = shape.attackCurve;
        releaseCurve = shape.releaseCurve;
        reverse = shape.reverse;
    }
    // The clamped index: a call for layer 5 writes and returns 2.
    return (int) index;
}
} // namespace dusker
