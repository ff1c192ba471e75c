// The parameter knob: drag with its 2 px dead zone and Shift fine mode, wheel, double-click,
// the host's begin and end gestures, the hand-over from other threads and the learn badge.
#include "../editor/EditorRig.h"
#include "../UiTestSupport.h"
#include "ui/toolkit/Knob.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
// Counts what the host would be told: value changes, and gestures begun and ended. Equal begins
// and ends mean no gesture was left open.
struct Watch : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged (int, float) override { ++changes; }
    void parameterGestureChanged (int, bool starting) override { (starting ? begins : ends)++; }
    int changes = 0, begins = 0, ends = 0;
};

// A knob on the real processor's swing parameter, with a Watch listening to it. The processor owns
// the parameter, so it is declared before the knob and outlives it; the listener is taken off
// before the watch goes.
struct KnobRig
{
    KnobRig()
    {
        parameter = dynamic_cast<juce::RangedAudioParameter*> (fieldsOf (*p).parameters.getParameter ("swing"));
        EXPECT_NE (parameter, nullptr);
        knob = std::make_unique<Knob> (*parameter, "SWING");
        knob->setBounds (0, 0, 94, 120);
        parameter->addListener (&watch);
    }
    ~KnobRig() { parameter->removeListener (&watch); }

    // Takes a normalised value from 0 to 1. The counts are cleared afterwards, so that a test sees
    // just what its own action causes.
    void set (float v) { parameter->setValueNotifyingHost (v); watch = {}; }
    // Negative dy is upwards. Shift is passed with the drag and the release but not the press, so
    // the fine mode has to be read from the drag.
    void drag (int dy, bool shift)
    {
        const auto mods = shift ? juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier)
                                : juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
        knob->mouseDown (test::mouseAt (*knob, 47, 47));
        knob->mouseDrag (test::mouseAt (*knob, 47, 47 + dy, mods));
        knob->mouseUp (test::mouseAt (*knob, 47, 47 + dy, mods));
    }

    std::unique_ptr<DuskerProcessor> p { test::makeProcessor() };
    juce::RangedAudioParameter* parameter = nullptr;
    std::unique_ptr<Knob> knob;
    Watch watch;
};
} // namespace

TEST (Knob, DragsWithADeadZoneAndAFineMode)
{
    struct Case
    {
        const char* name;
        float from;
        int dy;
        bool shift;
        float to;
    };
    // The full range is 180 px, and a quarter of that speed with Shift: 90 px give 90 / 180 = 0.5,
    // or 0.125 in fine mode, hence 0.625. The dead zone is a threshold and is not taken off the
    // distance: at 2 px the whole 2 / 180 counts.
    const Case cases[] = {
        { "1 px does nothing", 0.5f, -1, false, 0.5f },
        { "2 px moves by 2/180", 0.5f, -2, false, 0.5f + 2.0f / 180.0f },
        { "90 px up from 0.5 reaches the top", 0.5f, -90, false, 1.0f },
        { "and stays there beyond", 0.5f, -300, false, 1.0f },
        { "Shift: 90 px move a quarter as far", 0.5f, -90, true, 0.625f },
        { "down lowers", 0.5f, 45, false, 0.25f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        KnobRig r;
        r.set (c.from);
        r.drag (c.dy, c.shift);
        EXPECT_NEAR (r.parameter->getValue(), c.to, 1.0e-4f);
        // This holds for the 1 px case too: the press opens the gesture and the release closes it,
        // even when the value stays put.
        EXPECT_EQ (r.watch.begins, 1);
        EXPECT_EQ (r.watch.ends, 1);
        EXPECT_FALSE (r.knob->isDragging());
    }
}

TEST (Knob, WheelAndDoubleClickAreOneGestureEach)
{
    KnobRig r;
    r.set (0.5f);
    r.knob->mouseWheelMove (test::mouseAt (*r.knob, 47, 47), test::wheel (0.1f));
    // A wheel delta of 0.1 moves the value by a quarter of it, 0.025.
    EXPECT_NEAR (r.parameter->getValue(), 0.525f, 1.0e-4f);
    // A wheel turn has no press or release, so the knob must open and close the gesture itself
    // within the one event.
    EXPECT_EQ (r.watch.begins, 1);
    EXPECT_EQ (r.watch.ends, 1);

    r.watch = {};
    r.knob->mouseDoubleClick (test::mouseAt (*r.knob, 47, 47));
    EXPECT_NEAR (r.parameter->getValue(), r.parameter->getDefaultValue(), 1.0e-5f);
    EXPECT_EQ (r.watch.begins, 1);
    EXPECT_EQ (r.watch.ends, 1);

    // The value it already has tells the host nothing.
    r.watch = {};
    r.knob->setValue (r.parameter->getValue(), true);
    EXPECT_EQ (r.watch.changes, 0);
}

TEST (Knob, FollowsTheLastPostedValueByGliding)
{
    KnobRig r;
    r.set (0.0f);
    // tick returns true while the shown value is still moving. Running it out first settles the
    // knob at 0, without which the 0.35 below would not hold.
    while (r.knob->tick()) {}
    for (int i = 1; i <= 1000; ++i)
        r.parameter->setValueNotifyingHost ((float) i / 1000.0f);
    // One tick after a thousand posts: the target jumps straight to the last value, while the
    // shown value covers 35% of the way from 0 to 1 and so has more to go.
    EXPECT_TRUE (r.knob->tick());
    EXPECT_FLOAT_EQ (r.knob->targetValue(), 1.0f);
    EXPECT_NEAR (r.knob->shownValue(), 0.35f, 1.0e-4f);
}

TEST (Knob, LearnBadgeColours)
{
    KnobRig r;
    struct Case
    {
        const char* text;
        juce::uint32 badge;
    };
    for (const auto& c : { Case { "LEARN", 0xffe04a30 }, Case { "CC 74", 0xffd2a951 } })
    {
        SCOPED_TRACE (c.text);
        // The same knob takes both texts, so the second must replace the first one's colour.
        r.knob->setLearnText (c.text);
        const auto image = test::snapshot (*r.knob);
        // The badge's left corner, clear of its text.
        EXPECT_TRUE (test::near (image.getPixelAt (r.knob->getWidth() - 36, 6), juce::Colour (c.badge), 8));
    }
    // An empty text takes the badge away, and its bounds become empty.
    r.knob->setLearnText ({});
    EXPECT_TRUE (r.knob->learnBadge().isEmpty());
}
