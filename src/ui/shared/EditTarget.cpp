/*
 * Carries edit operations over to the live processor and keeps no state beyond a reference to it,
 * so the processor has to outlive the target. A page changes what pattern() or takes() returns in
 * place, then calls commit or pushUndo to record the step. Parameter values cross this interface
 * in plain units, and the conversion to and from the normalised 0..1 scale happens here.
 */
#include "ui/shared/EditTarget.h"
#include "processor/DuskerProcessor.h"

namespace dusker
{
PatternModel& ProcessorEditTarget::pattern() { return p.patternToEdit(); }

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
    if (auto* value = p.getParameterState().getRawParameterValue (id))
        return value->load();
    return 0.0f;
}

float ProcessorEditTarget::parameterDefault (const char* id) const
{
    // getDefaultValue is normalised, so the parameter's own range turns it back into plain units:
    // on a linear range of 60 to 180 a default of 0.5 reads 120.
    if (auto* param = p.getParameterState().getParameter (id))
        return p.getParameterState().getParameterRange (id).convertFrom0to1 (param->getDefaultValue());
    return 0.0f;
}

void ProcessorEditTarget::setParameter (const char* id, float value)
{
    // An unknown id is ignored. setValueNotifyingHost expects 0..1, hence the conversion first.
    if (auto* param = p.getParameterState().getParameter (id))
        param->setValueNotifyingHost (param->convertTo0to1 (value));
}

std::uint64_t ProcessorEditTarget::humanizeSeed() const { return p.getHumanizeSeed().load(); }
std::vector<Take>& ProcessorEditTarget::takes() { return p.takesToEdit(); }
int ProcessorEditTarget::activeTake() const { return p.getActiveTakeIndex(); }
void ProcessorEditTarget::setActiveTake (int index) { p.setActiveTakeIndex (index); }
void ProcessorEditTarget::setTakeCounter (int number) { p.setRollNumber (number); }
void ProcessorEditTarget::setTakeName (const juce::String& name) { p.setTakeName (name); }
void ProcessorEditTarget::storeCurrentTake() { p.storeCurrentTake(); }
void ProcessorEditTarget::stopRecording() { p.setRecording (false); }
const std::vector<GroovePreset>& ProcessorEditTarget::groovePresets() const { return p.getGroovePresets(); }

void ProcessorEditTarget::setRollGenre (int genre)
{
    p.setRollGenre (genre);
}

bool ProcessorEditTarget::tempoKept() const
{
    // The sync switch counts only in a plug-in, since a standalone window has no host to follow.
    const bool followsHost = p.wrapperType != juce::AudioProcessor::wrapperType_Standalone && p.getSyncTempo();
    return followsHost || p.getRollRecipe().tempoLock;
}

bool ProcessorEditTarget::internalPlaying() const { return p.getClock().displayPlaying.load(); }
void ProcessorEditTarget::setPlaying (bool play) { p.setPlaying (play); }
} // namespace dusker
