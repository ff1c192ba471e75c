// The session's settings that the pages change: the playback speed and DAW sync (each one undo
// step), the pad note map (what plays changes with it), the bars a page shows, the take counter
// and the roll's genre (no step: the edit that changes them commits).
#include "processor/DuskerProcessor.h"

namespace dusker
{
void DuskerProcessor::setPlaybackSpeed (double timeMultiplier)
{
    pattern.timeMultiplier = timeMultiplier;
    edit ("PLAYBACK SPEED").commit();
    storeCurrentTake();
}

void DuskerProcessor::toggleSyncTempo()
{
    setSyncTempo (! syncTempo, true);
    edit ({}).record();
}

void DuskerProcessor::setPadMap (int map)
{
    padMap = juce::jlimit (0, 2, map);
    // The lanes' notes reach the audio thread with the next snapshot.
    edit ({}).commit();
}

void DuskerProcessor::setPageBars (int bars)
{
    pageBars = juce::jlimit (1, 2, bars);
}

void DuskerProcessor::setRollNumber (int number)
{
    rollNumber = number;
}

void DuskerProcessor::setRollGenre (int genre)
{
    rollRecipe.family = genre;
    rollRecipe.variant = -1;
}
} // namespace dusker
