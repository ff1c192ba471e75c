// Live recording and note teaching on the message thread: the recorder's and the pad input's
// results become pattern edits through the edit commit.
#include "processor/DuskerProcessor.h"

namespace dusker
{
void DuskerProcessor::setRecording (bool on)
{
    if (on == recorder.isRecording())
        return;
    if (on)
    {
        recorder.start (clock.displayPlaying.load());
        // A recording pass is undone in one step.
        undoHistory.merge = true;
        undoHistory.openTop = false;
        return;
    }
    mergeRecordedHits();
    undoHistory.merge = false;
    undoHistory.openTop = false;
    recorder.stop();
}

bool DuskerProcessor::mergeRecordedHits()
{
    if (! recorder.placeWaitingHits (pattern, playFeel()))
        return false;
    undoLabel = "RECORD";
    patternChanged();
    return true;
}

std::vector<std::int32_t> DuskerProcessor::collectRecordedHits()
{
    mergeRecordedHits();
    return recorder.takeRecordedLanes();
}

int DuskerProcessor::takeLearnedNote()
{
    auto learned = padInput.takeLearnedNote (pattern, padMap);
    if (learned.lane < 0)
        return -1;
    undoLabel = learned.undoLabel;
    patternChanged();
    return learned.lane;
}
} // namespace dusker
