// Gallery shots of the sequencer page: the panel at 1, 2 and 4 bars with the play-head and a
// selection, a pad card, and the step grid's states.
#include "Gallery.h"
#include "core/LaneFactory.h"
#include "processor/PatternBars.h"
#include "ui/sequencer/PatternUtilities.h"
#include "ui/sequencer/SequencerPanel.h"
#include "ui/sequencer/StepNoteEditor.h"
#include "ui/sequencer/VinylDisc.h"

namespace dusker::gallery
{
namespace
{
// The starter beat on a kit of the lanes, a roll and a few ghost notes, over the bars.
PatternModel demoLoop (int laneCount, int bars)
{
    // Lanes take their roles in this order, so laneCount can be at most 12. The code below counts
    // on index 2 being the closed hat.
    static constexpr Role roles[] { Role::kick, Role::snare, Role::closedHat, Role::openHat, Role::shaker,
                                    Role::rim, Role::clap, Role::cowbell, Role::ride, Role::crash, Role::tom,
                                    Role::perc };
    PatternModel pattern;
    for (int i = 0; i < laneCount; ++i)
    {
        auto lane = makeLane (roles[i]);
        lane.steps = {};
        pattern.lanes.push_back (lane);
    }
    // The lanes must exist by now, since the beat is written into them.
    seedStarterBeat (pattern);
    // Lanes from the fifth on get a sparse line each, with its own start and stride: lane 4 starts
    // at 0 in strides of 5 and hits 0, 5, 10 and 15, lane 5 starts at 3 in strides of 6 and hits
    // 3, 9 and 15.
    for (int i = 4; i < laneCount; ++i)
        for (int s = (i * 3) % 4; s < 16; s += 4 + i % 3)
        {
            Hit h;
            h.v = 0.35f + 0.06f * (float) (s % 5);
            h.p = s % 3 == 0 ? 0.6f : 1.0f;
            pattern.lanes[(size_t) i].steps[(size_t) s].push_back (h);
        }
    // The roll sits on the last step of the first bar. The note editor shot indexes its second and
    // third hits, so it needs all three repeats.
    if (laneCount > 2)
        setStepRepeats (pattern.lanes[2].steps[15], 3);
    // The bar count is set last, once the first 16 steps are filled.
    setBars (pattern, bars);
    return pattern;
}

// A panel sized to its lanes, showing shownBars bars from the bar page, counted from 0. The
// pattern comes first among the members so that it outlives the panel that points to it.
struct PanelShot
{
    PanelShot (int lanes, int bars, int shownBars, int page)
        : pattern (demoLoop (lanes, bars))
    {
        panel.setBounds (0, 0, 1100, SequencerPanel::headerHeight + lanes * SequencerPanel::rowHeight + 12);
        panel.setVisibleBars (shownBars);
        panel.setPattern (&pattern);
        panel.showBar (page, false);
    }
    PatternModel pattern;
    SequencerPanel panel;
};
} // namespace

void addSequencerShots (Gallery& gallery)
{
    {
        PanelShot shot (3, 1, 1, 0);
        shot.panel.setPlayStep (6, true);
        shot.panel.setSelectedNotes ({ { 1, 4, 0 }, { 1, 12, 0 } });
        gallery.add ("sequencer-1bar-playhead-selection", componentShot (shot.panel));
    }
    {
        PanelShot shot (6, 2, 2, 0);
        // Step 21 is 16 + 5, so the play-head stands in the second of the two bars.
        shot.panel.setPlayStep (21, true);
        shot.panel.setSelectedLane (2);
        shot.panel.markStep (0, 10);
        gallery.add ("sequencer-2bars", componentShot (shot.panel));
    }
    {
        PanelShot shot (12, 4, 2, 2);
        // The flag is written straight into the pattern behind the panel's back, so the lane has
        // to be refreshed before the picture.
        shot.pattern.lanes[5].muted = true;
        shot.panel.refreshLane (5);
        shot.panel.setGrid (0.6667f);
        // The panel was opened at bar 2, whose steps run from 32 to 47, so step 40 is in view.
        shot.panel.setPlayStep (40, true);
        gallery.add ("sequencer-4bars-12lanes-triplets", componentShot (shot.panel));
    }
    {
        // Growing from one bar to two, halfway on the panel's clock; a hovered page of the strip.
        PanelShot shot (4, 4, 1, 0);
        // The panel reads its time from this variable, so an animation stands exactly where the
        // code puts it, however long the drawing takes.
        double now = 0.0;
        shot.panel.clockMs = [&now] { return now; };
        shot.panel.setVisibleBars (2, true);
        // growSeconds * 1000 would be the whole growth in milliseconds, so 500 is its middle.
        now = SequencerPanel::growSeconds * 500.0;
        shot.panel.advanceAnimations();
        gallery.add ("sequencer-header-morph", componentShot (shot.panel));
        now = 1000.0;
        shot.panel.advanceAnimations();
        const auto bar = shot.panel.barCellBounds (3);
        const juce::Point<float> at ((float) bar.getCentreX(), (float) bar.getCentreY());
        // The event is built by hand in the panel's own coordinates, with the panel as both its
        // target and its origin, so the real pointer plays no part.
        shot.panel.mouseMove (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, {},
                                                juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                                                &shot.panel, &shot.panel, juce::Time(), at, juce::Time(), 1, false));
        gallery.add ("sequencer-header-overview-hover", componentShot (shot.panel));
    }
    {
        PanelShot shot (4, 1, 1, 0);
        // Both flags are set in the pattern directly, and the two calls below bring the pads and
        // the dimming of the other rows up to date.
        shot.pattern.lanes[1].solo = true;
        shot.pattern.lanes[3].locked = true;
        shot.panel.refreshPads();
        shot.panel.updateSoloDim();
        shot.panel.cardOf (2)->flash (1.0f);
        if (auto* card = shot.panel.cardOf (1))
            gallery.add ("sequencer-pad-card", componentShot (*card));
        gallery.add ("sequencer-solo-lock", componentShot (shot.panel));
    }
    {
        // The note editor open on a roll of the hat lane, over the page it came from.
        juce::Component window;
        window.setBounds (0, 0, 1100, 668);
        PanelShot shot (6, 2, 2, 0);
        window.addAndMakeVisible (shot.panel);
        shot.panel.setTopLeftPosition (0, 140);
        StepNoteEditor editor;
        window.addChildComponent (editor);
        // The roll comes from demoLoop, which put three repeats on this step. Its hits are varied
        // here, and step 16, the first of the second bar, gets a longer note of its own.
        auto& roll = shot.pattern.lanes[2].steps[15];
        roll[1].cond = 1;
        roll[2].p = 0.5f;
        shot.pattern.lanes[2].steps[16] = { Hit {} };
        shot.pattern.lanes[2].steps[16][0].gate = 2.5f;
        // The editor is a child of the window and the panel sits 140 pixels down, so cells must be
        // converted from the panel's coordinates to the window's.
        const auto cell = window.getLocalArea (&shot.panel, shot.panel.hitBounds (2, 15));
        editor.anchorForStep = [&] (int s) { return window.getLocalArea (&shot.panel, shot.panel.hitBounds (2, s)); };
        // Lane 2 and step 15 pick the roll, and 32 is the length of the two bars in steps.
        editor.showFor (&shot.pattern, 2, 15, 32, "CL HAT", cell);
        shot.panel.markStep (2, 15);
        // No message loop runs here to fire the timer, so its callback is called by hand to carry
        // the opening forward.
        for (int tick = 0; tick < 20; ++tick)
            editor.timerCallback();
        gallery.add ("sequencer-note-editor", componentShot (window));
    }
    {
        // The interactive record while playing, with a selected ring and fresh flashes, and a
        // small one drawn from its cached picture.
        auto loop = demoLoop (8, 2);
        VinylDisc disc;
        disc.setSize (300, 300);
        disc.setPattern (loop);
        disc.setPlaying (true);
        disc.setPlayPosition (5.0f, false);
        disc.setSelectedRing (2);
        // The three flashes differ in their last value, 0, 40 and 80, so they are not all drawn
        // alike.
        for (int ring : { 0, 1, 2 })
            disc.noteHit (ring, 4.0f, 0.9f, 40.0f * (float) ring);
        gallery.add ("sequencer-vinyl", componentShot (disc));
        VinylDisc small (90);
        small.setPattern (loop);
        gallery.add ("sequencer-vinyl-small", componentShot (small));
    }
}
} // namespace dusker::gallery
