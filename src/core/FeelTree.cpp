/*
 * Turns a Feel into a child node of the session tree and back. The two tables travel as text,
 * their cells flattened row by row and parted by spaces, so the writer's nested loop and the
 * reader's division and remainder must agree on that order. The reader clamps what it takes in.
 * The swell clean-up works on a feel already in memory and compares whole rows byte for byte.
 */
#include "core/FeelTree.h"
#include "core/SessionIds.h"
#include "core/SessionValues.h"
#include <cmath>

namespace dusker
{
namespace
{
using namespace sessionvalue;
constexpr int cellCount = feellimit::rows * feellimit::positions;

template <typename Rows>
juce::String rowsText (const Rows& rows)
{
    juce::StringArray parts;
    for (const auto& row : rows)
        for (auto value : row)
            parts.add (juce::String ((int) value));
    return parts.joinIntoString (" ");
}

Feel::VsRow swellRow (int s)
{
    Feel::VsRow row {};
    const double depth = 128.0 * (0.06 + 0.02 * s);
    for (int p = 0; p < feellimit::positions; ++p)
    {
        const double value = 128.0 + depth * std::sin (juce::MathConstants<double>::twoPi * p / feellimit::positions);
        row[(size_t) p] = static_cast<std::uint8_t> (std::floor (value + 0.5));
    }
    return row;
}
} // namespace

void writeFeel (const Feel& feel, juce::ValueTree& root)
{
    if (! feel.on)
        return;
    juce::ValueTree node (ids::feelType);
    node.setProperty (ids::slots, (int) feel.slots, nullptr);
    node.setProperty (ids::timing, (double) feel.timing, nullptr);
    node.setProperty (ids::velocity, (double) feel.velocity, nullptr);
    node.setProperty (ids::ref, (double) feel.ref, nullptr);
    if (feel.grid == 8)
        node.setProperty (ids::grid, 8, nullptr);
    node.setProperty (ids::dt, rowsText (feel.dt), nullptr);
    node.setProperty (ids::vs, rowsText (feel.vs), nullptr);
    root.appendChild (node, nullptr);
}

void readFeel (const juce::ValueTree& root, Feel& feel)
{
    const auto node = root.getChildWithName (ids::feelType);
    if (! node.isValid())
        return;

    // Reset before the tables are checked, so a bad node leaves no trace of the earlier feel.
    feel = Feel();
    const auto dt = splitWords (readText (node, ids::dt));
    const auto vs = splitWords (readText (node, ids::vs));
    if (dt.size() != cellCount || vs.size() != cellCount)
        return;

    for (int i = 0; i < cellCount; ++i)
    {
        auto& dtCell = feel.dt[(size_t) (i / feellimit::positions)][(size_t) (i % feellimit::positions)];
        auto& vsCell = feel.vs[(size_t) (i / feellimit::positions)][(size_t) (i % feellimit::positions)];
        // Clamped while still an int, since narrowing first would wrap a large number into a
        // plausible one.
        dtCell = static_cast<std::int16_t> (clampedInt (integerValue (dt[i]), -feellimit::maxDt, feellimit::maxDt));
        vsCell = static_cast<std::uint8_t> (clampedInt (integerValue (vs[i]), 0, feellimit::maxVs));
    }

    feel.on = true;
    feel.slots = static_cast<std::uint8_t> (readInt32 (node, ids::slots, feellimit::positions, 1, feellimit::positions));
    feel.timing = readFloat (node, ids::timing, 1.0f, 0.0, feellimit::maxScale);
    feel.velocity = readFloat (node, ids::velocity, 1.0f, 0.0, feellimit::maxScale);
    feel.ref = readFloat (node, ids::ref, 0.0f, 0.0, 1.0);
    // The writer stores the grid only when it is 8, so a missing value means 16.
    feel.grid = readInt (node, ids::grid, 16) == 8 ? 8 : 16;
}

void flattenLegacyHatSwell (Feel& feel)
{
    if (! feel.on)
        return;
    for (const size_t row : { (size_t) 2, (size_t) 4 })
    {
        for (int s = 0; s < 8; ++s)
        {
            if (feel.vs[row] == swellRow (s))
            {
                feel.vs[row].fill (feellimit::neutralVs);
                // The row has just been overwritten, so it must not be compared further.
                break;
            }
        }
    }
}
} // namespace dusker
