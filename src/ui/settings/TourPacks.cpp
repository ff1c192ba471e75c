/*
 * Scans packs, their kits and the kits' genres in list order and stops at the first match, so list
 * order settles ties.
 */
#include "ui/settings/TourPacks.h"

namespace dusker::tour
{
namespace
{
juce::String lettersOf (const juce::String& text)
{
    return text.toLowerCase().retainCharacters ("abcdefghijklmnopqrstuvwxyz");
}
} // namespace

int preferredPack (const std::vector<catalogue::Pack>& candidates, const juce::String& genre)
{
    if (candidates.empty())
        return -1;
    // A genre without any a-z letter gives an empty key and skips the scan.
    const auto wanted = lettersOf (genre);
    if (wanted.isNotEmpty())
        for (size_t i = 0; i < candidates.size(); ++i)
            for (const auto& kit : candidates[i].kits)
                for (const auto& g : kit.genres)
                    if (lettersOf (g) == wanted)
                        return (int) i;
    return 0;
}
} // namespace dusker::tour
