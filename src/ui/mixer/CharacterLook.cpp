/*
 * Looks up a character's tint and weights in a fixed table, scales them by an amount, and blends
 * two such looks.
 */
#include "ui/mixer/CharacterLook.h"
#include <juce_graphics/juce_graphics.h>

namespace dusker
{
CharacterLook characterLook (int character, float amount) noexcept
{
    struct Row
    {
        std::uint32_t colour;
        float strength;
        std::array<float, 8> weights;
    };
    static constexpr Row rows[] = {
        { 0u, 0.0f, {} },
        { 0xffff5a34u, 0.16f, {} },
        { 0xffb0935fu, 0.5f, { 0, 0.55f, 0, 1.0f, 1.0f, 0, 0, 0 } },
        { 0xffffffffu, 0.18f, { 0, 0, 0, 0, 0, 1.0f, 0, 0 } },
        { 0xffb57cffu, 0.34f, { 0, 0.3f, 0, 0, 0, 0, 1.0f, 0 } },
        { 0xffe0873au, 0.26f, {} },
        { 0xffdcb66au, 0.38f, { 0, 0.4f, 0, 0, 0, 0, 0, 0 } },
        { 0xff5d93a3u, 0.46f, { 0, 0.5f, 0.35f, 0.6f, 0, 0, 0, 1.0f } },
        { 0xffff3c28u, 0.12f, {} },
    };
    CharacterLook look;
    // The id is the row number, so this range must match the table's nine rows. The amount scales
    // strength and weights but not the colour: id 2 at 0.5 gives strength 0.25 and weight 3 at
    // 0.5.
    if (character < 0 || character > 8)
        return look;
    const auto& row = rows[character];
    const float k = juce::jlimit (0.0f, 1.0f, amount);
    look.colour = row.colour;
    look.strength = row.strength * k;
    for (size_t i = 0; i < look.weights.size(); ++i)
        look.weights[i] = row.weights[i] * k;
    return look;
}

CharacterLook lerpLook (const CharacterLook& a, const CharacterLook& b, float x) noexcept
{
    CharacterLook look;
    look.strength = a.strength + (b.strength - a.strength) * x;
    for (size_t i = 0; i < look.weights.size(); ++i)
        look.weights[i] = a.weights[i] + (b.weights[i] - a.weights[i]) * x;
    // A side without strength may carry colour 0, and mixing that in would darken the tint;
    // keeping the other side's colour lets the strength alone do the fading.
    if (a.strength <= 0.0f)
        look.colour = b.colour;
    else if (b.strength <= 0.0f)
        look.colour = a.colour;
    else
        look.colour = juce::Colour (a.colour).interpolatedWith (juce::Colour (b.colour), x).getARGB();
    return look;
}
} // namespace dusker
