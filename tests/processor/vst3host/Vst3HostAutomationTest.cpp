// A control moved with the mouse in the hosted plug-in's own window reaches the host as
// automation: the window is put on the test's display, real pointer events go to it through
// xdotool, and the host's side of each parameter sees one gesture around its value changes.
#include "HostedPlugin.h"
#include "MessageLoop.h"
#include "TempDataRoot.h"
#include "core/AppSettings.h"
#include "core/LaneFactory.h"
#include "core/ProgramVersion.h"
#include "ui/settings/FeedbackNotice.h"
#include "ui/chrome/TopBar.h"
#include "ui/mixer/MixerPanel.h"
// Xlib last: its macros would rename JUCE's names.
#include "HostedWindow.h"

using namespace dusker;
using hosttest::pointer;
using hosttest::QuietXErrors;

namespace
{
struct HostedAutomation : hosttest::Vst3Host
{
    // Lets the host and the plug-in's window handle what the display sent.
    static void settle (int ms) { testsupport::runMessageLoopUntil ([] { return false; }, ms); }
};

struct GestureWatch : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged (int, float) override { events += "v"; }
    void parameterGestureChanged (int, bool starting) override { events += starting ? "(" : ")"; }
    juce::String events;
};

// The master strip in the editor's logical space: it ends the mixer panel whatever the lane
// count, and the panel lies under the automatic mix bar.
MixerPanel::StripLayout masterStrip()
{
    PatternModel one;
    one.lanes = { makeLane (Role::kick) };
    MixerPanel panel;
    panel.setBounds (0, 0, 1100, 480);
    panel.setPattern (&one);
    auto strip = panel.stripLayouts().back();
    strip.fader.translate (0, 128);
    strip.knob.translate (0, 128);
    return strip;
}
} // namespace

TEST_F (HostedAutomation, MasterControlsDraggedInTheWindowAreOneGestureEachTheHostSees)
{
    test::TempDataRoot root;
    // The welcome tour would cover the page.
    auto settings = AppSettings::load();
    settings.onboarding = "done";
    ASSERT_TRUE (settings.save());

    const QuietXErrors quiet;
    auto instance = load (48000.0, 512);
    ASSERT_NE (instance, nullptr);
    instance->prepareToPlay (48000.0, 512);

    std::unique_ptr<juce::AudioProcessorEditor> editor (instance->createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    editor->setTopLeftPosition (0, 0);
    editor->addToDesktop (juce::ComponentPeer::windowAppearsOnTaskbar);
    editor->setVisible (true);
    // A beta build asks for feedback once the window has been up for a while.
    const bool beta = juce::String (programVersionText()).contains ("beta");
    settle (beta ? 2600 : 1000);
    ASSERT_TRUE (editor->isShowing());

    const auto origin = editor->getScreenPosition();
    const float scale = (float) editor->getWidth() / 1100.0f;
    auto onScreen = [&] (juce::Point<int> logical)
    {
        const auto p = origin + (logical.toFloat() * scale).roundToInt();
        return juce::StringArray { "mousemove", juce::String (p.x), juce::String (p.y) };
    };
    auto click = [&] (juce::Point<int> logical)
    {
        auto steps = onScreen (logical);
        steps.addArray ({ "click", "1" });
        ASSERT_TRUE (pointer (steps));
        settle (600);
    };
    if (beta)
    {
        FeedbackNotice notice;
        notice.setBounds (0, 0, 1100, 668);
        click (notice.notNowBounds().getCentre());
    }
    click (layoutTopBar ({}).mixerTab.getCentre());

    struct Case
    {
        const char* name;
        const char* id;
        juce::Point<int> from;
        int dy;
    };
    const auto strip = masterStrip();
    const Case cases[] = {
        { "master fader, down", "masterGain", strip.fader.getCentre(), 8 },
        { "balance knob, up", "masterPan", strip.knob.getCentre(), -8 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto* p = parameter (*instance, c.id);
        ASSERT_NE (p, nullptr);
        const float before = p->getValue();
        GestureWatch watch;
        p->addListener (&watch);
        auto steps = onScreen (c.from);
        steps.addArray ({ "mousedown", "1" });
        ASSERT_TRUE (pointer (steps));
        settle (150);
        for (int i = 1; i <= 5; ++i)
        {
            ASSERT_TRUE (pointer (onScreen (c.from.translated (0, c.dy * i))));
            settle (60);
        }
        ASSERT_TRUE (pointer ({ "mouseup", "1" }));
        testsupport::runMessageLoopUntil ([&] { return watch.events.endsWith (")"); }, 3000);
        p->removeListener (&watch);

        // One gesture, opened before the first value and closed after the last.
        EXPECT_TRUE (watch.events.startsWith ("(")) << watch.events;
        EXPECT_TRUE (watch.events.endsWith (")")) << watch.events;
        EXPECT_EQ (watch.events.retainCharacters ("("), "(") << watch.events;
        EXPECT_EQ (watch.events.retainCharacters (")"), ")") << watch.events;
        EXPECT_GE (watch.events.retainCharacters ("v").length(), 3) << watch.events;
        // The host reads the control where the hand left it.
        if (c.dy > 0)
            EXPECT_LT (p->getValue(), before);
        else
            EXPECT_GT (p->getValue(), before);
    }

    editor.reset();
    instance->releaseResources();
}
