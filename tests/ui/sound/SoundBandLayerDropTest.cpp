// Which of the band's layer slots take a dragged sound, and how many layer rows it shows, for
// the lanes it can show: none, empty, sounding on one, two or three layers, a lane whose sound
// is not decoded, and the workbench's band while its chop panel sorts chops.
#include <gtest/gtest.h>
#include "core/LaneFactory.h"
#include "ui/sound/ChopPanel.h"
#include "ui/sound/SoundBand.h"
#include "BandTone.h"

using namespace dusker;

TEST (SoundBandLayerDrop, EmptySlotsOfTheShownLaneTakeADroppedSound)
{
    struct Case
    {
        const char* name;
        bool lane;                   // a lane is shown
        std::array<bool, 3> inUse;   // layers A, B, C
        bool decoded;                // the band has a sound to show
        int chopPanel;               // 0 none, 1 shown, 2 shown while the workbench sorts
        std::array<bool, 4> accepts; // slots 0, 1, 2 and 5
        int rows;
    };
    const Case cases[] {
        { "no lane", false, {}, false, 0, { false, false, false, false }, 0 },
        { "an empty lane", true, { false, false, false }, false, 0, { true, false, false, false }, 0 },
        { "layer A", true, { true, false, false }, true, 0, { false, true, true, true }, 1 },
        { "layers A and C", true, { true, false, true }, true, 0, { false, true, false, true }, 2 },
        { "all three layers", true, { true, true, true }, true, 0, { false, false, false, true }, 3 },
        { "layer A not decoded", true, { true, false, false }, false, 0, { false, false, false, false }, 1 },
        { "layer A beside the chop panel", true, { true, false, false }, true, 1, { false, true, true, true }, 1 },
        { "layer A while the workbench sorts", true, { true, false, false }, true, 2, { false, false, false, false }, 1 },
        { "an empty lane while the workbench sorts", true, { false, false, false }, false, 2, { true, false, false, false }, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto lane = makeLane (Role::snare);
        lane.ns = ! c.inUse[0];
        lane.sample = c.inUse[0] ? SampleRef { "pack", "snare", {}, false } : SampleRef {};
        lane.layerOn = { c.inUse[1], c.inUse[2] };
        for (size_t k = 0; k < 2; ++k)
            lane.layerRefs[k] = c.inUse[k + 1] ? SampleRef { "pack", "layer" + juce::String ((int) k), {}, false } : SampleRef {};
        SoundBand band;
        band.setBounds (0, 470, 1100, 138);
        ChopPanel panel;
        if (c.chopPanel > 0)
        {
            ChopPanel::State state;
            state.shown = true;
            state.stage = 3;
            state.sorting = c.chopPanel == 2;
            panel.setState (std::move (state));
            band.setChopSeat (&panel);
        }
        if (c.lane)
            band.setLane (&lane, 0, "SNARE");
        band.setHasSound (c.decoded);
        band.setSample (c.decoded ? test::bandTone() : nullptr);
        const int slots[] { 0, 1, 2, 5 };
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ (band.acceptsLayerDrop (slots[i]), c.accepts[i]) << "slot " << slots[i];
        EXPECT_EQ (band.layerRowCount(), c.rows);
        band.setChopSeat (nullptr);
    }
}
