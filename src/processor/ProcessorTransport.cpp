// The internal transport and the choice between the host's clock and the processor's own.
#include "processor/DuskerProcessor.h"
#include "processor/ParameterLayout.h"

namespace dusker
{
void DuskerProcessor::setPlaying (bool play)
{
    // While following the host, its transport rules.
    playRequest = play && (standalone || ! syncTempo);
}

// Does nothing while the host is followed, since the host then decides the position.
void DuskerProcessor::seekTo (float steps)
{
    if (! standalone && syncTempo)
        return;
    // The limit stays just under the loop's length: with 16 steps, a request for 20 becomes
    // 15.9999, still inside the last step.
    clock.seekRequest = juce::jlimit (0.0f, (float) clock.loopSteps.load() - 0.0001f, steps);
}

void DuskerProcessor::setSyncTempo (bool follow, bool keepPlaying)
{
    // Tests the old value of syncTempo, so the assignment has to stay at the end. The branch is
    // for a hosted instance that stops following its host.
    if (! standalone && syncTempo && ! follow)
    {
        if (keepPlaying)
        {
            // Keep the loop running at the host's tempo.
            if (auto* bpm = parameters.getParameter (paramid::bpm))
            {
                bpm->beginChangeGesture();
                // currentBpm() still gives the host's tempo here because syncTempo is not yet
                // cleared; cleared earlier, it would give back the processor's own.
                bpm->setValueNotifyingHost (bpm->convertTo0to1 ((float) currentBpm()));
                bpm->endChangeGesture();
            }
            playRequest = clock.displayPlaying.load();
        }
        else
        {
            playRequest = false;
        }
    }
    else if (! keepPlaying)
    {
        playRequest = false;
    }
    syncTempo = follow;
    // Standalone has no host clock, so this stays false whatever was asked.
    clock.followHost = ! standalone && follow;
}

double DuskerProcessor::currentBpm() const
{
    const double host = hostBpm.load();
    const float own = bpmValue != nullptr ? bpmValue->load() : 0.0f;
    // A host tempo of 0 counts as none: with the processor's own at 92, the result is 92.
    const double bpm = ! standalone && syncTempo && host > 0.0 ? host
                       : std::isfinite (own)                   ? (double) own
                                                               : (double) finiteParameterValue (parameters, paramid::bpm);
    return juce::jlimit (SequencerClock::minBpm, SequencerClock::maxBpm, bpm);
}
} // namespace dusker
