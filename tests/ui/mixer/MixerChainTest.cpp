// A strip's effect chain without a window: the hover texts of its slots, the switch and remove
// keys with their captions, an amount drag across a module, a reorder drag (a swap that
// switches the module on), the quick amounts and labels, the ducking source, and the slots
// as drawn ("ADD" on a hovered empty slot, the dragged module floating at the mouse).
#include "../UiTestSupport.h"
#include "MixerLanes.h"
#include "core/LaneRack.h"
#include "core/ModuleSlots.h"
#include "mix/MixCharacters.h"
#include "mix/RackEdits.h"
#include "ui/mixer/MixerPanel.h"
#include <gtest/gtest.h>

using namespace dusker;

namespace
{
// The texts are written with escaped UTF-8 bytes for the dot and the dash. juce::String's plain
// char constructor expects ASCII, so such literals have to go through fromUTF8.
juce::String utf8 (const char* s)
{
    return juce::String::fromUTF8 (s);
}

// The panel works straight on the pattern held here, through the pointer given to setPattern, and
// its callbacks only write down what they were told. The pattern is declared before the panel, so
// it is destroyed after it and the pointer stays good for the panel's whole life.
struct ChainRig
{
    ChainRig() : pattern (test::kickSnareLanes (3))
    {
        // Lane 0's chain: SAT, EQ, BOOM, SOUND; the master's: ROOM, LIMIT.
        auto& lane = pattern.lanes[0];
        // Starting from an empty rack makes the seats follow the order of insertion: saturation
        // takes seat 0, EQ 1, boom 2 and sound 3. The tests address modules by these seats and use
        // seats 4 and 5 as empty ones.
        lane.modules = emptyRack();
        for (int id : { module::saturation, module::eq, module::boom, module::sound })
            insertModule (lane, id, true);
        pattern.master.modules = emptyRack();
        for (int id : { module::reverb, module::limit })
            insertModule (pattern.master, id, true);
        // The pointer positions in the tests are derived from the strip layouts, so the panel
        // needs a size before any slot is asked for.
        panel.setBounds (0, 0, 1100, 480);
        panel.setPattern (&pattern);
        panel.onChanged = [this] { ++edits; };
        // The value is kept with two decimals, so a switch reads "limiterOn=0.00" and a mix
        // "reverbMix=0.28".
        panel.onMasterParameter = [this] (const juce::String& id, float v) { parameters.add (id + "=" + juce::String (v, 2)); };
        panel.onHint = [this] (const juce::String& t) { hint = t; };
        // One character per call shows number and order at once: a single complete gesture leaves
        // "()", while a missing end or a second start would leave another string.
        panel.onGesture = [this] (bool on, const juce::String&) { gestures += on ? "(" : ")"; };
        panel.onOpenEffect = [this] (int module, int, juce::Rectangle<int>) { opened = module; };
        // Module and channel share one number, with the channel in the last two digits. It starts
        // at -1, so -1 afterwards means nothing was removed.
        panel.onEffectRemoved = [this] (int module, int channel) { removed = module * 100 + channel; };
    }
    juce::Rectangle<int> slot (int strip, int i) const { return panel.stripLayouts()[(size_t) strip].slots[(size_t) i]; }
    static juce::Point<int> body (juce::Rectangle<int> s) { return { s.getCentreX(), s.getCentreY() }; }
    // The switch is hit 8 pixels in from the slot's left edge and the remove key 9 pixels in from
    // its right edge. The hover texts in the first test confirm that these points land on those
    // keys.
    static juce::Point<int> switchAt (juce::Rectangle<int> s) { return { s.getX() + 8, s.getCentreY() }; }
    static juce::Point<int> removeAt (juce::Rectangle<int> s) { return { s.getRight() - 9, s.getCentreY() }; }
    void move (juce::Point<int> p) { panel.mouseMove (test::mouseAt (panel, p.x, p.y)); }
    // A real pointer: it moves there, presses, goes through the points and lets go at the last.
    void gesture (juce::Point<int> from, std::initializer_list<juce::Point<int>> through = {}, juce::ModifierKeys mods = {})
    {
        move (from);
        // The left button is held for the press and the drags only; the release carries just the
        // extra keys, such as Shift.
        const auto held = mods.withFlags (juce::ModifierKeys::leftButtonModifier);
        panel.mouseDown (test::mouseAt (panel, from.x, from.y, held));
        // With no points to go through, the release falls on the press point, which makes the
        // gesture a plain click.
        auto last = from;
        for (auto p : through)
        {
            panel.mouseDrag (test::mouseAt (panel, p.x, p.y, held));
            last = p;
        }
        panel.mouseUp (test::mouseAt (panel, last.x, last.y, mods));
    }
    int seat (int channel, int i) const
    {
        // A negative channel means the master, the same convention that quickAmountText follows.
        const auto& l = channel < 0 ? pattern.master : pattern.lanes[(size_t) channel];
        return moduleSlots (l.modules)[(size_t) i];
    }
    PatternModel pattern;
    MixerPanel panel;
    int edits = 0, opened = -1, removed = -1;
    juce::StringArray parameters;
    juce::String hint, gestures;
};
} // namespace

TEST (MixerChain, SlotsSayWhatAPressOrDragDoes)
{
    ChainRig r;
    // The cases below name their slots by module, so a different seating stops the test here and
    // does not show up as a row of wrong texts.
    ASSERT_EQ (r.seat (0, 0), module::saturation);
    ASSERT_EQ (r.seat (0, 1), module::eq);
    // The master strip comes after the lanes' strips, so it is the last layout.
    const int master = (int) r.panel.stripLayouts().size() - 1;
    struct Case
    {
        const char* name;
        juce::Point<int> at;
        juce::String text;
    };
    const Case cases[] = {
        { "SAT body", ChainRig::body (r.slot (0, 0)), utf8 ("OPEN \xc2\xb7 DRAG ACROSS FOR DRIVE") },
        { "SAT switch", ChainRig::switchAt (r.slot (0, 0)), "TOGGLE EFFECT" },
        { "SAT remove", ChainRig::removeAt (r.slot (0, 0)), "REMOVE EFFECT" },
        { "EQ has no quick amount", ChainRig::body (r.slot (0, 1)), "EDIT / DRAG TO REORDER" },
        { "BOOM body", ChainRig::body (r.slot (0, 2)), utf8 ("OPEN \xc2\xb7 DRAG ACROSS FOR AMOUNT") },
        { "the preset's moves", ChainRig::body (r.slot (0, 3)), "WHAT THE PRESET DOES HERE" },
        { "an empty slot", ChainRig::body (r.slot (0, 4)), "ADD AN EFFECT" },
        { "ROOM on the master reads its master label", ChainRig::body (r.slot (master, 0)), utf8 ("OPEN \xc2\xb7 DRAG ACROSS FOR MIX") },
        { "LIMIT on the master", ChainRig::body (r.slot (master, 1)), utf8 ("OPEN \xc2\xb7 DRAG ACROSS FOR PUSH") },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        r.move (c.at);
        EXPECT_EQ (r.hint, c.text);
    }
    // The keys above the chain show the pointing hand, the controls the dragging hand.
    const auto& s = r.panel.stripLayouts()[0];
    r.move (s.fxKey.getCentre());
    EXPECT_EQ (r.panel.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
    r.move (s.clearKey.getCentre());
    EXPECT_EQ (r.panel.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
    r.move (s.fader.getCentre());
    EXPECT_EQ (r.panel.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::DraggingHandCursor));
    // Coming from the fader, this also shows that the dragging hand is put back to the normal
    // cursor and does not stick.
    r.move (ChainRig::body (r.slot (0, 0)));
    EXPECT_EQ (r.panel.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::NormalCursor));
}

TEST (MixerChain, SwitchRemoveAndOpenWithTheirCaptions)
{
    ChainRig r;
    r.gesture (ChainRig::switchAt (r.slot (0, 0)));
    EXPECT_FALSE (r.pattern.lanes[0].modules.saturationOn);
    EXPECT_EQ (r.hint, utf8 ("SATURATION \xe2\x80\x94 SWITCHED OUT"));
    r.gesture (ChainRig::switchAt (r.slot (0, 0)));
    EXPECT_TRUE (r.pattern.lanes[0].modules.saturationOn);
    EXPECT_EQ (r.hint, utf8 ("SATURATION \xe2\x80\x94 IN"));
    // Each click on the switch reports one change, and neither click also counts as a press on the
    // body that would open the effect.
    EXPECT_EQ (r.edits, 2);
    EXPECT_EQ (r.opened, -1);

    // A master-section kind on the master switches through its plug-in parameter.
    const int master = (int) r.panel.stripLayouts().size() - 1;
    // Seat 1 of the master is LIMIT. This click arrives as a parameter and not as a pattern edit,
    // which the edit count at the end of the test relies on.
    r.gesture (ChainRig::switchAt (r.slot (master, 1)));
    EXPECT_EQ (r.parameters.joinIntoString (","), "limiterOn=0.00");
    EXPECT_EQ (r.hint, utf8 ("LIMIT \xe2\x80\x94 SWITCHED OUT"));

    r.gesture (ChainRig::body (r.slot (0, 2)));
    EXPECT_EQ (r.opened, module::boom);

    r.gesture (ChainRig::removeAt (r.slot (0, 0)));
    EXPECT_EQ (r.removed, module::saturation * 100 + 0);
    EXPECT_EQ (r.hint, utf8 ("SATURATION \xe2\x80\x94 OUT OF KICK"));
    EXPECT_EQ (r.pattern.lanes[0].modules.insertedMask & (1 << module::saturation), 0);
    EXPECT_EQ (r.seat (0, 0), module::emptySeat) << "its seat is left empty";
    EXPECT_EQ (r.seat (0, 1), module::eq) << "the others keep their seats";
    // Two switch clicks and one removal make three. The master's switch and the opening of BOOM
    // added nothing.
    EXPECT_EQ (r.edits, 3);
}

TEST (MixerChain, ADragAcrossAModuleIsOneAmountGesture)
{
    struct Case
    {
        const char* name;
        bool fromSwitch, shift;
        // The expected change for a drag of 28 pixels: 28 / 140 = 0.2, so 140 pixels cover the
        // whole range, and Shift gives a fifth of that, 0.04.
        float change;
    };
    for (const auto& c : { Case { "from the body", false, false, 0.2f }, Case { "with Shift, fine", false, true, 0.04f },
                           Case { "from the switch, which then stays on", true, false, 0.2f } })
    {
        SCOPED_TRACE (c.name);
        ChainRig r;
        r.pattern.lanes[0].saturate = 0.3f;
        const auto s = r.slot (0, 0);
        const auto from = c.fromSwitch ? ChainRig::switchAt (s) : ChainRig::body (s);
        // The amount counts from the press point: after the first step of 10 pixels the second
        // ends at 28, and all 28 count. The one or two pixels downwards do not turn it into a
        // reorder.
        r.gesture (from, { from + juce::Point<int> (10, 1), from + juce::Point<int> (28, 2) },
                   c.shift ? juce::ModifierKeys::shiftModifier : 0);
        EXPECT_NEAR (r.pattern.lanes[0].saturate, 0.3f + c.change, 1.0e-5f);
        EXPECT_NEAR (r.panel.quickAmount (0, module::saturation), 0.3f + c.change, 1.0e-5f);
        EXPECT_EQ (r.hint, "SAT DRIVE " + r.panel.quickAmountText (0, module::saturation));
        // Both drag steps belong to one gesture, begun once and ended once.
        EXPECT_EQ (r.gestures, "()");
        // In the third case the press is on the switch, and the release after a drag must not
        // toggle it.
        EXPECT_TRUE (r.pattern.lanes[0].modules.saturationOn);
        EXPECT_EQ (r.opened, -1);
    }
    // The master's ROOM drags the plug-in's reverb mix.
    ChainRig r;
    const auto room = ChainRig::body (r.slot ((int) r.panel.stripLayouts().size() - 1, 0));
    // By the same scale 14 pixels are 0.1, so the 0.28 reported is a start of 0.18 plus the drag.
    r.gesture (room, { room + juce::Point<int> (14, 0) });
    EXPECT_EQ (r.parameters.joinIntoString (","), "reverbMix=0.28");
    EXPECT_EQ (r.hint, "ROOM MIX 28%");
}

TEST (MixerChain, AReorderDragSwapsTwoModulesAndSwitchesTheMovedOneOn)
{
    ChainRig r;
    // BOOM starts switched off so that the move can be seen to switch it on.
    r.pattern.lanes[0].modules.boomOn = false;
    const auto boom = ChainRig::body (r.slot (0, 2));
    const auto first = ChainRig::body (r.slot (0, 0));
    r.panel.onChanged = [&]
    {
        ++r.edits;
    };
    // The pointer is driven by hand here because the target has to be read between the drag steps,
    // while the button is still down.
    r.move (boom);
    r.panel.mouseDown (test::mouseAt (r.panel, boom.x, boom.y));
    r.panel.mouseDrag (test::mouseAt (r.panel, boom.x, boom.y - 20));
    EXPECT_EQ (r.panel.chainDragTarget(), 1);
    r.panel.mouseDrag (test::mouseAt (r.panel, boom.x + 3, first.y + 2));
    EXPECT_EQ (r.panel.chainDragTarget(), 0);
    r.panel.mouseUp (test::mouseAt (r.panel, boom.x + 3, first.y + 2));
    EXPECT_EQ (r.seat (0, 0), module::boom);
    // Saturation goes to the seat BOOM came from and EQ stays in seat 1. If the modules shifted
    // along instead, saturation would be in seat 1 and EQ in seat 2.
    EXPECT_EQ (r.seat (0, 2), module::saturation);
    EXPECT_EQ (r.seat (0, 1), module::eq);
    EXPECT_TRUE (r.pattern.lanes[0].modules.boomOn);
    EXPECT_EQ (r.hint, utf8 ("BOOM \xe2\x80\x94 MOVED TO 1 IN THE CHAIN"));
    EXPECT_EQ (r.edits, 1);
    EXPECT_EQ (r.opened, -1);

    // A drag from the remove key reorders and never removes; one back to its own slot is nothing.
    const auto remove = ChainRig::removeAt (r.slot (0, 1));
    // The chain is now BOOM, EQ, SAT, SOUND. The first step goes mainly sideways, but EQ has no
    // quick amount, so the drag still ends as a reorder and swaps EQ with SOUND in seat 3.
    r.gesture (remove, { remove + juce::Point<int> (-20, 4), { remove.x - 20, ChainRig::body (r.slot (0, 3)).y } });
    EXPECT_EQ (r.seat (0, 3), module::eq);
    EXPECT_EQ (r.seat (0, 1), module::sound);
    EXPECT_NE (r.pattern.lanes[0].modules.insertedMask & (1 << module::eq), 0);
    EXPECT_EQ (r.removed, -1);
    const auto back = ChainRig::body (r.slot (0, 0));
    r.gesture (back, { back + juce::Point<int> (0, 12), back + juce::Point<int> (0, 2) });
    EXPECT_EQ (r.seat (0, 0), module::boom);
    // Only the two swaps count; the drag that ended in its own slot reported no change.
    EXPECT_EQ (r.edits, 2);
}

TEST (MixerChain, QuickAmountsLabelsAndTheDuckSource)
{
    ChainRig r;
    r.pattern.master.modules.limitDrive = 1.0f;
    const int m = -1;
    EXPECT_EQ (r.panel.quickAmountText (m, module::limit), "+18.0");
    EXPECT_EQ (r.panel.quickAmountText (0, module::eq), "");
    // The amounts dragged in these tests lie between 0 and 1, so -1 cannot be mistaken for one of
    // them.
    EXPECT_FLOAT_EQ (r.panel.quickAmount (0, module::tone), -1.0f);
    r.pattern.lanes[0].modules.chorusMix = 0.4f;
    // Chorus was never inserted in this lane, yet the text follows the stored value.
    EXPECT_EQ (r.panel.quickAmountText (0, module::chorus), "40%");

    struct Case
    {
        const char* name;
        juce::String laneId, patternId, patternName;
        juce::String label;
    };
    // An empty expected label stands for the label of the first mix character, filled in below.
    // The only preset name given is the pattern's, so a lane with another "user:" id can read no
    // more than "MY PRESET", while a lane without an id takes the pattern's id and name.
    const Case cases[] = {
        { "no preset", "", "", "", "PRESET" },
        { "an own preset that is not the loop's", "user:abc", "user:xyz", "Late", "MY PRESET" },
        { "the loop's own preset", "", "user:xyz", "Late night", "LATE NIGHT" },
        { "a character by id", "", "clean", "", "" },
        { "an id naming no character reads the first", "nonsense", "", "", "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // All three fields are set for each case, since the rig is shared and a leftover id would
        // change the next label.
        r.pattern.lanes[0].assist.id = c.laneId;
        r.pattern.master.assist.id = c.patternId;
        r.pattern.master.assist.name = c.patternName;
        EXPECT_EQ (r.panel.channelPresetId (0), c.laneId.isNotEmpty() ? c.laneId : c.patternId);
        const auto expected = c.label.isNotEmpty() ? c.label : mixCharacterLabel ((MixCharacter) 0);
        EXPECT_EQ (r.panel.moduleLabel (0, module::sound), expected);
    }
    EXPECT_EQ (r.panel.moduleLabel (0, module::saturation), "SAT");

    auto& lane = r.pattern.lanes[2];
    // The amount starts at zero and the switch off, so the values checked after the accepted
    // source can only come from setDuckSource.
    lane.duckAmt = 0.0f;
    lane.duckOn = false;
    // Lane 2 cannot duck under itself, and 7 lies beyond the pattern's lanes. Both calls must
    // leave without reporting an edit.
    r.panel.setDuckSource (2, 2);
    r.panel.setDuckSource (2, 7);
    EXPECT_EQ (r.edits, 0) << "itself or no lane is no source";
    r.panel.setDuckSource (2, 0);
    EXPECT_EQ (lane.duckSrc, 0);
    // Choosing a source with the amount at zero also raises the amount to 0.55, which the caption
    // shows as 55%.
    EXPECT_FLOAT_EQ (lane.duckAmt, 0.55f);
    EXPECT_TRUE (lane.duckOn);
    // The template has KICK in both places, so each name is replaced together with its
    // neighbouring word; replacing KICK alone would change both at once.
    EXPECT_EQ (r.hint, utf8 ("KICK DUCKS UNDER KICK \xe2\x80\x94 55%").replace ("KICK DUCKS", r.panel.channelName (2) + " DUCKS")
                                                                        .replace ("UNDER KICK", "UNDER " + r.panel.channelName (0)));
    EXPECT_EQ (r.edits, 1);
}

TEST (MixerChain, TheSlotsAsDrawn)
{
    ChainRig r;
    // At scale 1 over the local bounds, a pixel of the picture has the same coordinates as in the
    // panel, so slot rectangles can be used directly as areas to compare.
    auto shot = [&r] { return r.panel.createComponentSnapshot (r.panel.getLocalBounds(), false, 1.0f); };
    // Counts the pixels that differ inside one area. The checks ask for a minimum count only, so
    // they do not depend on the exact drawing of letters and edges.
    auto differs = [] (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
    {
        int n = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                n += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
        return n;
    };
    // Taken before the pointer has moved at all, as the picture without any hover.
    const auto still = shot();
    // "ADD" appears on a hovered empty slot.
    r.move (ChainRig::body (r.slot (0, 5)));
    EXPECT_GT (differs (still, shot(), r.slot (0, 5).withTrimmedLeft (18).withWidth (24)), 10);
    // A hovered module shows its remove cross.
    r.move (ChainRig::body (r.slot (0, 0)));
    const auto s0 = r.slot (0, 0);
    // A box of 9 by 9 pixels around the remove key, close to the point that removeAt presses.
    EXPECT_GT (differs (still, shot(), { s0.getRight() - 14, s0.getCentreY() - 4, 9, 9 }), 4);
    // The quick-amount bar follows the amount.
    r.pattern.lanes[0].saturate = 1.0f;
    // The pointer rests on the same slot for both pictures, so the hover look is equal and the
    // thin line along the slot's bottom differs by the amount alone.
    const auto full = shot();
    r.pattern.lanes[0].saturate = 0.0f;
    EXPECT_GT (differs (full, shot(), { s0.getX() + 3, s0.getBottom() - 3, s0.getWidth() - 6, 2 }), 20);

    // While BOOM is dragged, its slot shows the module of the target and BOOM floats at the mouse.
    r.move ({});
    // The pointer was sent to the panel's corner first, so no hover on a slot is mixed into the
    // comparison with the drag.
    const auto before = shot();
    const auto boom = ChainRig::body (r.slot (0, 2));
    r.move (boom);
    r.panel.mouseDown (test::mouseAt (r.panel, boom.x, boom.y));
    const int y = r.slot (0, 5).getCentreY();
    r.panel.mouseDrag (test::mouseAt (r.panel, boom.x, y));
    const auto during = shot();
    EXPECT_EQ (r.panel.chainDragTarget(), 5);
    EXPECT_GT (differs (before, during, r.slot (0, 5)), 40) << "the floating module";
    EXPECT_GT (differs (before, during, r.slot (0, 2)), 40) << "the origin slot shows the target's (empty) seat";
    // The panel is left without a release. The seats change when the button is let go, not while
    // dragging, so BOOM is still in seat 2.
    r.panel.mouseExit (test::mouseAt (r.panel, boom.x, y));
    EXPECT_EQ (r.seat (0, 2), module::boom) << "leaving the panel drops the drag";
}
