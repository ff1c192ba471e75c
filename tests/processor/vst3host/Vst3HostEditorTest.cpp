// The built plug-in's window as a host gets it: Tolva's own editor at its logical size times
// the interface scale (not a generic parameter panel), opened and closed many times while the
// plug-in keeps playing.
#include "HostedPlugin.h"
#include "TempDataRoot.h"
#include "ui/editor/shell/EditorScale.h"

using namespace dusker;

namespace
{
struct HostedWindow : hosttest::Vst3Host
{
};
} // namespace

TEST_F (HostedWindow, OpensTolvasOwnWindowFiftyTimesWhilePlaying)
{
    test::TempDataRoot root;
    auto instance = load (48000.0, 512);
    ASSERT_NE (instance, nullptr);
    ASSERT_TRUE (instance->hasEditor());
    instance->prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> buffer (juce::jmax (instance->getTotalNumInputChannels(), instance->getTotalNumOutputChannels()), 512);
    for (int i = 0; i < 50; ++i)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (instance->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        // 1100 x 668 at the default interface scale of 1.5, or the largest step the display
        // has room for.
        const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
        ASSERT_NE (display, nullptr);
        const auto area = display->userArea.toFloat();
        const auto scale = editorscale::openingScale (1.5f, { area.getWidth(), area.getHeight() });
        EXPECT_EQ (editor->getWidth(), juce::roundToInt (1100.0f * scale));
        EXPECT_EQ (editor->getHeight(), juce::roundToInt (668.0f * scale));
        juce::MidiBuffer midi;
        instance->processBlock (buffer, midi);
        editor.reset();
        EXPECT_EQ (instance->getActiveEditor(), nullptr);
    }
    instance->releaseResources();
}
