#pragma once
// What the mixer page's operations need of the processor: the live loop, the master section
// and parameters, the undo history, the transport, the output fade and the automatic mix
// service. Narrow on purpose, so the operations are tested on a live processor without widgets.
#include "core/MasterSettings.h"
#include "core/PatternModel.h"
#include "mix/automix/AutoMixResult.h"
#include "processor/MixCapture.h"
#include <functional>
#include <optional>

namespace dusker
{
class DuskerProcessor;

class MixTarget
{
public:
    virtual ~MixTarget() = default;

    virtual PatternModel& pattern() = 0;
    virtual MasterSettings master() const = 0;
    virtual void setMaster (const MasterSettings& m) = 0;
    // A plain value, telling the host; false when there is no such parameter.
    virtual bool setParameter (const char* id, float value) = 0;
    virtual std::optional<float> parameter (const char* id) const = 0;

    // One undo step of the state as it is now, without a name or under the label.
    virtual void pushUndoStep() = 0;
    virtual void record (const juce::String& label) = 0;
    // While set, the undo steps of the changes fold into one.
    virtual void setEditGesture (bool on) = 0;
    // What plays changed: a new engine snapshot and one undo step under the label.
    virtual void commit (const juce::String& label) = 0;
    // What plays changed, held as a preview: no undo step.
    virtual void republish() = 0;
    virtual void dropPendingPreview() = 0;
    virtual void undo() = 0;
    virtual std::uint64_t editCount() const = 0;
    virtual int undoSize() const = 0;
    // Undo steps recorded so far: a commit that changed nothing records none.
    virtual std::uint64_t undoRevision() const = 0;
    virtual void storeCurrentTake() = 0;

    // The tempo in use, and lane i's sound as an identity (null when none).
    virtual double tempo() const = 0;
    virtual const void* laneSound (int lane) const = 0;
    virtual bool playing() const = 0;
    virtual void setPlaying (bool play) = 0;
    // Asks the output to ramp to silence (or back); whether it is silent now.
    virtual void setFadeOut (bool on) = 0;
    virtual bool faded() const = 0;
    // The processor's listening pass, which the audio thread advances as the loop plays.
    virtual MixCapture& capture() = 0;

    virtual bool startAutoMix (int character, float amount) = 0;
    virtual void cancelAutoMix() = 0;
    virtual bool autoMixWorking() const = 0;
    virtual float autoMixProgress() const = 0;
    virtual std::optional<juce::String> pollAutoMix() = 0;
    virtual std::shared_ptr<const automix::Result> autoMixResult() const = 0;
    virtual void publishAutoMixResult (std::shared_ptr<const automix::Result> result) = 0;
};

// The live processor as a mix target; commit goes through `onCommit` when the editor sets it
// (so its own views follow), else straight to the processor.
class ProcessorMixTarget : public MixTarget
{
public:
    explicit ProcessorMixTarget (DuskerProcessor& processor) : p (processor) {}

    std::function<void (const juce::String& label)> onCommit;

    PatternModel& pattern() override;
    MasterSettings master() const override;
    void setMaster (const MasterSettings& m) override;
    bool setParameter (const char* id, float value) override;
    std::optional<float> parameter (const char* id) const override;
    void pushUndoStep() override;
    void record (const juce::String& label) override;
    void setEditGesture (bool on) override;
    void commit (const juce::String& label) override;
    void republish() override;
    void dropPendingPreview() override;
    void undo() override;
    std::uint64_t editCount() const override;
    int undoSize() const override;
    std::uint64_t undoRevision() const override;
    void storeCurrentTake() override;
    double tempo() const override;
    const void* laneSound (int lane) const override;
    bool playing() const override;
    void setPlaying (bool play) override;
    void setFadeOut (bool on) override;
    bool faded() const override;
    MixCapture& capture() override;
    bool startAutoMix (int character, float amount) override;
    void cancelAutoMix() override;
    bool autoMixWorking() const override;
    float autoMixProgress() const override;
    std::optional<juce::String> pollAutoMix() override;
    std::shared_ptr<const automix::Result> autoMixResult() const override;
    void publishAutoMixResult (std::shared_ptr<const automix::Result> result) override;

private:
    DuskerProcessor& p;
};
} // namespace dusker
