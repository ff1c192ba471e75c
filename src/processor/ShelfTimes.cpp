/*
 * Cuts a map of times down to a limit by picking out the oldest entries and erasing only those.
 */
#include "processor/ShelfTimes.h"

#include <algorithm>
#include <vector>

namespace dusker::shelftimes
{
void trim (std::map<juce::String, juce::int64>& times, size_t limit)
{
    if (times.size() <= limit)
        return;
    std::vector<std::map<juce::String, juce::int64>::iterator> entries;
    entries.reserve (times.size());
    for (auto it = times.begin(); it != times.end(); ++it)
        entries.push_back (it);
    const auto excess = (std::ptrdiff_t) (times.size() - limit);
    // A partial sort is enough: with 5 entries and limit 3, the 2 oldest land in front in no set
    // order.
    std::nth_element (entries.begin(), entries.begin() + excess, entries.end(), [] (const auto& a, const auto& b) {
        return a->second != b->second ? a->second < b->second : a->first < b->first;
    });
    // Erasing from a std::map leaves the iterators to other entries valid.
    for (auto k = entries.begin(); k != entries.begin() + excess; ++k)
        times.erase (*k);
}
} // namespace dusker::shelftimes
