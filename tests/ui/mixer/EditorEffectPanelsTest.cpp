// The effect panel and the ducking editor in the real editor: a click on a chain slot of a
// lane's strip or of the master's opens the effect panel beside it, a knob drag there is one
// "EFFECTS" undo step, and the ducking row opens the ducking editor, whose knob drag is one
// "SIDECHAIN" step; Escape closes each. An empty chain slot offers the effects its channel
// lacks; the one chosen goes in at that slot, is heard, is one "ADD EFFECT" step and opens.
#include "../editor/EditorRig.h"
#include "../editor/MenuAndField.h"
#include "../PaintedText.h"
#include "../UiTestSupport.h"
#include "LoopEnergy.h"
#include "core/LaneRack.h"
#include "core/ModuleSlots.h"
#include "mix/RackEdits.h"
#include "processor/UndoHistory.h"
#include "ui/chrome/TopBar.h"
#include "ui/shared/TitleCase.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
// The state the panel tests start from: an editor on its mixer page whose first lane and master
// each hold at least one effect, so there is a taken slot to click. Every test builds its own,
// because the edits stay in the pattern and in the undo history.
struct PanelsRig
{
    // A constructor can only use the EXPECT forms, since ASSERT returns from the function. A
    // failed step here is recorded and the test body still runs.
    PanelsRig()
    {
        rig.ed().setBounds (0, 0, 1100, 668);
        // The seed has to be fixed before the key press below rolls the loop; otherwise lanes and
        // hits would differ from run to run.
        rig.ed().patternSection().loopRoller().nextSeed = [] { return 0x5eed0202ull; };
        EXPECT_TRUE (rig.ed().keyPressed (juce::KeyPress ('g', {}, 'g')));
        // The ducking tests index lanes 0 and 1 directly, one as the source and the other as the
        // lane held down.
        EXPECT_GE (fieldsOf (rig.p()).pattern.lanes.size(), 2u);
        insertModule (fieldsOf (rig.p()).pattern.lanes[0], module::boom, true);
        if (firstSeat (fieldsOf (rig.p()).pattern.master) < 0)
            insertModule (fieldsOf (rig.p()).pattern.master, module::glue, true);
        // The inserts above write straight into the pattern, so the processor has to be told by
        // hand before the mixer page shows them.
        rig.p().patternChanged();
        // The accessor hands out a const reference, while the mouse handlers change the component,
        // hence the cast. The point comes from the layout, so the click follows the tab if it
        // moves.
        auto& top = const_cast<TopBar&> (rig.ed().chromeSection().topBarComponent());
        const auto tab = top.getLayout().mixerTab.getCentre();
        top.mouseDown (test::mouseAt (top, tab.x, tab.y));
        top.mouseUp (test::mouseAt (top, tab.x, tab.y));
        EXPECT_EQ (rig.ed().pageNow(), editor::Page::mixer);
        rig.tick();
    }
    // Gives the index of the first slot that holds an effect, or -1 when the rack is empty.
    // clickSlot casts the result to an unsigned index without looking, so its lane must hold at
    // least one effect.
    static int firstSeat (const Lane& lane)
    {
        const auto seats = moduleSlots (lane.modules);
        for (int i = 0; i < (int) seats.size(); ++i)
            if (seats[(size_t) i] != module::emptySeat)
                return i;
        return -1;
    }
    DuskerEditor& ed() { return rig.ed(); }
    // The point is in the mixer panel's own coordinates, the same as the rectangles in
    // stripLayouts. The handlers are called directly, so no hit test runs and a component lying
    // over the panel would not stop the click.
    void clickMixer (juce::Point<int> at)
    {
        auto& mixer = ed().mixerSection().mixerPanel();
        mixer.mouseDown (test::mouseAt (mixer, at.x, at.y));
        mixer.mouseUp (test::mouseAt (mixer, at.x, at.y));
    }
    // Strips are ordered as the lanes are, with the master's last. The strip index and the lane
    // have to name the same channel, because the slot is looked up in the lane and its rectangle
    // in the strip.
    void clickSlot (size_t strip, const Lane& lane)
    {
        const auto slot = ed().mixerSection().mixerPanel().stripLayouts()[strip].slots[(size_t) firstSeat (lane)];
        clickMixer (slot.getCentre().translated (8, 0));
    }
    test::EditorRig rig;
};
} // namespace

TEST (EditorEffectPanels, AChainSlotOpensTheEffectPanelForItsLaneOrTheMaster)
{
    PanelsRig r;
    auto& fx = r.ed().mixerSection().fxPanelView();
    r.clickSlot (0, fieldsOf (r.rig.p()).pattern.lanes[0]);
    ASSERT_TRUE (fx.isShown());
    EXPECT_EQ (fx.channelShown(), 0);
    EXPECT_EQ (fx.kindShown(), module::boom);

    // A knob drag is one undo step.
    const int steps = fieldsOf (r.rig.p()).undoHistory.undoCount();
    // Copied before the drag, as the expected amount is counted from where the knob stood.
    const float before = fieldsOf (r.rig.p()).pattern.lanes[0].modules.boomAmount;
    const auto at = fx.knobBounds (0).getCentre().toFloat();
    fx.mouseDown (test::mouseAt (fx, at));
    // Eight moves of 5 px, all between one press and one release. They have to end up as a single
    // undo step, not eight.
    for (int dy = 5; dy <= 40; dy += 5)
        fx.mouseDrag (test::mouseAt (fx, at.translated (0.0f, (float) -dy)));
    fx.mouseUp (test::mouseAt (fx, at.translated (0.0f, -40.0f)));
    // A travel of 140 px covers the whole range, so 40 px adds about 0.286. From 0.5 the knob
    // would reach 0.786; from 0.8 it would stop at 1.
    EXPECT_NEAR (fieldsOf (r.rig.p()).pattern.lanes[0].modules.boomAmount, std::min (1.0f, before + 40.0f / 140.0f), 1e-4f);
    EXPECT_EQ (fieldsOf (r.rig.p()).undoHistory.undoCount(), steps + 1);
    EXPECT_EQ (fieldsOf (r.rig.p()).undoHistory.newest()->label, "EFFECTS");

    EXPECT_TRUE (r.ed().keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (fx.isVisible());

    // The last strip is the master's, which the panel reports as channel -1.
    r.clickSlot (r.ed().mixerSection().mixerPanel().stripLayouts().size() - 1, fieldsOf (r.rig.p()).pattern.master);
    ASSERT_TRUE (fx.isShown());
    EXPECT_EQ (fx.channelShown(), -1);
}

TEST (EditorEffectPanels, TheDuckingRowOpensTheDuckMenuOrTheDuckingEditor)
{
    PanelsRig r;
    auto& lanes = fieldsOf (r.rig.p()).pattern.lanes;
    // With no source the row opens the menu. Once a source is set, the same click further down
    // opens the ducking editor instead.
    lanes[1].duckSrc = -1;
    lanes[1].duckAmt = 0.0f;
    r.rig.p().patternChanged();
    // The strips are laid out from the pattern, so they are refreshed after each direct change and
    // before a rectangle is read from them.
    r.ed().mixerSection().refreshMixer();
    const auto row = r.ed().mixerSection().mixerPanel().stripLayouts()[1].duckRow;
    ASSERT_FALSE (row.isEmpty());
    r.clickMixer (row.getCentre().translated (20, 0));
    ASSERT_TRUE (test::rowTexts (r.ed()).contains ("Under " + titleCase (lanes[0].name)));
    ASSERT_TRUE (test::chooseRow (r.ed(), "Under " + titleCase (lanes[0].name)));
    EXPECT_EQ (lanes[1].duckSrc, 0);
    EXPECT_TRUE (lanes[1].duckOn);
    // The depth was set to 0 above, so the 0.55 comes from the menu choice itself.
    EXPECT_FLOAT_EQ (lanes[1].duckAmt, 0.55f);
    EXPECT_EQ (fieldsOf (r.rig.p()).undoHistory.newest()->label, "DUCK");
    EXPECT_EQ (r.ed().chromeSection().caption().getText(), lanes[1].name.toUpperCase() + " DUCKS UNDER " + lanes[0].name.toUpperCase());

    r.ed().mixerSection().refreshMixer();
    r.clickMixer (r.ed().mixerSection().mixerPanel().stripLayouts()[1].duckRow.getCentre().translated (20, 0));
    auto& pull = r.ed().mixerSection().pullEditorView();
    ASSERT_TRUE (pull.isVisible());
    EXPECT_EQ (pull.laneShown(), 1);
    // Counted after the menu's own "DUCK" step, so that the difference below is the drag alone.
    const int steps = fieldsOf (r.rig.p()).undoHistory.undoCount();
    const auto at = pull.knobCell (0).getCentre().toFloat();
    pull.mouseDown (test::mouseAt (pull, at));
    for (int dy = 5; dy <= 30; dy += 5)
        pull.mouseDrag (test::mouseAt (pull, at.translated (0.0f, (float) -dy)));
    pull.mouseUp (test::mouseAt (pull, at.translated (0.0f, -30.0f)));
    // This knob covers its range in 150 px, unlike the effect panel's 140: 30 px adds 0.2, which
    // takes 0.55 to 0.75.
    EXPECT_NEAR (lanes[1].duckAmt, 0.55f + 30.0f / 150.0f, 1e-4f);
    EXPECT_EQ (fieldsOf (r.rig.p()).undoHistory.undoCount(), steps + 1);
    EXPECT_EQ (fieldsOf (r.rig.p()).undoHistory.newest()->label, "SIDECHAIN");

    // The tick feeds it levels; Escape closes it.
    r.rig.tick();
    EXPECT_TRUE (r.ed().keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (pull.isVisible());
}

// A lane whose source is gone (here it is its own) offers "Nothing" in the duck menu: one "DUCK"
// step that leaves the switch on without a source.
TEST (EditorEffectPanels, NothingInTheDuckMenuTakesTheSourceAwayInOneDuckStep)
{
    PanelsRig r;
    auto& lanes = fieldsOf (r.rig.p()).pattern.lanes;
    // Lane 1 names itself as its source. That index is in range but cannot be ducked under, so the
    // row offers the menu just as it does for -1.
    lanes[1].duckSrc = 1;
    lanes[1].duckOn = false;
    r.rig.p().patternChanged();
    r.ed().mixerSection().refreshMixer();
    r.clickMixer (r.ed().mixerSection().mixerPanel().stripLayouts()[1].duckRow.getCentre().translated (20, 0));
    // The revision is read after the menu is open, so opening it is not counted and only the
    // choice may move it on by one.
    const auto revision = fieldsOf (r.rig.p()).undoHistory.revision;
    ASSERT_TRUE (test::chooseRow (r.ed(), "Nothing"));
    EXPECT_EQ (lanes[1].duckSrc, -1);
    EXPECT_TRUE (lanes[1].duckOn);
    EXPECT_EQ (fieldsOf (r.rig.p()).undoHistory.revision, revision + 1);
    EXPECT_EQ (fieldsOf (r.rig.p()).undoHistory.newest()->label, "DUCK");
}

// A choice in the duck menu is the panel's own duck edit (its hint tells the depth), heard as
// the engine holding the lane down under its source's hits, and one "DUCK" step that undo
// takes back whole.
TEST (EditorEffectPanels, ADuckMenuChoiceIsThePanelsDuckEditHeardAsOneStep)
{
    PanelsRig r;
    auto& p = r.rig.p();
    auto& lanes = fieldsOf (p).pattern.lanes;
    // The first two lanes alone (a muted source ducks nothing), neither ducking.
    for (size_t i = 0; i < lanes.size(); ++i)
    {
        lanes[i].duckSrc = -1;
        lanes[i].duckOn = false;
        lanes[i].muted = i > 1;
    }
    lanes[1].duckAmt = 0.0f;
    p.patternChanged();
    r.ed().mixerSection().refreshMixer();
    // The deepest the engine held the second lane down over a loop's length of blocks.
    const int blocks = test::loopSamples (p) / 480 + 1;
    // Plays one loop from its top and keeps the largest depth metered. The block count divides the
    // loop by 480 samples and adds one, so that a remainder is played too: 96100 samples give 200
    // + 1 blocks.
    auto deepestDuck = [&]
    {
        test::restartFromTheTop (r.rig);
        float deepest = 0.0f;
        for (int i = 0; i < blocks; ++i)
        {
            r.rig.block();
            // Read after each block, because the depth rises and falls with the source's hits; a
            // single reading at the end could land between two of them.
            deepest = std::max (deepest, fieldsOf (p).meters.duckDepths[1].load());
        }
        return deepest;
    };
    // The baseline: nothing holds the lane down before the choice, so any depth measured later
    // comes from it.
    ASSERT_EQ (deepestDuck(), 0.0f);

    auto& mixer = r.ed().mixerSection().mixerPanel();
    juce::StringArray hints;
    // The capture copies the present handler before the assignment replaces it, so each hint is
    // recorded and still reaches the editor.
    mixer.onHint = [&hints, previous = mixer.onHint] (const juce::String& text)
    {
        hints.add (text);
        previous (text);
    };
    const int steps = fieldsOf (p).undoHistory.undoCount();
    r.clickMixer (mixer.stripLayouts()[1].duckRow.getCentre().translated (20, 0));
    ASSERT_TRUE (test::chooseRow (r.ed(), "Under " + titleCase (lanes[0].name)));
    EXPECT_EQ (lanes[1].duckSrc, 0);
    EXPECT_TRUE (lanes[1].duckOn);
    EXPECT_FLOAT_EQ (lanes[1].duckAmt, 0.55f);
    // The escaped bytes are a long dash in UTF-8, and the depth of 0.55 is told as 55%.
    EXPECT_TRUE (hints.contains (mixer.channelName (1) + " DUCKS UNDER " + mixer.channelName (0)
                                 + juce::String::fromUTF8 (" \xe2\x80\x94 55%")))
        << hints.joinIntoString (" | ");
    EXPECT_EQ (fieldsOf (p).undoHistory.undoCount(), steps + 1);
    EXPECT_EQ (fieldsOf (p).undoHistory.newest()->label, "DUCK");
    EXPECT_EQ (r.ed().chromeSection().caption().getText(), lanes[1].name.toUpperCase() + " DUCKS UNDER " + lanes[0].name.toUpperCase());

    // Each of the source's hits holds it down by up to the depth.
    EXPECT_NEAR (deepestDuck(), 0.55f, 0.1f);

    // One undo has to restore source, switch and step count together. The name lanes refers to the
    // vector, not to a single lane, so the reads below index it afresh.
    p.undo();
    EXPECT_EQ (lanes[1].duckSrc, -1);
    EXPECT_FALSE (lanes[1].duckOn);
    EXPECT_EQ (fieldsOf (p).undoHistory.undoCount(), steps);
    // Measured again through the audio, since a restored pattern alone would not show that the
    // engine had let go of the lane.
    EXPECT_EQ (deepestDuck(), 0.0f);
}

TEST (EditorEffectPanels, AnEmptySlotAddsTheChosenEffectThereAsOneStep)
{
    struct Case
    {
        const char* name;
        int channel; // -1 the master
        int kind;
        int slot;
        const char* hostOn; // the master's plug-in switch the effect turns on, if any
    };
    const Case cases[] {
        { "the kick's boom in its third slot", 0, module::boom, 2, nullptr },
        { "the master's glue in its fifth slot", -1, module::glue, 4, "glueOn" },
        { "the kick's FX in its third slot", 0, module::effect, 2, nullptr },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PanelsRig r;
        auto& p = r.rig.p();
        // Looks the channel up on each call, so no reference to a single lane is kept across the
        // edits that follow.
        auto lane = [&]() -> Lane& { return c.channel < 0 ? fieldsOf (p).pattern.master : fieldsOf (p).pattern.lanes[(size_t) c.channel]; };
        // Clears what the rig inserted. The clicked slot is then empty and the channel lacks every
        // effect, so the menu has to list them all.
        lane().modules = emptyRack();
        p.patternChanged();
        // Switched off first, so that finding it on afterwards proves the menu choice did it.
        if (c.hostOn != nullptr)
            r.ed().mixerSection().masterOps().setMasterParameter (c.hostOn, 0.0f);
        r.rig.tick();
        const int loop = test::loopSamples (p);
        // The energy has to be above zero, as it is the divisor of the ratio at the end.
        const double before = test::loopEnergy (r.rig, loop);
        ASSERT_GT (before, 0.0);
        const int steps = fieldsOf (p).undoHistory.undoCount();

        const auto& strips = r.ed().mixerSection().mixerPanel().stripLayouts();
        const size_t strip = c.channel < 0 ? strips.size() - 1 : (size_t) c.channel;
        r.clickMixer (strips[strip].slots[(size_t) c.slot].getCentre());
        const auto rows = test::rowTexts (r.ed());
        // The effect kinds are numbered from 0 up to module::sound, so that constant is also their
        // count.
        EXPECT_EQ (rows.size(), module::sound) << "every effect but the sound itself is offered";
        EXPECT_EQ (rows[0], "EQ");
        // Each row reads as the chain slot it fills will.
        EXPECT_TRUE (rows.contains ("FX"));
        EXPECT_FALSE (rows.contains ("EFFECTS"));
        ASSERT_TRUE (test::chooseRow (r.ed(), effectSpec (c.kind).shortName));

        // The effect sits in the clicked slot, not in the first free one: boom lands at index 2
        // although 0 and 1 are empty.
        EXPECT_EQ (moduleSlots (lane().modules)[(size_t) c.slot], c.kind);
        EXPECT_TRUE (moduleOnFlag (lane().modules, c.kind));
        if (c.hostOn != nullptr)
        {
            EXPECT_GT (fieldsOf (p).parameters.getRawParameterValue (c.hostOn)->load(), 0.5f);
        }
        EXPECT_EQ (fieldsOf (p).undoHistory.undoCount(), steps + 1);
        EXPECT_EQ (fieldsOf (p).undoHistory.newest()->label, "ADD EFFECT");
        auto& fx = r.ed().mixerSection().fxPanelView();
        EXPECT_TRUE (fx.isShown());
        EXPECT_EQ (fx.kindShown(), c.kind);
        EXPECT_EQ (fx.channelShown(), c.channel);
        r.rig.tick();
        EXPECT_FALSE (r.ed().mixerSection().isMixerSoundOpen()) << "the panel alone edits the new effect";
        EXPECT_TRUE (fx.isShown());
        // The panel is titled as the slot and the row that made it.
        const auto painted = test::paintedGlyphs (fx);
        EXPECT_TRUE (test::paintsText (painted, effectSpec (c.kind).shortName));
        if (c.kind == module::effect)
            EXPECT_FALSE (test::paintsText (painted, "EFFECTS"));

        // The absolute value lets the effect make the loop louder or quieter. A change of 0.1 dB
        // is about 2.3% of the energy.
        const double after = test::loopEnergy (r.rig, loop);
        EXPECT_GT (std::abs (10.0 * std::log10 (after / before)), 0.1) << "the added effect is heard";
    }
}

TEST (EditorEffectPanels, AFullRackOffersNothingMore)
{
    PanelsRig r;
    auto& lane = fieldsOf (r.rig.p()).pattern.lanes[1];
    // Inserts every kind below the sound itself, which leaves the menu nothing to offer.
    for (int kind = 0; kind < module::sound; ++kind)
        insertModule (lane, kind, true);
    r.rig.p().patternChanged();
    r.rig.tick();
    // Seats and mask are copies, so the checks at the end compare with the rack as it was before
    // the row was tried.
    const auto seats = moduleSlots (lane.modules);
    const auto before = lane.modules.insertedMask;
    // With all seven seats taken, an empty slot is only reachable on another lane; ask directly.
    r.ed().mixerSection().showMixerEffectMenu (1, 0, r.ed().mixerSection().mixerPanel().stripLayouts()[1].slots[0]);
    EXPECT_EQ (test::rowTexts (r.ed()), juce::StringArray ("Everything is already in"));
    EXPECT_FALSE (test::chooseRow (r.ed(), "Everything is already in")) << "the row does nothing";
    EXPECT_EQ (lane.modules.insertedMask, before);
    EXPECT_EQ (moduleSlots (lane.modules), seats);
}

TEST (EditorEffectPanels, TheChainPanelShowsTheMetersTheAudioLeft)
{
    struct Case
    {
        const char* name;
        int kind;
        const char* on;
        const char* mix;
    };
    const Case cases[] {
        { "glue", module::glue, "glueOn", "glueMix" },
        { "limit", module::limit, "limiterOn", "limiterMix" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PanelsRig r;
        auto& p = r.rig.p();
        auto& master = fieldsOf (p).pattern.master;
        // The rack is emptied so that the tested effect is the only one. clickSlot opens the first
        // taken slot, which could otherwise be the glue the rig put in.
        master.modules = emptyRack();
        insertModule (master, c.kind, true);
        master.modules.glueThreshold = 0.0f; // -40 dB: the loop is squeezed hard
        master.modules.limitDrive = 1.0f;    // +18 dB into the ceiling
        p.patternChanged();
        // On the master, the switch and the mix are plug-in parameters, so they are set through
        // the master's operations and not in its modules.
        r.ed().mixerSection().masterOps().setMasterParameter (c.on, 1.0f);
        r.ed().mixerSection().masterOps().setMasterParameter (c.mix, 1.0f);
        r.rig.tick();
        r.clickSlot (r.ed().mixerSection().mixerPanel().stripLayouts().size() - 1, master);
        auto& fx = r.ed().mixerSection().fxPanelView();
        ASSERT_TRUE (fx.isShown());
        ASSERT_EQ (fx.kindShown(), c.kind);

        p.setPlaying (true);
        float deepest = 0.0f, deepestHeld = 0.0f;
        // A block leaves the engine's meter and the tick after it carries that reading to the
        // panel. In this order the two can be compared for exact equality.
        for (int i = 0; i < 120; ++i)
        {
            r.rig.block();
            r.rig.tick();
            const auto& now = fx.chainMeters().latest();
            const MasterFx& chain = fieldsOf (p).masterFx;
            const float reduction = c.kind == module::glue ? chain.glue.meter.load() : chain.limit.meter.load();
            EXPECT_EQ (now.reduction, reduction);
            // Reductions are negative, so the smallest value is the deepest.
            deepest = std::min (deepest, now.reduction);
            deepestHeld = std::min (deepestHeld, fx.chainMeters().heldReduction());
        }
        EXPECT_LT (deepest, -1.0f) << "the loop is squeezed";
        EXPECT_LE (deepestHeld, deepest) << "the held reduction takes the deepest at once";
        // The history's last index is its newest reading.
        EXPECT_GT (fx.chainMeters().levelAt (ChainMeters::length - 1), 0.0f);
        if (c.kind == module::limit)
        {
            EXPECT_GT (fx.chainMeters().latest().loudness, -70.0f);
            EXPECT_GT (fx.chainMeters().latest().before, -70.0f);
        }
    }
}

TEST (EditorEffectPanels, TheSoundPanelUnderTheMixerLeavesTheStripsTheirClicks)
{
    PanelsRig r;
    auto& ed = r.ed();
    ed.mixerSection().setMixerSoundOpen (true);
    // Without this the bounds below could be read while the page is still sliding.
    const_cast<PageTransition&> (ed.transition()).finish(); // the page switch's slide has run out
    r.rig.tick();
    ASSERT_TRUE (ed.mixerSection().isMixerSoundOpen());
    // The strips keep the height they need (480 px) and scroll in the room above the drawer.
    EXPECT_EQ (ed.mixerSection().mixerPanel().getHeight(), 480);
    // With a height of 480 and its bottom at 398, the panel's top lies at -82, scrolled out of
    // view. Below it the strip fills 398 to 432 and the rack 432 to 608.
    EXPECT_EQ (ed.getLocalArea (&ed.mixerSection().mixerPanel(), ed.mixerSection().mixerPanel().getLocalBounds()).getBottom(), 398);
    EXPECT_EQ (ed.mixerSection().channelStripComponent().getBounds(), juce::Rectangle<int> (0, 398, 1100, 34));
    EXPECT_EQ (ed.mixerSection().soundRackPanel().getBounds(), juce::Rectangle<int> (0, 432, 1100, 176));
    struct Case
    {
        const char* name;
        juce::Point<int> at;
        juce::Component* expected;
    };
    // This rectangle is in the panel's coordinates, so the case converts its point to the
    // editor's. It takes a point 20 px above the fader's bottom, as the panel's upper part is
    // scrolled away.
    const auto fader = ed.mixerSection().mixerPanel().stripLayouts()[0].fader;
    const Case cases[] {
        { "the channel strip", { 300, 410 }, &ed.mixerSection().channelStripComponent() },
        { "the rack", { 300, 500 }, &ed.mixerSection().soundRackPanel() },
        { "a fader above the drawer", ed.getLocalPoint (&ed.mixerSection().mixerPanel(), fader.getCentre().withY (fader.getBottom() - 20)),
          &ed.mixerSection().mixerPanel() },
    };
    ed.setVisible (true); // the window shows it; hit tests only reach a visible editor
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The hit is the innermost component. The loop climbs its parents until it meets the
        // expected one or a direct child of the editor, which is then named in the failure.
        auto* hit = ed.getComponentAt (c.at);
        while (hit != nullptr && hit != c.expected && hit->getParentComponent() != &ed)
            hit = hit->getParentComponent();
        EXPECT_EQ (hit, c.expected) << (hit != nullptr ? typeid (*hit).name() : "none");
    }
}
