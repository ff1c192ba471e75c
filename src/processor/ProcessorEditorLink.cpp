// What the processor offers its editor: how the window is made, the gesture mark and pad hits.
#include "processor/DuskerProcessor.h"

namespace dusker
{
namespace
{
std::atomic<DuskerProcessor::EditorFactory> editorFactory { nullptr };
} // namespace

void DuskerProcessor::setEditorFactory (EditorFactory factory) noexcept
{
    editorFactory.store (factory);
}

juce::AudioProcessorEditor* DuskerProcessor::createEditor()
{
    if (auto* make = editorFactory.load())
        return make (*this);
    // A processor built without the interface (tests of the processor alone).
    return new juce::GenericAudioProcessorEditor (*this);
}

void DuskerProcessor::setEditorTakesControllers (bool editorTakes)
{
    if (editorTakes)
        learnedControllerTimer.stopTimer();
    else if (! learnedControllerTimer.isTimerRunning())
        learnedControllerTimer.startTimerHz (30);
}

void DuskerProcessor::setEditGesture (bool on) noexcept
{
    undoHistory.merge = on;
    undoHistory.openTop = false;
}

void DuskerProcessor::dropRepeatedGestureStep()
{
    if (undoHistory.merge && undoHistory.openTop && undoHistory.dropRepeatedNewest())
        undoHistory.openTop = false;
}

void DuskerProcessor::hitPad (int lane, float velocity) noexcept
{
    // The held bit is set for any pad, so note repeat plays it once its lane exists.
    if (lane >= 0 && lane < 12)
        padInput.setPadHeld (lane, true);
    if (padInput.noteRepeat() || lane < 0 || lane >= (int) pattern.lanes.size())
        return;
    padInput.pushTap ({ (std::int32_t) lane, padInput.tapVelocity (velocity) });
}
} // namespace dusker
