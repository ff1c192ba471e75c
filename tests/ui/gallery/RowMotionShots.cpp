// Gallery shots of the sequencer rows in motion: a moved lane sliding to its new place, a
// removed lane's row collapsing, and a row open on its sound layers.
#include "Gallery.h"
#include "core/LaneFactory.h"
#include "ui/sequencer/SequencerPanel.h"

namespace dusker::gallery
{
namespace
{
// Six lanes of different roles whose hits mostly fall on different steps, so that a row can be
// followed while it moves. Lane 0 has steps 0, 4, 8 and 12, lane 1 has 1, 4, 7, 10 and 13.
PatternModel rowsLoop()
{
    static constexpr Role roles[] { Role::kick, Role::snare, Role::closedHat, Role::clap, Role::tom, Role::perc };
    PatternModel pattern;
    for (int i = 0; i < 6; ++i)
    {
        auto lane = makeLane (roles[i]);
        lane.steps = {};
        for (int s = i % 4; s < 16; s += 4 - i % 2)
        {
            Hit h;
            h.v = 0.5f + 0.08f * (float) (s % 6);
            lane.steps[(size_t) s].push_back (h);
        }
        pattern.lanes.push_back (lane);
    }
    return pattern;
}

// The pattern is declared before the panel, which is given a pointer to it, so the pattern is
// built first and destroyed last.
struct RowsShot
{
    RowsShot() : pattern (rowsLoop())
    {
        panel.setBounds (0, 0, 1100, SequencerPanel::headerHeight + 6 * SequencerPanel::rowHeight + 60);
        panel.setPattern (&pattern);
    }
    void tick (int n)
    {
        for (int i = 0; i < n; ++i)
            panel.advanceAnimations();
    }
    PatternModel pattern;
    SequencerPanel panel;
};
} // namespace

void addRowMotionShots (Gallery& gallery)
{
    {
        RowsShot shot;
        auto moved = shot.pattern;
        // Moves the first lane to the fifth place and the next four up by one, while the sixth
        // stays: A B C D E F becomes B C D E A F.
        std::rotate (moved.lanes.begin(), moved.lanes.begin() + 1, moved.lanes.begin() + 5);
        shot.pattern = moved;
        shot.panel.setPattern (&shot.pattern);
        // A few ticks only: the picture must be taken before the slide has ended.
        shot.tick (3);
        gallery.add ("sequencer-row-mid-slide", componentShot (shot.panel));
    }
    {
        RowsShot shot;
        shot.panel.beginLaneRemoval (2);
        shot.tick (2);
        gallery.add ("sequencer-row-collapsing", componentShot (shot.panel));
    }
    {
        RowsShot shot;
        auto& lane = shot.pattern.lanes[1];
        lane.sample = { "gallery", "a", {} };
        for (int i = 0; i < 2; ++i)
        {
            lane.layerRefs[(size_t) i] = { "gallery", juce::String (i), {} };
            lane.layerOn[(size_t) i] = true;
        }
        // Spreads the values 1 to 7 over the lane's hits: those on steps 1, 4, 7, 10 and 13 get 2,
        // 5, 1, 4 and 7.
        for (int s = 0; s < 16; ++s)
            for (auto& h : lane.steps[(size_t) s])
                h.ly = (std::uint8_t) (1 + s % 7);
        // The pattern is handed over again after the edits, before the row is opened.
        shot.panel.setPattern (&shot.pattern);
        shot.panel.toggleLayers (1);
        gallery.add ("sequencer-row-sound-layers", componentShot (shot.panel));
    }
}
} // namespace dusker::gallery
