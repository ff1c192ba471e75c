#pragma once
// What a lane dragged out of the window to the host gives: an audio and a MIDI file that exist,
// and still exist after the window's next tick.
#include "EditorRig.h"
#include <algorithm>
#include <gtest/gtest.h>
#include "ProcessorFields.h"

namespace dusker::test
{
inline void expectLaneFilesOut (EditorRig& rig, int lane)
{
    SCOPED_TRACE ("lane " + std::to_string (lane) + " dragged out");
    auto& panel = rig.ed().patternSection().sequencerPanelComponent();
    ASSERT_TRUE (panel.onLaneAudioFile && panel.onLaneMidiFile);
    for (const auto& out : { panel.onLaneAudioFile (lane), panel.onLaneMidiFile (lane) })
    {
        EXPECT_TRUE (out.existsAsFile()) << out.getFullPathName();
        rig.tick();
        EXPECT_TRUE (out.existsAsFile()) << out.getFullPathName();
    }
}

// The same for every lane that holds a hit, after a drop that laid a whole loop; there is one.
inline void expectPlayingLanesFilesOut (EditorRig& rig)
{
    int lanes = 0;
    const auto& pattern = fieldsOf (rig.p()).pattern;
    for (int lane = 0; lane < (int) pattern.lanes.size(); ++lane)
    {
        const auto& steps = pattern.lanes[(size_t) lane].steps;
        if (std::any_of (steps.begin(), steps.end(), [] (const auto& step) { return ! step.empty(); }))
        {
            ++lanes;
            expectLaneFilesOut (rig, lane);
        }
    }
    EXPECT_GT (lanes, 0) << "no lane holds a hit";
}
} // namespace dusker::test
