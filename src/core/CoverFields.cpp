#include "core/CoverFields.h"
#include "core/SessionValues.h"
#include <cmath>
#include <limits>

namespace dusker
{
CoverFields readCoverFields (const juce::ValueTree& tree)
{
    CoverFields f;
    f.coverDesign = tree.getProperty ("coverDesign").toString().trim().toLowerCase();

    if (tree.hasProperty ("coverHue"))
    {
        const double hue = sessionvalue::readDouble (tree, "coverHue", 0.0);
        // A non-finite hue carries no colour, like an absent one.
        if (std::isfinite (hue) && hue >= 0.0)
            f.coverHue = (float) (hue - std::floor (hue));
    }

    if (tree.hasProperty ("coverRoll"))
    {
        const double roll = sessionvalue::readDouble (tree, "coverRoll", 0.0);
        f.coverRoll = std::isfinite (roll) ? (int) juce::jlimit (0.0, (double) std::numeric_limits<int>::max(), roll) : 0;
    }
    return f;
}
} // namespace dusker
