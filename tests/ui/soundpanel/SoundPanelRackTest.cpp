// The sound panel's effects rack: which modules are present, how they share the two open
// slots and the tabs, the add, remove and module menus, the room presets, and the gestures on
// a module's controls, driven with synthetic mouse events.
#include <gtest/gtest.h>
#include "../UiTestSupport.h"
#include "ui/soundpanel/EqView.h"
#include "ui/soundpanel/SoundPanel.h"

using namespace dusker;
using dusker::test::mouseAt;

namespace
{
// A rack panel on a two-lane pattern, with its callbacks replaced by recorders. Member order
// matters: gui is built first and destroyed last, and pattern outlives the panel that holds its
// address.
struct RackFixture : ::testing::Test
{
    juce::ScopedJuceInitialiser_GUI gui;
    PatternModel pattern;
    SoundPanel panel;
    std::vector<InkMenu::Item> menuItems;
    juce::Rectangle<int> menuAnchor;
    int edits = 0, gestureStarts = 0, gestureEnds = 0;

    RackFixture()
    {
        pattern.lanes.resize (2);
        // Zero is a recorded, empty rack. A default Lane counts as a legacy one, whose modules are
        // worked out from its settings, so without this the tests would not start from a known
        // mask.
        for (auto& lane : pattern.lanes)
            lane.modules.insertedMask = 0;
        panel.setRack (true);
        panel.setBounds (0, 0, 900, 300);
        panel.onSoundEdited = [this] { ++edits; };
        // Keeps the menu instead of opening it, so a test can read its texts and anchor and call
        // an item's action directly.
        panel.showMenu = [this] (std::vector<InkMenu::Item> items, juce::Rectangle<int> anchor)
        {
            menuItems = std::move (items);
            menuAnchor = anchor;
        };
        // The flag picks the counter: true counts a gesture's start, false its end.
        panel.onGesture = [this] (bool on) { ++(on ? gestureStarts : gestureEnds); };
        panel.setLane (&pattern, 0, "kit");
    }
    Lane& lane() { return pattern.lanes[0]; }
    std::vector<juce::String> menuTexts() const
    {
        std::vector<juce::String> texts;
        for (const auto& item : menuItems)
            texts.push_back (item.text);
        return texts;
    }
    // Finds an item by its exact text, or gives null. The pointer leads into menuItems and dies
    // with the next menu, so tests that need an action later copy the action out.
    const InkMenu::Item* item (const juce::String& text) const
    {
        for (const auto& i : menuItems)
            if (i.text == text)
                return &i;
        return nullptr;
    }
    // A press and release at a point of a module panel.
    static void click (SoundPanel& target, juce::Point<int> at, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        target.mouseDown (mouseAt (target, at.toFloat(), mods));
        target.mouseUp (mouseAt (target, at.toFloat(), mods));
    }
};
} // namespace

TEST_F (RackFixture, PresentModulesFollowTheMaskOrWhatShapesALegacyLane)
{
    struct Case
    {
        const char* name;
        std::function<void (Lane&)> set;
        // One bit for each module in the fixed order: EQ 1, saturation 2, boom 4, chorus 8, pitch
        // 16, effects 32, reverb 64.
        int mask;
    };
    // A mask of -1 marks a legacy lane, where a module is present if its settings are heard:
    // reverb needs a send above zero as well as its switch, and a bell counts at 0.06 but not at
    // 0.05. With a recorded mask, modules that are switched on are added to it, so 32 with boom
    // and pitch on gives 32 + 4 + 16 = 52.
    const Case cases[] = {
        { "legacy lane with a reverb send", [] (Lane& l) { l.modules.insertedMask = -1; l.modules.reverbOn = true; l.reverb = 0.3f; }, 64 },
        { "legacy lane without a send", [] (Lane& l) { l.modules.insertedMask = -1; l.modules.reverbOn = true; l.reverb = 0.0f; }, 0 },
        { "legacy lane with a bell", [] (Lane& l) { l.modules.insertedMask = -1; l.eq.peakG[1] = 0.06f; }, 1 },
        { "legacy lane with a bell too small to hear", [] (Lane& l) { l.modules.insertedMask = -1; l.eq.peakG[1] = 0.05f; }, 0 },
        { "legacy lane with crunch only", [] (Lane& l) { l.modules.insertedMask = -1; l.modules.satCrunch = 0.1f; }, 2 },
        { "recorded mask, saturation switched off", [] (Lane& l) { l.modules.insertedMask = 0; l.modules.saturationOn = false; l.dust = 0.4f; }, 0 },
        { "recorded mask with boom and pitch on", [] (Lane& l) { l.modules.insertedMask = 32; l.modules.boomOn = true; l.modules.pitchOn = true; }, 32 | 4 | 16 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Starts from a default lane, so nothing set by the previous case leaks into this mask.
        lane() = Lane();
        c.set (lane());
        EXPECT_EQ (panel.rackMask(), c.mask);
    }
    // Without a lane the mask is empty and the module switches read as off instead of reaching
    // through the null pattern.
    panel.setLane (nullptr, -1, {});
    EXPECT_EQ (panel.rackMask(), 0);
    EXPECT_FALSE (panel.isModuleOn (SoundPanel::reverb));
}

TEST_F (RackFixture, TogglingAModuleWritesThePresentSetDown)
{
    lane() = Lane();
    lane().reverb = 0.3f; // legacy: present through the send
    panel.setLane (&pattern, 0, "kit2");
    panel.toggleModule (SoundPanel::reverb);
    // The reverb's bit is written down in the same edit that switches it off. From here on the
    // module is present through the mask and no longer depends on the send.
    EXPECT_EQ (lane().modules.insertedMask, 64);
    EXPECT_FALSE (lane().modules.reverbOn);
    EXPECT_EQ (edits, 1);
}

TEST_F (RackFixture, ModulesShareTwoSlotsAndTheRestBecomeTabs)
{
    panel.insertModule (SoundPanel::chorus);
    ASSERT_NE (panel.modulePanel (SoundPanel::chorus), nullptr);
    EXPECT_EQ (panel.modulePanel (SoundPanel::chorus)->getBounds(), juce::Rectangle<int> (0, 0, 900, 300)); // alone: full width

    panel.insertModule (SoundPanel::boom);
    // Two modules fit the two slots, so there are no tabs yet and both panels keep the full height
    // of 300.
    EXPECT_FALSE (panel.isCollapsed());
    // Boom was inserted second but stands on the left: with two modules the slots follow the fixed
    // order, not the order of insertion.
    EXPECT_EQ (panel.modulePanel (SoundPanel::boom)->getBounds(), juce::Rectangle<int> (0, 0, 450, 300)); // panel order
    EXPECT_EQ (panel.modulePanel (SoundPanel::chorus)->getBounds(), juce::Rectangle<int> (450, 0, 450, 300));

    // Chorus was touched last, so the third module takes boom's slot.
    panel.touchModule (SoundPanel::chorus);
    panel.insertModule (SoundPanel::pitch);
    EXPECT_TRUE (panel.isCollapsed());
    // Pitch takes over slot 0 from boom and chorus stays where it was. A replacement keeps the
    // slot's place, so here pitch stands before chorus although it comes later in the fixed order.
    EXPECT_EQ (panel.openSlots(), (std::array<int, 2> { SoundPanel::pitch, SoundPanel::chorus }));
    EXPECT_FALSE (panel.modulePanel (SoundPanel::boom)->isVisible());
    // The tab strip takes the lowest 28 pixels, from y = 272 to 300, which is why the open panels
    // shrink to a height of 272.
    EXPECT_EQ (panel.tabRect (SoundPanel::boom), juce::Rectangle<int> (8, 272, 128, 28));
    EXPECT_EQ (panel.modulePanel (SoundPanel::pitch)->getHeight(), 272);

    // A click on the tab opens it in place of the least recently used open module (chorus).
    panel.touchModule (SoundPanel::pitch);
    // Lands at x = 8 + 64 + 20 = 92 on boom's tab. The point must not be in tabPowerRect, since a
    // press there switches the module instead of opening it.
    click (panel, panel.tabRect (SoundPanel::boom).getCentre().translated (20, 0));
    // Pitch was touched last, so chorus in slot 1 gives way and becomes a tab in its turn.
    EXPECT_EQ (panel.openSlots(), (std::array<int, 2> { SoundPanel::pitch, SoundPanel::boom }));
    EXPECT_FALSE (panel.tabRect (SoundPanel::chorus).isEmpty());

    // The tab's power button switches the module without opening it.
    click (panel, panel.tabPowerRect (SoundPanel::chorus).getCentre());
    EXPECT_FALSE (lane().modules.chorusOn);
}

TEST_F (RackFixture, TheAddMenuListsOnlyAbsentModulesInTheFixedOrder)
{
    // The masks are set by hand here, with the matching switches, so the menu is tested without
    // going through insertModule.
    lane().modules.insertedMask = 4 | 64; // boom and reverb
    lane().modules.boomOn = lane().modules.reverbOn = true;
    panel.showAddEffectMenu ({ 5, 6, 70, 20 });
    EXPECT_EQ (menuTexts(), (std::vector<juce::String> { "EQ", "Saturation", "Chorus", "Pitch", "Effects" }));
    EXPECT_EQ (menuAnchor, juce::Rectangle<int> (5, 6, 70, 20));

    // Chosen after the panel moved to another lane, the item does nothing.
    auto chorus = item ("Chorus")->action;
    panel.setLane (&pattern, 1, "kit");
    chorus();
    // The action belongs to the lane the menu was opened for and checks this when it is called,
    // not when the menu is built. Without the check, chorus would be added to lane 1.
    EXPECT_EQ (pattern.lanes[1].modules.insertedMask, 0);
    panel.setLane (&pattern, 0, "kit");
    chorus();
    // Back on lane 0 the same action works: chorus adds its 8 to 4 + 64, which gives 76, and the
    // module arrives switched on.
    EXPECT_EQ (lane().modules.insertedMask, 4 | 8 | 64);
    EXPECT_TRUE (lane().modules.chorusOn);

    // All seven bits, 1 + 2 + 4 + 8 + 16 + 32 + 64 = 127, so there is nothing left to offer.
    lane().modules.insertedMask = 127;
    // The recorder keeps the last menu, so the old items have to go first; an empty list
    // afterwards then means that showMenu was not called.
    menuItems.clear();
    panel.showAddEffectMenu ({ 5, 6, 70, 20 });
    EXPECT_TRUE (menuItems.empty());
}

TEST_F (RackFixture, TheActionsMenuRemovesItsModule)
{
    panel.insertModule (SoundPanel::saturation);
    auto* module = panel.modulePanel (SoundPanel::saturation);
    click (*module, module->actionsRect().getCentre());
    EXPECT_EQ (menuTexts(), (std::vector<juce::String> { "Remove Saturation" }));
    // actionsRect is in the module's own coordinates, but the menu is anchored in the rack's,
    // hence the shift by the module's position.
    EXPECT_EQ (menuAnchor, module->actionsRect().translated (module->getX(), module->getY()));
    menuItems.front().action();
    // Both the bit and the switch have to be cleared: a module that is still switched on counts as
    // present even when its bit is missing from the mask.
    EXPECT_EQ (lane().modules.insertedMask, 0);
    EXPECT_FALSE (lane().modules.saturationOn);
    EXPECT_FALSE (module->isVisible());
}

TEST_F (RackFixture, RoomPresetsAreNamedAndAppliedOnlyWhileTheRoomIsOn)
{
    struct Case
    {
        float size, damp, width, preDelay;
        bool sync;
        const char* name;
    };
    // A room gets a preset's name when its values match the preset. With sync on, the pre-delay in
    // milliseconds is left out of the comparison, so 250 still reads as Drum plate; without sync,
    // 18.2 instead of 18 already makes it a custom room.
    const Case cases[] = {
        { 0.62f, 0.45f, 1.0f, 18.0f, false, "Drum plate" },
        { 0.62f, 0.45f, 1.0f, 250.0f, true, "Drum plate" },
        { 0.62f, 0.45f, 1.0f, 18.2f, false, "Custom room" },
        { 0.63f, 0.45f, 1.0f, 18.0f, false, "Custom room" },
        { 0.16f, 0.72f, 0.0f, 0.0f, false, "Mono booth" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PadReverbSettings r;
        r.size = c.size;
        r.damp = c.damp;
        r.width = c.width;
        r.preDelay = c.preDelay;
        r.sync = c.sync;
        panel.setReverbSettings (r);
        EXPECT_EQ (panel.roomName(), c.name);
    }

    panel.insertModule (SoundPanel::reverb);
    auto* room = panel.modulePanel (SoundPanel::reverb);
    click (*room, room->modeChipRect().getCentre());
    ASSERT_EQ (menuItems.size(), 6u);
    // The last case of the loop above left Mono booth in the panel, so this is the ticked item;
    // reordering the cases would change it.
    EXPECT_TRUE (item ("Mono booth")->ticked);
    PadReverbSettings reported;
    panel.onReverbEdited = [&] (const PadReverbSettings& s) { reported = s; };
    // Held back to be called twice, once with the room off and once with it on, so the switch is
    // read at the moment of the choice.
    auto hall = item ("Bright hall")->action;
    lane().modules.reverbOn = false; // switched off before the choice lands
    hall();
    // With the room off the choice is dropped and the old preset stays, rather than being stored
    // for later.
    EXPECT_EQ (panel.roomName(), "Mono booth");
    lane().modules.reverbOn = true;
    hall();
    EXPECT_EQ (panel.roomName(), "Bright hall");
    // The values that reach onReverbEdited are the preset's own, so the owner of the reverb hears
    // of the whole change through this one callback.
    EXPECT_FLOAT_EQ (reported.size, 0.86f);
    EXPECT_FLOAT_EQ (reported.preDelay, 42.0f);
    // The module panel has to show the same name as the rack that holds it.
    EXPECT_EQ (room->roomName(), "Bright hall");
}

TEST_F (RackFixture, TempoIsClampedOnTheRackAndEveryModule)
{
    // The kept range runs from 20 to 999: 5 is raised to 20, 2000 is lowered to 999, and 128
    // passes unchanged. The pitch panel is read as well, to see that the modules receive the
    // limited value and not the raw one.
    for (auto [bpm, kept] : { std::pair { 5.0, 20.0 }, { 2000.0, 999.0 }, { 128.0, 128.0 } })
    {
        panel.propagateTempo (bpm);
        EXPECT_EQ (panel.tempoNow(), kept);
        EXPECT_EQ (panel.modulePanel (SoundPanel::pitch)->tempoNow(), kept);
    }
}

TEST_F (RackFixture, ASliderDragIsOneGestureMeasuredFromThePress)
{
    panel.insertModule (SoundPanel::chorus);
    auto* chorus = panel.modulePanel (SoundPanel::chorus);
    const auto r = chorus->controlRect (23); // Rate
    ASSERT_FALSE (r.isEmpty());
    // Sliders move with a sideways drag and dials with a vertical one, so this confirms that the
    // horizontal moves below suit the control.
    ASSERT_TRUE (chorus->isSlider (23));
    const float before = lane().modules.chorusRate;
    const auto start = r.getCentre().toFloat();
    chorus->mouseDown (mouseAt (*chorus, start));
    chorus->mouseDrag (mouseAt (*chorus, start.translated (40.0f, 0.0f)));
    chorus->mouseDrag (mouseAt (*chorus, start.translated (80.0f, 0.0f)));
    const float after = lane().modules.chorusRate;
    EXPECT_GT (after, before);
    // Back to the press point: back to the value at the press.
    chorus->mouseDrag (mouseAt (*chorus, start));
    // Each move is worked out from the value at the press, not added to the previous move, so
    // returning to the start leaves no remainder.
    EXPECT_FLOAT_EQ (lane().modules.chorusRate, before);
    chorus->mouseUp (mouseAt (*chorus, start));
    // Three moves make a single start and a single end. A gesture for each move would split one
    // drag into several.
    EXPECT_EQ (gestureStarts, 1);
    EXPECT_EQ (gestureEnds, 1);

    // A double-click resets it (chorus rate 0.3).
    lane().modules.chorusRate = 0.9f;
    chorus->mouseDoubleClick (mouseAt (*chorus, start));
    EXPECT_FLOAT_EQ (lane().modules.chorusRate, 0.3f);
}

TEST_F (RackFixture, TheMixDialNeedsTwoPixelsBeforeItMoves)
{
    panel.insertModule (SoundPanel::boom);
    auto* boom = panel.modulePanel (SoundPanel::boom);
    const auto at = boom->controlRect (22).getCentre().toFloat();
    ASSERT_FALSE (boom->isSlider (22));
    const float before = lane().modules.boomMix = 0.5f;
    boom->mouseDown (mouseAt (*boom, at));
    boom->mouseDrag (mouseAt (*boom, at.translated (0.0f, -1.0f)));
    // One pixel is below the threshold, so neither the value nor the gesture count moves; a press
    // with a slight tremor is no edit.
    EXPECT_FLOAT_EQ (lane().modules.boomMix, before);
    EXPECT_EQ (gestureStarts, 0);
    boom->mouseDrag (mouseAt (*boom, at.translated (0.0f, -19.0f)));
    // A full turn of the dial takes 180 pixels, so 19 pixels up give 0.5 + 19 / 180 = 0.6056. The
    // pixels spent on passing the threshold count too, because the distance is measured from the
    // press.
    EXPECT_NEAR (lane().modules.boomMix, before + 19.0f / 180.0f, 1e-5f);
    boom->mouseUp (mouseAt (*boom, at));
    EXPECT_EQ (gestureEnds, 1);
}

TEST_F (RackFixture, ASwitchedOffModuleKeepsItsControls)
{
    panel.insertModule (SoundPanel::pitch);
    auto* pitch = panel.modulePanel (SoundPanel::pitch);
    // Inserting a module switches it on, so this one click turns it off.
    click (*pitch, pitch->powerRect().getCentre());
    EXPECT_FALSE (lane().modules.pitchOn);
    // Read after the switch, so the comparison covers the drag alone.
    const float before = lane().modules.pitchShift;
    const auto at = pitch->controlRect (29).getCentre().toFloat();
    pitch->mouseDown (mouseAt (*pitch, at));
    pitch->mouseDrag (mouseAt (*pitch, at.translated (60.0f, 0.0f)));
    pitch->mouseUp (mouseAt (*pitch, at));
    // The drag is ignored while the module is off, and its setting waits unchanged for when it is
    // switched on again.
    EXPECT_FLOAT_EQ (lane().modules.pitchShift, before);
}

TEST_F (RackFixture, MoreShowsTheFourthAndFifthControls)
{
    panel.insertModule (SoundPanel::saturation);
    auto* sat = panel.modulePanel (SoundPanel::saturation);
    // An empty rectangle is how the panel reports a control that it is not showing at the moment.
    EXPECT_TRUE (sat->controlRect (4).isEmpty()); // Dust, row 4
    click (*sat, sat->moreRect().getCentre());
    EXPECT_TRUE (sat->isExpanded());
    EXPECT_FALSE (sat->controlRect (4).isEmpty());
    EXPECT_FALSE (sat->controlRect (17).isEmpty());
}

TEST_F (RackFixture, TheEqHandleDraggedToTheLeftEdgeSwitchesTheCutOff)
{
    // Gives the low cut a handle inside the plot, away from the left edge to which it is dragged.
    lane().eq.cutLo = 0.5f;
    panel.insertModule (SoundPanel::eq);
    auto* eq = panel.modulePanel (SoundPanel::eq);
    const auto plot = eqview::plotIn (eq->eqRect().toFloat());
    const auto handle = eqview::handleCentre (lane().eq, plot, eqview::lowCut);
    // Makes sure that the press will take hold of the low cut and not of another handle or the
    // bare plot.
    ASSERT_EQ (eq->hitTestControl (handle), eqview::lowCut);
    eq->mouseDown (mouseAt (*eq, handle));
    // Two pixels from the edge is close enough to switch the cut off. The height stays the same,
    // so the drag changes the frequency alone.
    eq->mouseDrag (mouseAt (*eq, juce::Point<float> (plot.getX() + 2.0f, handle.y)));
    // Exactly zero, not merely a very low cut: zero is the value that the readout shows as Off.
    EXPECT_EQ (lane().eq.cutLo, 0.0f);
    EXPECT_EQ (eq->controlReadout (eqview::lowCut), "Low cut  Off");
    eq->mouseUp (mouseAt (*eq, handle));
    EXPECT_EQ (gestureStarts, 1);
    EXPECT_EQ (gestureEnds, 1);
}

TEST_F (RackFixture, WithoutALaneTheRackShowsNothingAndIgnoresEdits)
{
    panel.setLane (nullptr, -1, {});
    // Both calls must return without touching a lane, since there is none to write to, and must
    // not report an edit.
    panel.insertModule (SoundPanel::boom);
    panel.applyRoomPreset (2);
    EXPECT_EQ (panel.rackMask(), 0);
    EXPECT_EQ (edits, 0);
}

TEST_F (RackFixture, AnAnalysisBlockWithoutAUsableRateKeepsTheLastRate)
{
    struct Case
    {
        const char* name;
        double rate, kept;
    };
    // The cases run on one panel and their order matters: the first supplies the 48000 that the
    // next three must keep, and the last shows that a usable rate still replaces it.
    const Case cases[] = {
        { "a real rate", 48000.0, 48000.0 },
        { "rate 0", 0.0, 48000.0 },
        { "rate NaN", std::nan (""), 48000.0 },
        { "negative rate", -44100.0, 48000.0 },
        { "another real rate", 96000.0, 96000.0 },
    };
    AnalysisBlock block;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        block.sampleRate = c.rate;
        panel.takeSpectrum (block);
        EXPECT_EQ (panel.analysisRateNow(), c.kept);
    }
    // The module panels draw with the rack's rate on the next tick.
    lane().eq.cutHi = 0.01f;
    panel.insertModule (SoundPanel::eq);
    // takeSpectrum stores the rate in the rack, and the tick hands it on; it is 96000 because that
    // was the last usable rate above.
    panel.tick (16);
    EXPECT_EQ (panel.modulePanel (SoundPanel::eq)->analysisRateNow(), 96000.0);
}
