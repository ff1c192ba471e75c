// Reworking the rack as a whole: moving a lane, clearing the machine, clearing the steps. Each is
// one undo step of its own.
#include "processor/DuskerProcessor.h"
#include "processor/LaneNames.h"

namespace dusker
{
namespace
{
// Lanes, their sounds and their steps are not touched here; both callers deal with those
// themselves.
void resetChainAndRoll (PatternModel& p)
{
    for (auto& page : p.pages)
        page.clear();
    // Only the first page counts as saved, in line with activeVariation going back to 0.
    p.pageSaved = { true, false, false, false };
    p.activeVariation = 0;
    p.fillEvery = 0;
    p.followChain = false;
    p.chain = {};
    p.chainLength = 4;
    p.rollOn = false;
    p.rollFamily = 0;
    p.rollVariant = 0;
    p.rollFills = 0.5f;
    p.rollHit = 0.0f;
    p.rollMode = 0;
    p.rollPercussion = 0;
}

// Where lane i sits once lane `from` has moved to `to`.
int movedIndex (int i, int from, int to) noexcept
{
    if (i == from)
        return to;
    // Moving down closes the gap: from 1 to 3, lanes 2 and 3 become 1 and 2, and lane 4 stays.
    if (from < i)
        return to >= i ? i - 1 : i;
    // Moving up pushes the lanes between down by one: from 3 to 1, lanes 1 and 2 become 2 and 3,
    // and lane 0 stays.
    if (from > i)
        return to <= i ? i + 1 : i;
    return i;
}
} // namespace

void DuskerProcessor::moveLane (int from, int to)
{
    const int count = (int) pattern.lanes.size();
    if (from == to || from < 0 || to < 0 || from >= count || to >= count)
        return;
    // The name is read before the move, since index `from` holds another lane afterwards.
    const auto label = "MOVE " + laneNameWithNumber (pattern.lanes[(size_t) from]).toUpperCase();
    auto moveEntry = [from, to] (auto& list)
    {
        auto item = std::move (list[(size_t) from]);
        // Erasing before inserting makes `to` the final index: A B C D with 0 moved to 2 gives B C
        // A D.
        list.erase (list.begin() + from);
        list.insert (list.begin() + to, std::move (item));
    };
    moveEntry (pattern.lanes);
    for (size_t page = 0; page < pattern.pages.size(); ++page)
    {
        if (! pattern.pageSaved[page])
            continue;
        // A saved page may hold a different number of entries than there are lanes; sizing it
        // first makes both indexes valid in it.
        pattern.pages[page].resize ((size_t) count);
        moveEntry (pattern.pages[page]);
    }
    // duckSrc is a lane index, so it must follow the lane it names; a negative one names no source
    // and stays.
    for (auto& lane : pattern.lanes)
        if (lane.duckSrc >= 0)
            lane.duckSrc = movedIndex (lane.duckSrc, from, to);
    edit (label).commit();
}

void DuskerProcessor::clearAll()
{
    setRecording (false); // the hits recorded so far land first
    pendingSnapshot.reset();
    playRequest = false;
    // In a plug-in with syncTempo on, the position is left alone.
    if (standalone || ! syncTempo)
        seekTo (0.0f);
    padInput.releaseAllPads();
    auditionWord.word.store (0);
    samplePreview.clearCurrent();
    auditionPlayer.stop();
    packPreviewPlayer.stop();
    chopVoices.publishBank (nullptr);
    undoLabel = "CLEAR ALL";

    pattern.lanes.clear();
    pattern.removedParts = 0;
    resetChainAndRoll (pattern);
    pattern.retainedBars = 1;
    pattern.bars = 1;
    takes.clear();
    activeTakeIndex = -1;
    rollNumber = 1;
    takeName = "TAKE 1";
    recorder.takeRecordedLanes();

    reloadLaneSamples();
    patternChanged();
    // No tail of the cleared machine may keep sounding.
    resetRequest = true;
}

void DuskerProcessor::clearSequencer()
{
    // Recording stops before the steps are emptied, so hits still waiting to land cannot reappear
    // in the cleared pattern.
    setRecording (false);
    undoLabel = "CLEAR SEQUENCER";
    for (auto& lane : pattern.lanes)
        for (auto& step : lane.steps)
            step.clear();
    resetChainAndRoll (pattern);
    patternChanged();
}

float DuskerProcessor::laneDuckAmount (int n) const
{
    // An index outside the rack, such as -1, gives no ducking.
    return n >= 0 && (size_t) n < pattern.lanes.size() ? pattern.lanes[(size_t) n].duckAmt : 0.0f;
}
} // namespace dusker
