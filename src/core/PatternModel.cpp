#include "core/PatternModel.h"
#include "core/LaneFactory.h"

namespace dusker
{
PatternModel::PatternModel()
    : master (makeMasterLane())
{
}

void PatternModel::setStepPage (int page)
{
    const int target = juce::jlimit (0, patternlimit::pageCount - 1, page);
    // A read session may carry any number here; indexing only ever uses a clamped page.
    const int active = juce::jlimit (0, patternlimit::pageCount - 1, activeVariation);
    if (target == activeVariation)
        return;

    auto& current = pages[(size_t) active];
    current.resize (lanes.size());
    for (size_t i = 0; i < lanes.size(); ++i)
        current[i] = lanes[i].steps;
    pageSaved[(size_t) active] = true;

    auto& next = pages[(size_t) target];
    if (! pageSaved[(size_t) target])
        next = current;
    next.resize (lanes.size());
    for (size_t i = 0; i < lanes.size(); ++i)
        lanes[i].steps = next[i];

    activeVariation = target;
}
} // namespace dusker
