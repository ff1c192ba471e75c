/*
 * Joins the mixer's operations to the live processor, mostly by passing calls straight on. The
 * exceptions round the master gain, convert parameter values, choose the route of a commit and
 * look up a lane's sound. No state is kept here besides the processor reference and the optional
 * onCommit.
 */
#include "ui/mixer/MixTarget.h"
#include "processor/DuskerProcessor.h"

namespace dusker
{
PatternModel& ProcessorMixTarget::pattern() { return p.patternToEdit(); }
MasterSettings ProcessorMixTarget::master() const { return p.masterSettings(); }
void ProcessorMixTarget::setMaster (const MasterSettings& m)
{
    // The gain parameter keeps whole steps; a gain between two is taken down, so a mix made
    // against a true-peak ceiling never lands above it by rounding up.
    auto held = m;
    // Without such a ranged parameter, or with an interval of 0, the gain passes unchanged.
    if (auto* gain = dynamic_cast<juce::RangedAudioParameter*> (p.getParameterState().getParameter ("masterGain")))
    {
        const auto& range = gain->getNormalisableRange();
        // With a start of -24 and steps of 0.5, -3.2 is 41.6 steps and becomes -3.5. The added
        // 1.0e-3 keeps a gain already on a step, such as -3.0, from dropping a whole step when the
        // division comes out just under 42.
        if (range.interval > 0.0f)
            held.masterGain = range.start + std::floor ((m.masterGain - range.start) / range.interval + 1.0e-3f) * range.interval;
    }
    p.setMasterSettings (held);
}

bool ProcessorMixTarget::setParameter (const char* id, float value)
{
    auto* parameter = p.getParameterState().getParameter (id);
    if (parameter == nullptr)
        return false;
    const float normalised = parameter->convertTo0to1 (value);
    // Skips telling the host about a change too small to matter. The result is still true, as it
    // says that the parameter exists, not that it moved.
    if (std::abs (normalised - parameter->getValue()) > 0.000001f)
        parameter->setValueNotifyingHost (normalised);
    return true;
}

std::optional<float> ProcessorMixTarget::parameter (const char* id) const
{
    if (auto* raw = p.getParameterState().getRawParameterValue (id))
        return raw->load();
    return std::nullopt;
}

void ProcessorMixTarget::pushUndoStep() { p.pushUndoStep(); }
void ProcessorMixTarget::record (const juce::String& label) { p.edit (label).record(); }
void ProcessorMixTarget::setEditGesture (bool on) { p.setEditGesture (on); }

void ProcessorMixTarget::commit (const juce::String& label)
{
    // A handler replaces the processor's commit, so it must commit the edit itself or no undo step
    // is made.
    if (onCommit)
        onCommit (label);
    else
        p.edit (label).commit();
}

void ProcessorMixTarget::republish() { p.republishState(); }
void ProcessorMixTarget::dropPendingPreview() { p.dropPendingPreview(); }
void ProcessorMixTarget::undo() { p.undo(); }
std::uint64_t ProcessorMixTarget::editCount() const { return p.getEditCount(); }
int ProcessorMixTarget::undoSize() const { return p.getUndoHistory().undoCount(); }
std::uint64_t ProcessorMixTarget::undoRevision() const { return p.getUndoHistory().revision; }
void ProcessorMixTarget::storeCurrentTake() { p.storeCurrentTake(); }
double ProcessorMixTarget::tempo() const { return p.currentBpm(); }

// The pointer is for comparing sounds and carries no ownership. It is null without a kit, for an
// index outside the kit's lanes, and for a pattern lane with ns set.
const void* ProcessorMixTarget::laneSound (int lane) const
{
    const auto* kit = p.getSoundBank().getCurrent();
    if (kit == nullptr || lane < 0 || lane >= LoadedKit::laneCount)
        return nullptr;
    if (lane < (int) p.getPattern().lanes.size() && p.getPattern().lanes[(size_t) lane].ns)
        return nullptr;
    return kit->samples[(size_t) lane].get();
}

bool ProcessorMixTarget::playing() const { return p.getClock().displayPlaying.load(); }
void ProcessorMixTarget::setPlaying (bool play) { p.setPlaying (play); }
void ProcessorMixTarget::setFadeOut (bool on) { p.setEditorFade (on); }
// Asking for the fade does not mean silence yet: call setFadeOut first, then watch this until it
// turns true.
bool ProcessorMixTarget::faded() const { return p.getOutputSilent().load(); }
MixCapture& ProcessorMixTarget::capture() { return p.getMixCapture(); }
bool ProcessorMixTarget::startAutoMix (int character, float amount) { return p.startAutoMix (character, amount); }
void ProcessorMixTarget::cancelAutoMix() { p.cancelAutoMix(); }
bool ProcessorMixTarget::autoMixWorking() const { return p.autoMixRunning(); }
float ProcessorMixTarget::autoMixProgress() const { return p.autoMixProgress(); }
std::optional<juce::String> ProcessorMixTarget::pollAutoMix() { return p.pollAutoMix(); }
std::shared_ptr<const automix::Result> ProcessorMixTarget::autoMixResult() const { return p.currentAutoMixResult(); }
void ProcessorMixTarget::publishAutoMixResult (std::shared_ptr<const automix::Result> result)
{
    // Moves the shared pointer on; the result itself is shared and not copied.
    p.publishAutoMixResult (std::move (result));
}
} // namespace dusker
