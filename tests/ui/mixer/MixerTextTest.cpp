// The mixer's texts with a dot, a dash or a half in them, painted and read back glyph by glyph:
// the preset and master captions in the caption chip, and the tape's speed chip.
#include "../PaintedText.h"
#include "../UiTestSupport.h"
#include "../editor/EditorRig.h"
#include "core/LaneFactory.h"
#include "ui/mixer/FxPanel.h"
#include "ui/mixer/MasterLooks.h"
#include "ui/mixer/MasterOps.h"
#include "ui/mixer/MixPresetOps.h"
#include "ui/toolkit/CaptionChip.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
// Checks the glyphs the chip paints and not its string, so a character that gets lost or mangled
// on the way to the screen fails too.
bool captionPaints (const juce::String& caption, const juce::String& expected)
{
    test::Page page;
    page.setBounds (0, 0, 1100, 668);
    CaptionChip chip;
    page.addChildComponent (chip);
    chip.setText (caption);
    return test::paintsText (test::paintedGlyphs (chip), expected);
}
} // namespace

TEST (MixerText, CaptionsPaintTheirDotsAndDashes)
{
    test::EditorRig rig;
    ASSERT_TRUE (rig.loadFirstKit());
    ProcessorMixTarget target { *rig.processor };
    mixpreset::Store store { rig.root.root().getChildFile ("Mix presets.json") };
    juce::String caption;
    // The third argument runs an action the moment it is handed over, so the caption and the undo
    // label are ready on the next line.
    MixPresetOps presets { target, store, [] (std::function<void()> action) { action(); } };
    presets.onApplied = [&caption] (const juce::String& c) { caption = c; };
    MasterOps master { target };

    const auto dusty = mixCharacterLabel (character::dusty).toUpperCase();
    presets.putOnCharacterPreset (character::dusty);
    // Copied here because pickNoPreset makes presets write a new text into caption.
    const auto presetOn = caption;
    const auto presetLabel = fieldsOf (*rig.processor).undoHistory.newest()->label;
    presets.pickNoPreset();
    const auto presetOff = caption;
    // This first toggle takes the effects out, so that the one in the table below brings them back
    // in. The table's entries are evaluated in order, which puts that toggle before the master
    // reset.
    const auto laneName = master.toggleEffectsOff (0).upToFirstOccurrenceOf (" ", false, false);

    struct Case
    {
        const char* name;
        juce::String shown, expected;
    };
    const Case cases[] = {
        { "preset on", presetOn, dusty + juce::String::fromUTF8 (" ON \xc2\xb7 LEVELS KEPT") },
        { "preset's undo step", presetLabel, juce::String::fromUTF8 ("MIX PRESET \xc2\xb7 ") + dusty },
        { "preset off", presetOff, juce::String::fromUTF8 ("PRESET OFF \xc2\xb7 LEVELS KEPT") },
        { "effects back in", master.toggleEffectsOff (0), juce::String::fromUTF8 ("\xe2\x80\x94 EFFECTS BACK IN") },
        { "master reset", master.resetEffects (-1), juce::String::fromUTF8 ("MASTER \xe2\x80\x94 BACK AS IT SHIPPED") },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The middle dot is c2 b7 in UTF-8. Read one byte at a time it becomes two characters, the
        // first being U+00C2, so finding that one means the text was decoded wrongly. A dash
        // starts with e2 and is left to the glyph check.
        EXPECT_FALSE (c.shown.containsChar (0xc2)) << c.shown;
        EXPECT_TRUE (captionPaints (c.shown, c.expected)) << c.shown;
    }
    EXPECT_FALSE (laneName.isEmpty());
}

TEST (MixerText, TheTapeSpeedChipPaintsSevenAndAHalf)
{
    // Declared first so that JUCE is up before the components are built and still there when they
    // are destroyed.
    juce::ScopedJuceInitialiser_GUI gui;
    juce::Component window;
    window.setSize (1100, 668);
    FxPanel panel;
    window.addChildComponent (panel);
    PatternModel pattern;
    pattern.lanes.resize (1);
    panel.openAt (pattern, 0, module::tape, juce::Colours::red, { 500, 300, 40, 20 });
    ASSERT_TRUE (panel.isShown());
    const auto painted = test::paintedGlyphs (panel);
    EXPECT_TRUE (test::paintsText (painted, juce::String::fromUTF8 ("7\xc2\xbd")));
    // These bytes are what the half sign becomes when its two UTF-8 bytes are each encoded again:
    // a stray U+00C2 in front of the half.
    EXPECT_FALSE (test::paintsText (painted, juce::String::fromUTF8 ("7\xc3\x82\xc2\xbd")));
}
