// The MIDI link menu from every learnable control of the window: a right-click opens it, "LINK
// A CONTROL" listens, the next controller through processBlock links, later values move the
// control, and the saved session keeps the link.
#include "EditorRig.h"
#include "../UiTestSupport.h"
#include "core/SoundModules.h"
#include "processor/ParameterLayout.h"
#include "ui/editor/chrome/MidiLinkMenu.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
// One block's worth of MIDI: a single controller event on channel 1 at the first sample.
juce::MidiBuffer controller (int cc, int value)
{
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::controllerEvent (1, cc, value), 0);
    return midi;
}

// Takes a point in the component's own coordinates and sends only the press, so a control has to
// open its menu on mouse down.
void rightClick (juce::Component& c, juce::Point<int> at)
{
    c.mouseDown (test::mouseAt (c, at.x, at.y, juce::ModifierKeys::rightButtonModifier));
}

// The master AGE panel's knob that moves "ageMix"; -1 when the panel shows none.
int ageMixKnob (DuskerEditor& ed)
{
    // Finds the knob by the host parameter it moves, so the test does not depend on the panel's
    // knob order. A knob may have no such id, hence the null check before the text is compared.
    auto& fx = ed.mixerSection().fxPanelView();
    for (int i = 0; i < fx.paramCount(); ++i)
        if (const char* id = fx.effectEdits()->hostParamId (i); id != nullptr && juce::String (id) == paramid::ageMix)
            return i;
    return -1;
}
} // namespace

// Each of the eight controls goes through the same path: the menu is opened and its link row
// chosen, one controller value makes the link, a second moves the parameter, and the saved state
// is loaded into another processor.
TEST (MidiLinkControls, EveryLearnableControlLinksThroughItsMenu)
{
    struct Case
    {
        const char* name;
        // Gives the slot to expect and the parameter to read back, so a control wired to the wrong
        // slot fails.
        const char* parameter;
        // Returns nothing because ASSERT_GE, used in the age case, needs a void function. A
        // failure there leaves the lambda, not the whole test.
        std::function<void (DuskerEditor&)> rightClickControl;
        std::function<float (DuskerEditor&)> shown; // what the control shows, 0..1 or its unit
    };
    // The knob number is captured by value because the returned lambda outlives this call. The
    // same number indexes the band's amounts.
    const auto bandKnob = [] (int knob)
    {
        return [knob] (DuskerEditor& ed)
        {
            auto& band = ed.patternSection().machineBand();
            // Knobs sit 50 apart, so knob 0 is clicked at x 365 and knob 3 at 342 + 150 + 23 =
            // 515, in the coordinates of the band's parent. Subtracting the band's position makes
            // the point local to it.
            rightClick (band, juce::Point<int> (342 + 50 * knob + 23, 120) - band.getPosition());
        };
    };
    const Case cases[] = {
        { "density knob", paramid::density, bandKnob (0), [] (DuskerEditor& ed) { return ed.patternSection().machineBand().amounts[0]; } },
        { "ghosts knob", paramid::ghosts, bandKnob (1), [] (DuskerEditor& ed) { return ed.patternSection().machineBand().amounts[1]; } },
        { "weird knob", paramid::weird, bandKnob (3), [] (DuskerEditor& ed) { return ed.patternSection().machineBand().amounts[3]; } },
        { "SWING", paramid::swing,
          [] (DuskerEditor& ed) { rightClick (ed.chromeSection().topBarComponent(), ed.chromeSection().topBarComponent().getLayout().swingDial.getCentre()); },
          [] (DuskerEditor& ed) { return ed.chromeSection().topBarComponent().state.swing; } },
        { "LOOSE", paramid::humanize,
          [] (DuskerEditor& ed) { rightClick (ed.chromeSection().topBarComponent(), ed.chromeSection().topBarComponent().getLayout().looseDial.getCentre()); },
          [] (DuskerEditor& ed) { return ed.chromeSection().topBarComponent().state.loose; } },
        { "BPM field", paramid::bpm,
          [] (DuskerEditor& ed)
          {
              auto& bar = ed.chromeSection().transportBarComponent();
              rightClick (bar, bar.getLayout().tempoField.getCentre());
          },
          [] (DuskerEditor& ed) { return (float) ed.chromeSection().transportBarComponent().getView().tempo; } },
        { "master gain", paramid::masterGain,
          [] (DuskerEditor& ed)
          {
              auto& bar = ed.chromeSection().transportBarComponent();
              rightClick (bar, masterControlArea (bar.getLayout()).getCentre());
          },
          [] (DuskerEditor& ed) { return ed.chromeSection().transportBarComponent().getView().masterGainDb; } },
        { "age amount", paramid::ageMix,
          [] (DuskerEditor& ed)
          {
              ed.setPage (editor::Page::mixer);
              // The panel must be open before the knob is looked up, since the search goes through
              // the knobs the panel shows at that moment.
              ed.mixerSection().openFxPanel (module::age, -1, ed.mixerSection().mixerPanel().stripLayouts().back().slots[0]);
              const int knob = ageMixKnob (ed);
              ASSERT_GE (knob, 0);
              rightClick (ed.mixerSection().fxPanelView(), ed.mixerSection().fxPanelView().knobBounds (knob).getCentre());
          },
          [] (DuskerEditor& ed) { return ed.mixerSection().fxPanelView().effectEdits()->paramValue (ageMixKnob (ed)); } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A new rig for each case, because all of them use CC 21 and a link left by an earlier
        // control would move that one too.
        test::EditorRig rig;
        auto& p = rig.p();
        auto& ed = rig.ed();
        ed.setBounds (0, 0, 1100, 668);
        rig.tick();
        const int slot = midiLearnSlotOf (c.parameter);
        ASSERT_GE (slot, 0);

        c.rightClickControl (ed);
        const auto& levels = ed.inkMenu().getLevels();
        ASSERT_EQ (levels.size(), 1u) << "the right-click opens the link menu";
        // An unlinked slot has just the link row and the status row; an unlink row would make
        // three and mean the slot was already linked.
        ASSERT_EQ (levels[0].items.size(), 2u);
        EXPECT_EQ (levels[0].items[0].text, "LINK A CONTROL");
        EXPECT_TRUE (levels[0].items[1].text.startsWith (midiLearnSlotLabels()[(size_t) slot]));
        levels[0].items[0].action();
        EXPECT_EQ (midilearn::listeningSlot (p), slot);

        // The first value only makes the link. It is 0 so that the 127 sent next is a clear move
        // to the other end of the range.
        rig.block (controller (21, 0));
        rig.tick();
        EXPECT_EQ (midilearn::linkedController (p, slot), 21);
        rig.block (controller (21, 127));
        rig.tick();
        rig.tick();
        auto* param = dynamic_cast<juce::RangedAudioParameter*> (fieldsOf (p).parameters.getParameter (c.parameter));
        ASSERT_NE (param, nullptr);
        // 127 is the highest controller value and lands on 1.0, the top of the normalised range.
        EXPECT_NEAR (param->getValue(), 1.0f, 1e-4) << "the controller moved the parameter";
        // convertFrom0to1 gives the top of the range in the parameter's own unit, so one check
        // serves the 0..1 knobs, the tempo and the gain in dB alike.
        EXPECT_NEAR (c.shown (ed), param->convertFrom0to1 (1.0f), 1e-3) << "and the control shows it";

        // The link has to travel in the saved bytes alone: the second processor never saw a
        // controller or a menu.
        juce::MemoryBlock state;
        p.getStateInformation (state);
        std::unique_ptr<DuskerProcessor> other (test::makeProcessor());
        other->setStateInformation (state.getData(), (int) state.getSize());
        EXPECT_EQ (fieldsOf (*other).midiLearn.learnedController (slot), 21) << "the session keeps the link";
    }
}
