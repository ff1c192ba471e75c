#pragma once
// The pass that runs over a private copy of a saved session before it is read: it removes
// every property whose value would poison the engine (non-finite or beyond float range
// numbers, in typed or text form), so that the reader sees them as absent.
#include "core/TreeXml.h"
#include <juce_data_structures/juce_data_structures.h>

namespace dusker
{
// Cleans the tree in place; nodes deeper than maxCleanDepth are left as they are.
void cleanSessionTree (juce::ValueTree& root);

constexpr int maxCleanDepth = 64;

// The same cleaning done while the text is read: leaves out what cleanSessionTree would
// remove from each session element directly below a root of the given type.
class SessionCleaningFilter : public treexml::AttributeFilter
{
public:
    explicit SessionCleaningFilter (const juce::Identifier& rootType) : root (rootType) {}
    int placeOf (const juce::Identifier& type, int parentPlace, int depth) const override;
    bool leavesOut (int place, const juce::Identifier& key, const juce::String& value) const override;
    // Whether a place is inside a cleaned session and outside its user kits.
    static bool cleansSessionAt (int place) noexcept { return place >= 0 && (place & 1) == 0; }

private:
    const juce::Identifier root;
};
} // namespace dusker
