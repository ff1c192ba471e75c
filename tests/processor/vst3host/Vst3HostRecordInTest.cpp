// A break recorded through the hosted plug-in's "Record In" input: the host switches the input
// bus on, the producer opens the chop strip in the plug-in's own window and records with real
// pointer events while the host feeds a tone into the input, and the break written is that tone.
#include "HostedPlugin.h"
#include "MessageLoop.h"
#include "TempDataRoot.h"
#include "core/AppSettings.h"
#include "core/DataFolders.h"
#include "core/ProgramVersion.h"
#include "ui/editor/shell/EditorLayout.h"
#include "ui/settings/FeedbackNotice.h"
#include "ui/sound/ChopStrip.h"
#include <juce_audio_formats/juce_audio_formats.h>
// Xlib last: its macros would rename JUCE's names.
#include "HostedWindow.h"

using namespace dusker;
using hosttest::pointer;

namespace
{
constexpr double rate = 48000.0;
constexpr int block = 480;
constexpr float toneHz = 220.0f;

float tone (juce::int64 frame)
{
    return 0.3f * std::sin ((float) frame * toneHz * juce::MathConstants<float>::twoPi / (float) rate);
}

struct HostedRecordIn : hosttest::Vst3Host
{
    // The host's audio thread: blocks with the tone on the input channels, for ms of real time.
    void feed (int ms)
    {
        const auto until = juce::Time::getMillisecondCounter() + (juce::uint32) ms;
        while (juce::Time::getMillisecondCounter() < until)
        {
            const int channels = std::max (plugin->getTotalNumInputChannels(), plugin->getTotalNumOutputChannels());
            juce::AudioBuffer<float> buffer (channels, block);
            buffer.clear();
            for (int ch = 0; ch < plugin->getTotalNumInputChannels(); ++ch)
                for (int i = 0; i < block; ++i)
                    buffer.setSample (ch, i, tone (fed + i));
            fed += block;
            juce::MidiBuffer midi;
            plugin->processBlock (buffer, midi);
            testsupport::runMessageLoopUntil ([] { return false; }, 10);
        }
    }
    juce::Point<int> screenPoint (juce::Point<int> logical) const
    {
        return editor->getScreenPosition() + (logical.toFloat() * ((float) editor->getWidth() / 1100.0f)).roundToInt();
    }
    // A press on the transport bar's left margin, which does nothing there; a press on the top
    // bar would close the open chop strip.
    bool sparePress() const
    {
        const auto p = screenPoint ({ 6, 638 });
        return pointer ({ "mousemove", juce::String (p.x), juce::String (p.y), "click", "1" });
    }
    // A click in the window at a point of the editor's logical space; the host keeps playing.
    void click (juce::Point<int> logical)
    {
        const auto p = screenPoint (logical);
        // The pointer enters and rests first: a press that comes with the move is the window's
        // first event and is taken as the pointer entering it.
        ASSERT_TRUE (pointer ({ "mousemove", juce::String (p.x), juce::String (p.y) }));
        feed (150);
        ASSERT_TRUE (pointer ({ "click", "1" }));
        feed (150);
        // This host hands the window a press only as later ones arrive: a spare press follows.
        ASSERT_TRUE (sparePress());
        feed (400);
    }
    // Declared first: the window goes before the display's errors are answered by Xlib again.
    hosttest::QuietXErrors quiet;
    std::unique_ptr<juce::AudioPluginInstance> plugin;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    juce::int64 fed = 0;
};

// Where the chop strip's keys lie in the editor for a strip of that mode.
juce::Point<int> inStrip (juce::Rectangle<int> strip, ChopStrip::Mode mode, const std::function<juce::Point<int> (ChopStrip&)>& key)
{
    ChopStrip s;
    s.setSize (strip.getWidth(), strip.getHeight());
    s.reset (mode, "BREAK 01");
    return strip.getPosition() + key (s);
}
} // namespace

TEST_F (HostedRecordIn, ABreakRecordedThroughRecordInHoldsWhatTheHostFedIt)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the hosted window takes its presses on this host's timing, which the sanitizers slow past "
                    "what the clicks wait for; the optimised pass runs it";
#endif
    test::TempDataRoot root;
    auto settings = AppSettings::load();
    settings.onboarding = "done";
    ASSERT_TRUE (settings.save());
    // The producer chose the DAW's input as the recording source before.
    const auto builtKits = dataRoot().getChildFile ("Built Kits");
    ASSERT_TRUE (builtKits.createDirectory());
    ASSERT_TRUE (builtKits.getChildFile ("mic.json").replaceWithText ("{\"source\": \"daw\"}"));

    plugin = load (rate, block);
    ASSERT_NE (plugin, nullptr);
    // The host routes a track into the instrument's side input.
    auto layout = plugin->getBusesLayout();
    layout.inputBuses.getReference (0) = juce::AudioChannelSet::stereo();
    ASSERT_TRUE (plugin->setBusesLayout (layout));
    plugin->enableAllBuses();
    plugin->prepareToPlay (rate, block);
    ASSERT_EQ (plugin->getTotalNumInputChannels(), 2);

    editor.reset (plugin->createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    editor->setTopLeftPosition (0, 0);
    editor->addToDesktop (juce::ComponentPeer::windowAppearsOnTaskbar);
    editor->setVisible (true);
    // Presses before the window is up and laid out land nowhere.
    const bool beta = juce::String (programVersionText()).contains ("beta");
    feed (beta ? 2600 : 1200);
    ASSERT_TRUE (editor->isShowing());
    if (beta)
    {
        FeedbackNotice notice;
        notice.setBounds (0, 0, 1100, 668);
        click (notice.notNowBounds().getCentre());
    }

    editorlayout::Inputs in;
    in.padsView = true;
    in.top = layoutTopBar ({}) /* a fresh instance has no kit */;
    in.clearText = editorlayout::clearTextWidth();
    in.chopText = editorlayout::chopTextWidth();
    const auto regions = editorlayout::compute (in);
    const juce::Rectangle<int> strip (regions.machineBand.getX(), 44, regions.machineBand.getWidth(), 140);

    click (regions.chopKey.getCentre());
    click (inStrip (strip, ChopStrip::idle, [] (ChopStrip& s) { return s.sourceKeyBounds().record.getCentre(); }));
    // The window takes up a press late (see click): the first press on the record key still
    // meets the strip's opening view; the second starts the take.
    const auto record = inStrip (strip, ChopStrip::readyToRecord, [] (ChopStrip& s) { return s.recordButtonBounds().getCentre().toInt(); });
    click (record);
    click (record);
    for (int nudge = 0; nudge < 15; ++nudge)
    {
        ASSERT_TRUE (pointer ({ "mousemove", juce::String (900 + nudge % 2), "700" }));
        feed (100);
    }
    click (inStrip (strip, ChopStrip::recording, [] (ChopStrip& s) { return s.stopKeyBounds().getCentre(); }));

    const auto file = dataRoot().getChildFile ("Breaks").getChildFile ("Break 01.wav");
    const auto until = juce::Time::getMillisecondCounter() + 8000;
    for (int nudge = 0; ! file.existsAsFile() && juce::Time::getMillisecondCounter() < until; ++nudge)
    {
        ASSERT_TRUE (pointer ({ "mousemove", juce::String (900 + nudge % 2), "700" }));
        feed (100);
    }
    ASSERT_TRUE (file.existsAsFile()) << "the stopped take was not written";

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));
    ASSERT_NE (reader, nullptr);
    juce::AudioBuffer<float> take ((int) reader->numChannels, (int) reader->lengthInSamples);
    reader->read (&take, 0, take.getNumSamples(), 0, true, true);
    const double seconds = take.getNumSamples() / reader->sampleRate;
    EXPECT_GT (seconds, 1.0);
    EXPECT_LT (seconds, 4.0);
    // The tone the host fed, at its level and pitch: zero crossings give its frequency.
    const int from = take.getNumSamples() / 4, to = take.getNumSamples() * 3 / 4;
    EXPECT_NEAR (take.getRMSLevel (0, from, to - from), 0.3f / std::sqrt (2.0f), 0.05f);
    int crossings = 0;
    for (int i = from + 1; i < to; ++i)
        crossings += (take.getSample (0, i - 1) < 0.0f) != (take.getSample (0, i) < 0.0f);
    EXPECT_NEAR (crossings / 2.0 / ((to - from) / reader->sampleRate), toneHz, 5.0);

    editor.reset();
    plugin->releaseResources();
}
