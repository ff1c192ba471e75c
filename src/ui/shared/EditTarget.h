#pragma once
// What the pages' edit operations need of the processor: the live loop, the two ways to commit
// (what plays changed, or only the undo history), the gesture mark, the feel parameters and
// the takes. Narrow on purpose, so the edits are tested on a live processor without widgets.
#include "core/GroovePreset.h"
#include "core/PatternModel.h"
#include "core/Take.h"
#include <juce_core/juce_core.h>

namespace dusker
{
class EditTarget
{
public:
    virtual ~EditTarget() = default;

    virtual PatternModel& pattern() = 0;
    // A new engine snapshot, then one undo step carrying the label.
    virtual void commit (const juce::String& label) = 0;
    // Only an undo step, for changes that do not alter what plays.
    virtual void pushUndo (const juce::String& label) = 0;

    // While the mark is set the undo steps of the changes fold into one.
    virtual void setGestureMark (bool on) = 0;
    virtual bool gestureMark() const = 0;
    // Drops the gesture's undo step when it repeats the state before it.
    virtual void dropRepeatedGestureStep() = 0;

    // Plain parameter values; 0 (or the given default) when the parameter is missing.
    virtual float parameter (const char* id) const = 0;
    virtual float parameterDefault (const char* id) const = 0;
    // Tells the host.
    virtual void setParameter (const char* id, float value) = 0;
    virtual std::uint64_t humanizeSeed() const = 0;

    virtual std::vector<Take>& takes() = 0;
    virtual int activeTake() const = 0;
    virtual void setActiveTake (int index) = 0;
    virtual void setTakeCounter (int number) = 0;
    virtual void setTakeName (const juce::String& name) = 0;
    virtual void storeCurrentTake() = 0;

    virtual void stopRecording() = 0;
    virtual const std::vector<GroovePreset>& groovePresets() const = 0;
    virtual void setRollGenre (int genre) = 0;
    // The host's tempo rules, or the tempo is locked: grooves leave "bpm" alone.
    virtual bool tempoKept() const = 0;
    virtual bool internalPlaying() const = 0;
    virtual void setPlaying (bool play) = 0;
};

class DuskerProcessor;

// The live processor as an edit target.
class ProcessorEditTarget : public EditTarget
{
public:
    explicit ProcessorEditTarget (DuskerProcessor& processor) : p (processor) {}

    PatternModel& pattern() override;
    void commit (const juce::String& label) override;
    void pushUndo (const juce::String& label) override;
    void setGestureMark (bool on) override;
    bool gestureMark() const override;
    void dropRepeatedGestureStep() override;
    float parameter (const char* id) const override;
    float parameterDefault (const char* id) const override;
    void setParameter (const char* id, float value) override;
    std::uint64_t humanizeSeed() const override;
    std::vector<Take>& takes() override;
    int activeTake() const override;
    void setActiveTake (int index) override;
    void setTakeCounter (int number) override;
    void setTakeName (const juce::String& name) override;
    void storeCurrentTake() override;
    void stopRecording() override;
    const std::vector<GroovePreset>& groovePresets() const override;
    void setRollGenre (int genre) override;
    bool tempoKept() const override;
    bool internalPlaying() const override;
    void setPlaying (bool play) override;

private:
    DuskerProcessor& p;
};
} // namespace dusker
