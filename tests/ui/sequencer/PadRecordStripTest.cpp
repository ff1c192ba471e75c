// The record options strip: its readouts, its layout down to a strip with no room, its menus'
// marks and actions on a live processor, and its clicks in the real editor.
#include <gtest/gtest.h>
#include "../UiTestSupport.h"
#include "../editor/EditorRig.h"
#include "ui/sequencer/PadRecordStrip.h"
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
// Hands back a pointer into the list it was given, or null when no row has the text. A menu built
// inside the call lives only to the end of that statement, so its row can be used there but the
// pointer must not be kept.
const InkMenu::Item* find (const std::vector<InkMenu::Item>& items, const juce::String& text)
{
    for (const auto& item : items)
        if (item.text == text)
            return &item;
    return nullptr;
}

// Looks at one level only: a mark inside a submenu shows up when that row's children are passed
// in.
juce::StringArray marked (const std::vector<InkMenu::Item>& items)
{
    juce::StringArray out;
    for (const auto& item : items)
        if (item.selected)
            out.add (item.text);
    return out;
}
} // namespace

TEST (PadRecordStrip, ReadoutsPickTheNearestRateAndSnap)
{
    struct Case
    {
        float rate;
        const char* label;
    };
    // Rates count sixteenth steps, so 1/16 is 1.0, 1/16T two thirds and 1/32T one third. 0.7 is
    // therefore closest to 1/16T and 1.4 to 1/8T (1.333), while 0.1 and 8.0 lie beyond the ends
    // and take the last name on their side.
    for (const auto& c : { Case { 0.7f, "1/16T" }, Case { 3.0f, "1/4" }, Case { 0.9f, "1/16" }, Case { 0.1f, "1/32T" },
                           Case { 8.0f, "1/4" }, Case { 1.4f, "1/8T" } })
        EXPECT_EQ (padstrip::repeatRateLabel (c.rate), c.label) << c.rate;
    EXPECT_EQ (padstrip::snapLabel (0.6667f), "1/16T");
    EXPECT_EQ (padstrip::snapLabel (0.0f), "FREE");
    // The snap readout does not round as the rate readout does: 3.0 reads 1/4 there, but here it
    // falls back to 1/16.
    EXPECT_EQ (padstrip::snapLabel (3.0f), "1/16");
    // The escapes are the UTF-8 bytes of a dash, which need fromUTF8 because juce::String's plain
    // char constructor expects ASCII.
    EXPECT_EQ (padstrip::padMapCaption (2), juce::String::fromUTF8 ("CLASSIC MPC \xe2\x80\x94 PADS ONLY, THE LOOP IS UNTOUCHED"));
}

TEST (PadRecordStrip, KeysFollowEachOtherAndANarrowStripShrinksTheLaterOnes)
{
    const auto wide = padstrip::layout ({ 0, 184, 1100, 30 });
    // The face switch comes first on the strip; its two label widths plus 34 px give the x where
    // REPEAT starts. Measuring the labels keeps the test free of a fixed font width.
    const int face = padstrip::faceSwitchLabelWidth (true) + padstrip::faceSwitchLabelWidth (false) + 34;
    EXPECT_EQ (wide.repeatLabelChip.getX(), face);
    EXPECT_EQ (wide.repeatLabelChip.getY(), 186);
    EXPECT_EQ (wide.repeatValueChip.getX(), wide.repeatLabelChip.getRight());
    EXPECT_EQ (wide.fixedLabelChip.getX(), wide.repeatValueChip.getRight() + 10);
    EXPECT_EQ (wide.fixedValueChip.getX(), wide.fixedLabelChip.getRight());
    EXPECT_EQ (wide.recordDividerX, wide.fixedValueChip.getRight() + 16);
    EXPECT_EQ (wide.countChip.getX(), wide.recordDividerX + 16);
    EXPECT_EQ (wide.replaceChip.getX(), wide.countChip.getRight() + 10);
    // The snap key is 22 high against 20 for the others and starts one pixel higher, at 185
    // instead of 186, so all share the centre line y = 196.
    EXPECT_EQ (wide.snapChip, juce::Rectangle<int> (wide.replaceChip.getRight() + 16, 185, 86, 22));
    for (const auto& r : { wide.repeatLabelChip, wide.repeatValueChip, wide.fixedLabelChip, wide.fixedValueChip,
                           wide.countChip, wide.replaceChip })
        EXPECT_EQ (r.getHeight(), 20);

    // Room for a part of REPEAT only: everything after has no width, the snap key shifts left.
    const auto narrow = padstrip::layout ({ 0, 0, face + 20, 30 });
    EXPECT_EQ (narrow.repeatLabelChip.getWidth(), 20);
    for (const auto& r : { narrow.repeatValueChip, narrow.fixedLabelChip, narrow.fixedValueChip, narrow.countChip,
                           narrow.replaceChip })
        EXPECT_EQ (r.getWidth(), 0);
    // With no room left, the snap key keeps its 86 px and is centred on the strip's right edge: 43
    // px, half its width, lie on either side.
    EXPECT_EQ (narrow.snapChip.getX(), face + 20 - 43);
    EXPECT_EQ (narrow.snapChip.getWidth(), 86);
    const auto none = padstrip::layout ({ 0, 0, 40, 30 });
    EXPECT_TRUE (none.repeatLabelChip.isEmpty());
}

TEST (PadRecordStrip, MenusMarkTheCurrentValuesAndStoreTheChosenOnes)
{
    test::EditorRig rig;
    auto& p = rig.p();
    int afters = 0;
    auto after = [&] { ++afters; };

    // The rate is stored as given, not rounded to the table. The readout would name 0.1 as 1/32T,
    // yet the menu must mark nothing, because a mark means an exact match.
    fieldsOf (p).padInput.setRepeatRate (0.1f);
    EXPECT_TRUE (marked (padstrip::repeatRateMenu (p, after)).isEmpty()) << "0.1 steps is no rate of the table";
    find (padstrip::repeatRateMenu (p, after), "1/32T")->action();
    EXPECT_NEAR (fieldsOf (p).padInput.repeatRateSteps(), 1.0f / 3.0f, 1.0e-6f);
    EXPECT_EQ (marked (padstrip::repeatRateMenu (p, after)), juce::StringArray ("1/32T"));
    // Four menus or fewer may be built around one choice, but the callback runs for the choice
    // alone, not for building a list.
    EXPECT_EQ (afters, 1);

    fieldsOf (p).metronome.level = 0.75f;
    fieldsOf (p).padInput.setMidiChannel (16);
    // Held in a named variable because the pointers taken below (click, pads, channels, curves)
    // all point into it.
    auto menu = padstrip::countInMenu (p, after, {});
    const auto* click = find (menu, "The click");
    const auto* pads = find (menu, "Pads answer to");
    ASSERT_TRUE (click != nullptr && pads != nullptr);
    // Tested with contains, not equality, since this submenu also holds other settings, such as
    // the click's division, that may carry marks of their own.
    EXPECT_TRUE (marked (click->children).contains ("75%"));
    const auto* channels = find (pads->children, "Listens on");
    ASSERT_NE (channels, nullptr);
    EXPECT_EQ (marked (channels->children), juce::StringArray ("CHANNEL 16"));
    // One row more than the sixteen MIDI channels.
    EXPECT_EQ (channels->children.size(), 17u);
    const auto* curves = find (pads->children, "Velocity curve");
    ASSERT_NE (curves, nullptr);
    EXPECT_EQ (marked (curves->children), juce::StringArray ("LINEAR"));
    find (curves->children, "HARD")->action();
    EXPECT_EQ (fieldsOf (p).padInput.settings().velCurve, 2);
    // Marks are fixed when a menu is built, so the earlier menu would still show LINEAR; a new one
    // is needed to see HARD.
    EXPECT_EQ (marked (find (find (padstrip::countInMenu (p, after, {}), "Pads answer to")->children, "Velocity curve")->children),
               juce::StringArray ("HARD"));
    fieldsOf (p).metronome.level = 0.76f;
    // 0.76 matches no percentage row, so none may be marked. Only the percent sign is looked for,
    // as other rows here can stay marked.
    EXPECT_FALSE (marked (find (padstrip::countInMenu (p, after, {}), "The click")->children).joinIntoString (",").contains ("%"));

    // Actions store their value; the pad map leaves the loop's hits alone.
    afters = 0;
    find (padstrip::countInMenu (p, after, {}), "2 BARS")->action();
    EXPECT_EQ (fieldsOf (p).recorder.settings().countIn, 2);
    find (find (padstrip::countInMenu (p, after, {}), "The click")->children, "1/16")->action();
    EXPECT_EQ (fieldsOf (p).metronome.division.load(), 2);
    EXPECT_EQ (afters, 2);
    // Plants a known hit straight in the pattern, then reports the change to the processor. The
    // count is taken after this, so it includes the planted hit.
    fieldsOf (p).pattern.lanes[0].steps[3] = { Hit {} };
    p.patternChanged();
    const int hits = test::hitCount (fieldsOf (p).pattern);
    int padMapsShown = 0;
    // Copies the children, because the menu they came from is gone when this statement ends. The
    // third callback counts how often a pad map choice is announced.
    auto maps = find (padstrip::countInMenu (p, after, [&] { ++padMapsShown; }), "Pads answer to")->children;
    find (maps, "CLASSIC MPC")->action();
    EXPECT_EQ (fieldsOf (p).padMap, 2);
    EXPECT_EQ (padMapsShown, 1);
    EXPECT_EQ (test::hitCount (fieldsOf (p).pattern), hits);
    // An equal total could hide a hit that moved to another place, so the planted one is also
    // looked for on its own step.
    EXPECT_EQ (fieldsOf (p).pattern.lanes[0].steps[3].size(), 1u);
    EXPECT_EQ (marked (find (padstrip::countInMenu (p, after, {}), "Pads answer to")->children), juce::StringArray ("CLASSIC MPC"));

    // The choices above ran with counting callbacks; this one goes through the window's pattern
    // section, which must put the map's caption on screen.
    rig.ed().patternSection().choosePadMap (0);
    EXPECT_EQ (rig.ed().chromeSection().caption().getText(), juce::String::fromUTF8 ("GM DRUMS \xe2\x80\x94 PADS ONLY, THE LOOP IS UNTOUCHED"));
}

TEST (PadRecordStrip, ClicksOnTheStripToggleItsKeysAndOpenItsMenus)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    auto& p = rig.p();
    // The record options are the pads face's share of the strip.
    ed.patternSection().setPadsView (true);
    rig.settle();
    const auto& r = ed.patternSection().recordBarRects();
    ASSERT_FALSE (r.recordBar.isEmpty()) << "the pattern page carries the strip";
    // Sends a press without a release, so the keys and menus checked with it must act on the press
    // itself.
    auto click = [&] (juce::Rectangle<int> area)
    {
        const auto c = area.getCentre();
        ed.mouseDown (test::mouseAt (ed, c.x, c.y));
    };
    click (r.repeatLabelChip);
    EXPECT_TRUE (fieldsOf (p).padInput.noteRepeat());
    click (r.repeatLabelChip);
    EXPECT_FALSE (fieldsOf (p).padInput.noteRepeat());
    click (r.fixedLabelChip);
    EXPECT_TRUE (fieldsOf (p).padInput.settings().padFixedVel);
    click (r.replaceChip);
    EXPECT_TRUE (fieldsOf (p).recorder.settings().replace);

    // The FIXED value drags: 30 px up is a fifth more, never past 100 %.
    fieldsOf (p).padInput.setPadVelocity (0.5f);
    const auto fixed = r.fixedValueChip.getCentre();
    // The drag starts from the 0.5 set above. 30 px adds 0.2, so 150 px span the whole range; 300
    // px would reach 2.5 and must stop at 1.0.
    ed.mouseDown (test::mouseAt (ed, fixed.x, fixed.y));
    ed.mouseDrag (test::mouseAt (ed, fixed.x, fixed.y - 30));
    EXPECT_NEAR (fieldsOf (p).padInput.settings().padVel, 0.7f, 1.0e-4f);
    ed.mouseDrag (test::mouseAt (ed, fixed.x, fixed.y - 300));
    EXPECT_FLOAT_EQ (fieldsOf (p).padInput.settings().padVel, 1.0f);
    ed.mouseUp (test::mouseAt (ed, fixed.x, fixed.y - 300));
    // Were the drag still live, a point this far below the start would pull the value down from
    // 1.0, so an unchanged value proves the release ended it.
    ed.mouseDrag (test::mouseAt (ed, fixed.x, fixed.y + 300));
    EXPECT_FLOAT_EQ (fieldsOf (p).padInput.settings().padVel, 1.0f) << "the drag ended with the release";
    click (r.countChip);
    EXPECT_TRUE (ed.inkMenu().isVisible());
    // Closed before the next click, or the second check could pass on the menu still open from the
    // first.
    ed.inkMenu().dismiss();
    click (r.repeatValueChip);
    EXPECT_TRUE (ed.inkMenu().isVisible());
    ed.inkMenu().dismiss();

    // Hover help (on by default) names each key.
    for (const auto& [area, text] : { std::pair { r.repeatValueChip, "PAD REPEAT RATE" }, std::pair { r.countChip, "RECORDING COUNT-IN" },
                                      std::pair { r.snapChip, "NOTE SNAP GRID" } })
    {
        ed.mouseMove (test::mouseAt (ed, area.getCentreX(), area.getCentreY()));
        EXPECT_EQ (ed.chromeSection().caption().getText(), text);
    }
    ed.mouseMove (test::mouseAt (ed, 500, 400));
    EXPECT_EQ (ed.chromeSection().caption().getText(), "") << "off the strip the hint goes";

    const auto picture = test::snapshot (ed);
    // Asks only that something is painted where the REPLACE key lies, not how it looks.
    EXPECT_GT (test::paintedPixels (picture, r.replaceChip), 0);
}
