/*
 * Turns a pattern's variation settings and stored step pages into session properties and nodes,
 * and back. The active page is skipped in both directions, because its current steps are in the
 * pattern's lanes and not in its page slot. Page slots and lanes are matched by the numbers saved
 * in their nodes, so nodes may be absent or in another order.
 */
#include "core/PageTree.h"
#include "core/SessionIds.h"
#include "core/SessionValues.h"
#include "core/StepTree.h"

namespace dusker
{
namespace
{
using namespace sessionvalue;
constexpr int lastPage = patternlimit::pageCount - 1;

// Writes one digit per chain entry, so a chain starting 0, 1, 2, 3 with length 4 becomes "0123".
// The format holds only while page numbers stay below 10.
juce::String chainText (const PatternModel& pattern)
{
    juce::String text;
    const int length = juce::jlimit (0, patternlimit::chainSize, pattern.chainLength);
    for (int i = 0; i < length; ++i)
        text << juce::String ((int) pattern.chain[(size_t) i]);
    return text;
}

void readChain (const juce::String& text, PatternModel& pattern)
{
    // An empty text still gives a chain of length 1, which plays page 0.
    pattern.chainLength = juce::jlimit (1, patternlimit::chainSize, text.length());
    for (int i = 0; i < patternlimit::chainSize; ++i)
    {
        // Entries past the text become 0, so nothing of an earlier chain remains. With four pages
        // "01x9" gives 0, 1, 0, 3: a character that is no digit counts as 0 and a digit too high
        // becomes the last page.
        const auto c = i < text.length() ? text[i] : juce::juce_wchar ('0');
        const int digit = (c >= '0' && c <= '9') ? (int) (c - '0') : 0;
        pattern.chain[(size_t) i] = static_cast<std::uint8_t> (juce::jmin (digit, lastPage));
    }
}
} // namespace

void writePages (const PatternModel& pattern, juce::ValueTree& root)
{
    root.setProperty (ids::activeVariation, pattern.activeVariation, nullptr);
    root.setProperty (ids::fillEvery, pattern.fillEvery, nullptr);
    root.setProperty (ids::followChain, pattern.followChain, nullptr);
    root.setProperty (ids::chain, chainText (pattern), nullptr);

    juce::ValueTree patterns (ids::patternsType);
    const int active = juce::jlimit (0, lastPage, pattern.activeVariation);
    for (int slot = 0; slot < patternlimit::pageCount; ++slot)
    {
        if (slot == active || ! pattern.pageSaved[(size_t) slot])
            continue;
        juce::ValueTree pat (ids::patType);
        pat.setProperty (ids::slot, slot, nullptr);
        const auto& page = pattern.pages[(size_t) slot];
        for (size_t lane = 0; lane < page.size(); ++lane)
        {
            juce::ValueTree laneNode (ids::laneType);
            laneNode.setProperty (ids::index, (int) lane, nullptr);
            writeSteps (page[lane], laneNode);
            pat.appendChild (laneNode, nullptr);
        }
        patterns.appendChild (pat, nullptr);
    }
    // Without this node the loop in readPages simply has nothing to visit.
    if (patterns.getNumChildren() > 0)
        root.appendChild (patterns, nullptr);
}

void readPages (const juce::ValueTree& root, PatternModel& pattern)
{
    pattern.activeVariation = readInt32 (root, ids::activeVariation, 0, 0, lastPage);
    pattern.fillEvery = readInt32 (root, ids::fillEvery, 0, 0, patternlimit::maxFillEvery);
    pattern.followChain = readBool (root, ids::followChain, false);
    readChain (readText (root, ids::chain), pattern);
    pattern.pageSaved[(size_t) pattern.activeVariation] = true;

    const auto laneCount = pattern.lanes.size();
    for (const auto& pat : root.getChildWithName (ids::patternsType))
    {
        if (! pat.hasType (ids::patType))
            continue;
        const auto slot = readInt (pat, ids::slot, -1);
        if (slot < 0 || slot > lastPage || slot == pattern.activeVariation)
            continue;

        auto& page = pattern.pages[(size_t) slot];
        // Clearing first gives every lane without a node default steps, and lets a later node for
        // the same slot replace an earlier one whole.
        page.clear();
        page.resize (laneCount);
        pattern.pageSaved[(size_t) slot] = true;
        for (const auto& laneNode : pat)
        {
            if (! laneNode.hasType (ids::laneType))
                continue;
            const auto index = readInt (laneNode, ids::index, -1);
            if (index >= 0 && index < (std::int64_t) laneCount)
                readSteps (laneNode, page[(size_t) index]);
        }
    }
}
} // namespace dusker
