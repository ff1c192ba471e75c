// The take row's model half: a take made the live session, takes added, taken out, renamed,
// moved and placed, the step-page versions and the vary amount.
#include "processor/DuskerProcessor.h"
#include "core/LaneFactory.h"
#include "processor/ParameterLayout.h"
#include "processor/TakeNumbers.h"

namespace dusker
{
// Changes the row of takes and the live session together. Adopting a take copies it into the live
// pattern, parameters, recipe and seeds, while the other edits work on the list and then correct
// activeTakeIndex, which says where storeCurrentTake writes the live state. Indices passed to
// erase, name and move must be valid, as they are used unchecked. Take numbers grow from the
// highest one known, so an appended take does not repeat a number in the row.
int nextTakeNumber (const DuskerProcessor& p)
{
    // With a roll number of 7 and takes 3 and 9 the result is 10; with no takes and a roll number
    // of 0 or less it is 1.
    int highest = std::max (p.getRollNumber(), 0);
    for (const auto& take : p.getTakes())
        highest = std::max (highest, take.number);
    return highest + 1;
}

// True for "Take 12" in upper or lower case, false for "TAKE 12B" and for "TAKE" without digits.
bool isNumberedTakeName (const juce::String& name)
{
    const auto upper = name.trim().toUpperCase();
    const auto digits = upper.substring (5).trim();
    return upper.startsWith ("TAKE ") && digits.isNotEmpty() && digits.containsOnly ("0123456789");
}

void DuskerProcessor::adoptTake (const Take& take, int index, bool ownTempo)
{
    // Everything of the take first, so the commit's store into the current take keeps it.
    pattern = take.pattern;
    setActiveTakeIndex (index);
    applyTake (take);
    setPlainParameter (*this, paramid::density, take.density);
    setPlainParameter (*this, paramid::ghosts, take.ghosts);
    setPlainParameter (*this, paramid::weird, take.weird);
    setPlainParameter (*this, paramid::swing, take.swing);
    setPlainParameter (*this, paramid::humanize, take.humanize);
    auto roll = take.roll;
    // Colour, tempo lock and auto ducking stay as the live session has them; the rest of the
    // recipe comes from the take.
    roll.colour = rollRecipe.colour;
    roll.tempoLock = rollRecipe.tempoLock;
    roll.autoDucking = rollRecipe.autoDucking;
    rollRecipe = roll;
    // The lock tested here is the live one, copied in above. ownTempo overrides it, but a followed
    // host tempo still wins.
    if (take.bpm > 0.0 && (ownTempo || ! roll.tempoLock) && ! followsHostTempo())
        setPlainParameter (*this, paramid::bpm, (float) take.bpm);
    humanizeSeed.store (take.humanizeSeed);
    probSeed.store (take.probSeed);
    setTakeName (take.displayName());
}

void DuskerProcessor::appendTake (const Take& take)
{
    // Raised, not replaced, so adding an older take cannot make later numbers repeat.
    rollNumber = std::max (rollNumber, take.number);
    takes.push_back (take);
}

void DuskerProcessor::eraseTake (int index)
{
    const int was = activeTakeIndex;
    takes.erase (takes.begin() + index);
    // Nothing may be stored into a take that is gone.
    if (index == was)
        setActiveTakeIndex (-1);
    else if (index < was)
        setActiveTakeIndex (was - 1);
}

void DuskerProcessor::emptyDisc()
{
    pattern = defaultPattern();
    setTakeName ("TAKE 1");
    edit ("DELETE DISC").commit();
}

void DuskerProcessor::nameTake (int index, const juce::String& name)
{
    takes[(size_t) index].name = name;
    if (index == activeTakeIndex)
        setTakeName (name);
}

// The target index counts in the row after the take has been lifted out, so it is also the take's
// final index.
void DuskerProcessor::moveTake (int from, int to)
{
    const int c = activeTakeIndex;
    auto moved = std::move (takes[(size_t) from]);
    takes.erase (takes.begin() + from);
    takes.insert (takes.begin() + to, std::move (moved));
    int next = c;
    if (c >= 0)
    {
        // With takes A B C D and C active (2), moving A from 0 to 3 gives B C D A, so C is now 1.
        // Moving D from 3 to 1 gives A D B C, so C is now 3.
        if (from == c)
            next = to;
        else if (from < c)
            next = to >= c ? c - 1 : c;
        else
            next = to <= c ? c + 1 : c;
    }
    setActiveTakeIndex (next);
}

void DuskerProcessor::showVersion (int version)
{
    pattern.setStepPage (version);
    edit ("VERSION " + juce::String::charToString ((juce::juce_wchar) ('A' + version))).commit();
    storeCurrentTake();
}

void DuskerProcessor::setVaryPercent (int percent)
{
    // Snaps to steps of 5 between 5 and 100: 7 becomes 5, 8 becomes 10 and 103 becomes 100. An
    // unchanged result returns early and adds no undo step.
    const int v = percent <= 4 ? 5 : std::min (100, juce::roundToInt ((float) percent / 5.0f) * 5);
    if (v == varyPercent)
        return;
    varyPercent = v;
    pushUndoStep();
}

// A slot inside the row is replaced and keeps its number; a slot outside it, such as -1, appends
// with a new number. The caller's take is changed too, and the index where it landed is returned.
int DuskerProcessor::placeTakeInRow (Take& take, int slot)
{
    if (isNumberedTakeName (take.name))
        take.name.clear();
    if (slot >= 0 && slot < (int) takes.size())
    {
        take.number = takes[(size_t) slot].number;
        if (slot == activeTakeIndex)
            setActiveTakeIndex (-1); // the live loop must not be stored over the placed take
        takes[(size_t) slot] = take;
        return slot;
    }
    take.number = nextTakeNumber (*this);
    rollNumber = take.number;
    takes.push_back (take);
    return (int) takes.size() - 1;
}
} // namespace dusker
