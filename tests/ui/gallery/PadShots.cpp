// Gallery shots of the pads: the pad view with lanes, add pads, a selected, a muted and a lit
// pad; the lane card in both faces with its die, tags and layers toggle; the record strip.
#include "Gallery.h"
#include "editor/EditorRig.h"
#include "core/LaneFactory.h"
#include "ui/sequencer/PadCard.h"
#include "ui/sequencer/PadRecordStrip.h"
#include "ui/sequencer/PadView.h"

namespace dusker::gallery
{
namespace
{
// Roles and names are parallel lists read with the same index, so they must keep the same order.
// count may be at most 12, the length of both.
PatternModel padLanes (int count)
{
    static constexpr Role roles[] { Role::kick, Role::snare, Role::closedHat, Role::openHat, Role::shaker, Role::rim,
                                    Role::clap, Role::cowbell, Role::ride, Role::crash, Role::tom, Role::perc };
    PatternModel pattern;
    for (int i = 0; i < count; ++i)
    {
        auto lane = makeLane (roles[i]);
        lane.name = juce::StringArray { "Dusty Kick", "Tape Snare", "Tight Hat", "Wash Hat", "Egg", "Rim Knock",
                                        "Room Clap", "Cow", "Ride Bell", "Crash Wash", "Low Tom", "Conga" }[i];
        pattern.lanes.push_back (lane);
    }
    return pattern;
}

void addPadViews (Gallery& gallery)
{
    for (int count : { 5, 12 })
    {
        auto pattern = padLanes (count);
        // Needs at least four lanes. The hover below uses pad 4, which is the last lane when the
        // count is 5.
        pattern.lanes[3].muted = true;
        PadView view;
        view.lanes = &pattern.lanes;
        view.setBounds (0, 0, 1100, 256);
        view.selectedPad = 1;
        // Two pads are lit at different strengths and with opposite flags, so both kinds of flash
        // are in one picture.
        view.flashPad (0, 1.0f, true);
        view.flashPad (2, 0.6f, false);
        const auto hover = view.padBounds (4).getCentre();
        // No buttons and a click count of 0 make this a plain hover.
        view.mouseMove (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), hover.toFloat(), {},
                                          0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &view, &view, juce::Time(), hover.toFloat(),
                                          juce::Time(), 0, false));
        gallery.add ("pads-view-" + juce::String (count) + "-lanes", componentShot (view));
    }
}

void addCards (Gallery& gallery)
{
    // One card state: the shot's name and a function that changes the lane and the card before the
    // lane is handed over.
    struct Look
    {
        const char* name;
        std::function<void (Lane&, PadCard&)> dress;
    };
    const Look looks[] = {
        { "pad-card-plain", [] (Lane&, PadCard&) {} },
        { "pad-card-die-layers-tags", [] (Lane& l, PadCard& c)
          {
              l.layerOn[0] = true;
              l.nudge = 0.2f;
              l.matches[0].kind = "snare";
              l.solo = true;
              c.showRollDie();
              // Twelve steps of 16 move the die on by 192, against 480 in the muted look, so the
              // two shots catch it after different lengths of time.
              for (int i = 0; i < 12; ++i)
                  c.animateDie (16);
          } },
        { "pad-card-muted-locked", [] (Lane& l, PadCard& c)
          {
              l.muted = true;
              l.locked = true;
              l.level = 3.0f;
              c.showRollDie();
              for (int i = 0; i < 30; ++i)
                  c.animateDie (16);
          } },
        { "pad-card-no-sound", [] (Lane& l, PadCard&) { l.ns = true; } },
        { "pad-card-replace-drop", [] (Lane&, PadCard& c)
          {
              c.setReplaceTarget (true);
              // Only the entering of the drag is sent, with no drop or exit after it, so the card
              // is captured with the file held over it.
              c.fileDragEnter ({ "/sounds/kick.wav" }, 10, 10);
          } },
        { "pad-card-pads-face", [] (Lane&, PadCard& c) { c.setPadsFace (true); } },
    };
    for (const auto& look : looks)
    {
        // Each look gets a new pattern and card, so flags set by one do not carry over into the
        // next.
        auto pattern = padLanes (2);
        juce::Component row;
        row.setBounds (0, 0, 206, 33);
        PadCard card;
        row.addAndMakeVisible (card);
        card.setBounds (0, 0, 206, 33);
        // dress runs before setLane, so the lane's flags are already set when the card receives
        // it. A look that relies on the card having its lane would need the other order.
        look.dress (pattern.lanes[1], card);
        card.setLane (&pattern, 1);
        // The card is painted straight into the picture together with its children, without its
        // parent row. The size repeats the card's bounds of 206 by 33 and has to follow them.
        gallery.add (look.name, paintShot (206, 33, juce::Colour (0xff211a11), [&] (juce::Graphics& g) { card.paintEntireComponent (g, false); }));
    }
}

void addStrip (Gallery& gallery)
{
    // The strip is drawn without a component: layout turns the area into rectangles and paint
    // draws a Look into them. The area must match the picture size below, or controls would be cut
    // off or leave a gap.
    const auto rects = padstrip::layout ({ 0, 0, 1100, 30 });
    padstrip::Look look;
    look.repeatOn = true;
    look.repeatRate = 2.0f / 3.0f;
    look.fixedOn = true;
    look.fixedVelocity = 0.85f;
    look.replaceOn = true;
    look.countIn = 2;
    look.grid = 0.5f;
    gallery.add ("pads-record-strip", paintShot (1100, 30, juce::Colour (0xff15100a),
                                                 [&] (juce::Graphics& g) { padstrip::paint (g, rects, look); }));
}
// The whole window with the pads face, after the P key and its cross-fade.
void addWindow (Gallery& gallery)
{
    test::EditorRig rig;
    rig.ed().keyPressed (juce::KeyPress ('p', {}, 'p'));
    for (int i = 0; i < 60; ++i)
        rig.tick();
    // The flash comes after the 60 ticks and no tick follows it, so they cannot age it before the
    // capture.
    rig.ed().patternSection().padViewComponent().flashPad (1, 1.0f, true);
    gallery.add ("editor-pads", componentShot (rig.ed()));
}
} // namespace

// Each group builds its own components and shares nothing with the others, so the order here only
// sets the order in which shots are added.
void addPadShots (Gallery& gallery)
{
    addPadViews (gallery);
    addCards (gallery);
    addStrip (gallery);
    addWindow (gallery);
}
} // namespace dusker::gallery
