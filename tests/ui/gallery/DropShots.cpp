// Gallery shots of drops: the drop targets over the page while an audio file is dragged (with
// the card beside the pointer), and the add-lane bar as its kind picker and on a full rack.
#include "Gallery.h"
#include "core/LaneFactory.h"
#include "ui/sequencer/SequencerPanel.h"
#include "ui/sequencer/SoundDropTargets.h"

namespace dusker::gallery
{
namespace
{
// Builds a loop from the first roles of the table. The count must lie between 0 and 12, as a
// larger one would read past the table's end.
PatternModel loopOf (int lanes)
{
    static constexpr Role roles[] { Role::kick, Role::snare, Role::closedHat, Role::perc, Role::shaker, Role::rim,
                                    Role::clap, Role::cowbell, Role::ride, Role::crash, Role::tom, Role::openHat };
    PatternModel pattern;
    for (int i = 0; i < lanes; ++i)
    {
        auto lane = makeLane (roles[i]);
        lane.steps = {};
        // Staggers the hits by lane: lane 1 plays steps 1, 5, 9 and 13, and lane 4 falls on the
        // same steps as lane 0.
        for (int s = i % 4; s < 16; s += 4)
            lane.steps[(size_t) s].push_back (Hit {});
        pattern.lanes.push_back (lane);
    }
    return pattern;
}

// The page in a window, and the drop targets over the window as the editor lays them out.
struct DropScene
{
    // The panel keeps working on the address of this scene's own pattern, so the pattern is
    // declared first and outlives the panel.
    explicit DropScene (int lanes) : pattern (loopOf (lanes))
    {
        window.setBounds (0, 0, 1100, 668);
        window.addAndMakeVisible (panel);
        panel.setBounds (0, 184, 1100, 424);
        panel.setPattern (&pattern);
        // Added after the panel, so the targets lie over it; they stay hidden until hold shows
        // them.
        window.addChildComponent (targets);
    }
    // Describes the page to the drop targets and shows them. Edits to the pattern and the panel
    // must come before this call, because the rectangles are measured here.
    void hold (juce::Point<int> pointer, std::optional<Role> role)
    {
        SoundDropTargets::Scene scene;
        scene.pattern = &pattern;
        scene.bounds = window.getLocalBounds();
        scene.topBand = panel.getY();
        // The panel reports rectangles in its own coordinates while the targets cover the window.
        // With the panel's top at 184, a row at y 40 in the panel becomes y 224 here.
        scene.laneList = window.getLocalArea (&panel, panel.laneListBounds());
        scene.addLaneKey = window.getLocalArea (&panel, panel.addLaneBounds());
        for (int i = 0; i < panel.rowCount(); ++i)
        {
            // Both lists get one entry per row in the same pass, so an index means the same lane
            // in either.
            scene.rowBounds.push_back (window.getLocalArea (&panel, panel.laneRowBounds (i)));
            scene.stepsBounds.push_back (window.getLocalArea (&panel, panel.laneStepsBounds (i)));
        }
        scene.role = role;
        targets.layout (scene);
        targets.card.pointer = pointer;
        targets.setShowing (true);
    }
    // Gives a window point at a fraction of the lane's steps area, on its middle line. An area
    // starting at x 100 and 900 wide gives x 820 for 0.8.
    juce::Point<int> laneZone (int lane, float across)
    {
        const auto zone = window.getLocalArea (&panel, panel.laneStepsBounds (lane));
        return { zone.getX() + juce::roundToInt ((float) zone.getWidth() * across), zone.getCentreY() };
    }
    PatternModel pattern;
    juce::Component window;
    SequencerPanel panel;
    SoundDropTargets targets;
};
} // namespace

void addDropShots (Gallery& gallery)
{
    {
        DropScene s (4);
        s.pattern.lanes[1].layerOn[0] = true; // the snare plays A and B
        s.pattern.lanes[3].ns = true;         // the last lane has no sound yet
        // Hands the pattern over again, since the constructor did so before the two edits above
        // and hold measures the rows next.
        s.panel.setPattern (&s.pattern);
        s.targets.card.fileName = "Snare hit.wav";
        s.targets.card.kindText = "Snare";
        s.targets.card.defaultAction = "Add as a new lane";
        s.hold (s.laneZone (1, 0.8f), Role::snare);
        gallery.add ("drops-file-over-lanes", componentShot (s.window));
    }
    {
        DropScene s (12);
        s.targets.card.fileName = "Field recording 04.flac";
        s.targets.card.analysing = true;
        s.targets.card.spinner = 1.2f;
        s.targets.card.defaultAction = "Rack full / replace or layer a sound";
        // No role is passed, to match a card that is still analysing its file.
        s.hold (s.laneZone (0, 0.3f), std::nullopt);
        gallery.add ("drops-file-probing-full-rack", componentShot (s.window));
    }
    {
        DropScene s (3);
        auto& deck = s.panel.laneDeck();
        deck.openLanePicker();
        // Steps the picker's opening by hand, as no timer runs here, and sets the hover once it
        // has moved on.
        for (int tick = 0; tick < 30; ++tick)
            deck.advance();
        deck.hoverKind (4);
        gallery.add ("drops-add-lane-picker", componentShot (s.panel));
    }
    {
        DropScene s (3);
        s.panel.laneDeck().setAddBarDropHover (true);
        gallery.add ("drops-add-lane-drop-hover", componentShot (s.panel));
        // A separate scene with all twelve lanes, so the hover set on the three-lane deck does not
        // reach this shot.
        DropScene full (12);
        for (int tick = 0; tick < 30; ++tick)
            full.panel.laneDeck().advance();
        gallery.add ("drops-add-lane-full", componentShot (full.panel));
    }
}
} // namespace dusker::gallery
