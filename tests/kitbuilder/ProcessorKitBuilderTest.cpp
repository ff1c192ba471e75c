#include "TempDataRoot.h"
#include "core/DataFolders.h"
#include "processor/DuskerProcessor.h"
#include <gtest/gtest.h>

namespace dusker
{
namespace
{
// A source that is always running and never delivers: enough to start a take.
struct IdleSource : kit::CaptureSource
{
    juce::String start (kit::CaptureSink* s) override
    {
        sink = s;
        // The sink learns the rate as soon as it is attached, before recordInto is called.
        s->beginCapture (48000.0);
        return {};
    }
    void stop() override { sink = nullptr; }
    bool isRunning() const override { return sink != nullptr; }
    double getSampleRate() override { return 48000.0; }
    juce::String getLabel() override { return "IDLE"; }
    kit::CaptureSink* sink = nullptr;
};

TEST (ProcessorKitBuilder, MadeOnceReopensTheLatestKitAndAsksForSilenceWhileRecording)
{
    test::TempDataRoot root;
    juce::String id;
    {
        DuskerProcessor p;
        EXPECT_FALSE (p.kitBuilderAsksSilence()); // nothing made yet
        auto& builder = p.getKitBuilder();
        EXPECT_EQ (&builder, &p.getKitBuilder());
        EXPECT_EQ (builder.getRootFolder(), dataRoot().getChildFile ("Built Kits"));
        builder.startNew ({});
        id = builder.getProject().id;

        p.setRateAndBufferSizeDetails (48000.0, 256);
        p.prepareToPlay (48000.0, 256);
        const auto soundId = builder.addTake();
        ASSERT_EQ (builder.listen (std::make_unique<IdleSource>()), "");
        ASSERT_TRUE (builder.recordInto (soundId, 0, {}));
        EXPECT_TRUE (p.kitBuilderAsksSilence());
        juce::AudioBuffer<float> buffer (2, 256);
        buffer.clear();
        juce::MidiBuffer midi;
        p.processBlock (buffer, midi);
        EXPECT_EQ (buffer.getMagnitude (0, 256), 0.0f);
        builder.stopRecording();
        // Silent until the take has landed.
        for (int i = 0; i < 400 && p.kitBuilderAsksSilence(); ++i)
        {
            // The timer callback is called by hand to move the take along. The loop gives up after
            // 400 rounds of 5 ms, about 2 s, so a take that never lands fails the check below and
            // does not hang.
            builder.timerCallback();
            juce::Thread::sleep (5);
        }
        EXPECT_FALSE (p.kitBuilderAsksSilence());
        EXPECT_EQ (&p.getKitImport(), &p.getKitImport());
    }
    // The first processor is already destroyed here, so the id can only match if the project was
    // found again in the data root.
    DuskerProcessor again;
    EXPECT_EQ (again.getKitBuilder().getProject().id, id);
}
} // namespace
} // namespace dusker
