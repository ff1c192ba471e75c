#pragma once
// A one-bar loop on the first kit's lanes with sure hits on the grid: lane n gets a hit on each
// step listed in hits[n], every other step is empty.
#include "../editor/EditorRig.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

namespace dusker::test
{
inline void plainKitLoop (EditorRig& rig, const std::vector<std::vector<int>>& hits)
{
    EXPECT_TRUE (rig.loadFirstKit());
    auto& lanes = fieldsOf (rig.p()).pattern.lanes;
    lanes.resize (juce::jmin (hits.size(), lanes.size()));
    for (size_t n = 0; n < lanes.size(); ++n)
    {
        lanes[n].ns = false; // layer A on
        for (auto& step : lanes[n].steps)
            step.clear();
        for (int s : hits[n])
            lanes[n].steps[(size_t) s] = { Hit {} };
    }
    fieldsOf (rig.p()).pattern.bars = 1;
    rig.ed().patternChanged();
}
} // namespace dusker::test
