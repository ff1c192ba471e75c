#include "ui/shared/EditTarget.h"
#include "processor/DuskerProcessor.h"

namespace dusker
{
PatternModel& ProcessorEditTarget::pattern() { return p.pattern; }

void ProcessorEditTarget::commit (const juce::String& label)
{
    p.edit (label).commit();
}

void ProcessorEditTarget::pushUndo (const juce::String& label)
{
    p.edit (label).record();
}

void ProcessorEditTarget::setGestureMark (bool on)
{
    p.setEditGesture (on);
}

bool ProcessorEditTarget::gestureMark() const { return p.editGesture(); }

void ProcessorEditTarget::dropRepeatedGestureStep()
{
    p.dropRepeatedGestureStep();
}

float ProcessorEditTarget::parameter (const char* id) const
{
    if (auto* value = p.parameters.getRawParameterValue (id))
        return value->load();
    return 0.0f;
}

float ProcessorEditTarget::parameterDefault (const char* id) const
{
    if (auto* param = p.parameters.getParameter (id))
        return p.parameters.getParameterRange (id).convertFrom0to1 (param->getDefaultValue());
    return 0.0f;
}

void ProcessorEditTarget::setParameter (const char* id, float value)
{
    if (auto* param = p.parameters.getParameter (id))
        param->setValueNotifyingHost (param->convertTo0to1 (value));
}

std::uint64_t ProcessorEditTarget::humanizeSeed() const { return p.humanizeSeed.load(); }
std::vector<Take>& ProcessorEditTarget::takes() { return p.takes; }
int ProcessorEditTarget::activeTake() const { return p.activeTakeIndex; }
void ProcessorEditTarget::setActiveTake (int index) { p.setActiveTakeIndex (index); }
void ProcessorEditTarget::setTakeCounter (int number) { p.setRollNumber (number); }
void ProcessorEditTarget::setTakeName (const juce::String& name) { p.setTakeName (name); }
void ProcessorEditTarget::storeCurrentTake() { p.storeCurrentTake(); }
void ProcessorEditTarget::stopRecording() { p.setRecording (false); }
const std::vector<GroovePreset>& ProcessorEditTarget::groovePresets() const { return p.groovePresets; }

void ProcessorEditTarget::setRollGenre (int genre)
{
    p.setRollGenre (genre);
}

bool ProcessorEditTarget::tempoKept() const
{
    const bool followsHost = p.wrapperType != juce::AudioProcessor::wrapperType_Standalone && p.syncTempo;
    return followsHost || p.rollRecipe.tempoLock;
}

bool ProcessorEditTarget::internalPlaying() const { return p.clock.displayPlaying.load(); }
void ProcessorEditTarget::setPlaying (bool play) { p.setPlaying (play); }
} // namespace dusker
