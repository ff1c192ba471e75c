/*
 * Keeps whole-state snapshots in two stacks and moves them between undo and redo. The back of the
 * undo stack is the current state and its front is the base, which stepBack never removes, so
 * reset or a first push has to supply one. A push is checked against the newest step by
 * sameUndoState, which works from cheap comparisons up to full session trees.
 */
#include "processor/UndoHistory.h"
#include "core/HitLayout.h"
#include "core/SessionWriter.h"
#include <cmath>
#include <limits>

namespace dusker
{
namespace
{
// The tolerance is relative, about 0.000014 at 120. The exact test also accepts equal infinities,
// whose difference is NaN, and the last test covers values next to zero.
bool nearlyEqual (float a, float b) noexcept
{
    const float d = std::abs (a - b);
    return a == b || d <= std::numeric_limits<float>::epsilon() * std::max (std::abs (a), std::abs (b))
           || d < std::numeric_limits<float>::min();
}
} // namespace

// The knobs that sameUndoState compares itself, such as density and swing, are not copied here. A
// new snapshot field counts as a change only once it is added here or there.
juce::ValueTree undoComparisonTree (const UndoSnapshot& s)
{
    SessionState session;
    session.pattern = s.pattern;
    session.currentTake = s.currentTake;
    session.rollNumber = s.rollNumber;
    session.reverb = s.reverb;
    session.grooveName = s.takeName;
    session.humanizeSeed = s.humanizeSeed;
    session.probSeed = s.probSeed;
    session.recipe = s.roll;
    session.varySounds = s.varySounds;
    session.rollWith = s.rollWith;
    session.padMap = s.padMap;
    // The kit by its ids, so that changing to another kit of the same name is a step.
    session.packId = s.packId;
    session.kitId = s.kitId;

    auto tree = writeSession (session, s.takes);
    const auto& m = s.master;
    const std::pair<bool, float> effects[] = { { m.ageOn, m.ageMix }, { m.glueOn, m.glueMix },
                                               { m.tapeOn, m.tapeMix }, { m.reverbOn, m.reverbMix },
                                               { m.limiterOn, m.limiterMix } };
    // The index ties each property to its place in the table, so masterOn0 is age and masterOn4
    // the limiter; the bound must match the table's length.
    for (int i = 0; i < 5; ++i)
    {
        tree.setProperty ("masterOn" + juce::String (i), effects[i].first, nullptr);
        tree.setProperty ("masterMix" + juce::String (i), effects[i].second, nullptr);
    }
    tree.setProperty ("masterGain", m.masterGain, nullptr);
    tree.setProperty ("masterPan", m.masterPan, nullptr);
    tree.setProperty ("masterMute", m.masterMute, nullptr);
    tree.setProperty ("fxBypass", m.fxBypass, nullptr);
    return tree;
}

bool sameUndoState (const UndoSnapshot& a, const UndoSnapshot& b)
{
    // The cheap knob values first; the trees only when they agree.
    const std::pair<float, float> knobs[] = { { a.density, b.density }, { a.ghosts, b.ghosts },
                                              { a.swing, b.swing }, { a.humanize, b.humanize },
                                              { a.weird, b.weird }, { a.bpm, b.bpm } };
    for (const auto& [x, y] : knobs)
        if (! nearlyEqual (x, y))
            return false;
    return a.duckTrigger == b.duckTrigger && sameHitLayout (a.pattern, b.pattern)
           && undoComparisonTree (a).isEquivalentTo (undoComparisonTree (b));
}

void UndoHistory::push (UndoSnapshot s)
{
    // This path skips the repeat check, so a group can end equal to the step before it, which
    // dropRepeatedNewest can remove. Because a normal push leaves openTop set, it must be cleared
    // before a new group starts, or the group overwrites the previous step.
    if (merge && openTop && ! undo.empty())
    {
        undo.back() = std::move (s);
        return;
    }
    if (! undo.empty() && sameUndoState (undo.back(), s))
        return;
    undo.push_back (std::move (s));
    ++revision;
    openTop = true;
    redo.clear();
    // The limit counts the base as well; once the oldest state goes, the next one becomes the
    // base.
    while (undo.size() > (size_t) maxUndoSteps)
        undo.pop_front();
}

void UndoHistory::reset (UndoSnapshot base)
{
    undo.clear();
    redo.clear();
    openTop = false;
    undo.push_back (std::move (base));
}

bool UndoHistory::dropRepeatedNewest()
{
    if (undo.size() < 2 || ! sameUndoState (undo.back(), undo[undo.size() - 2]))
        return false;
    undo.pop_back();
    return true;
}

void UndoHistory::replaceTop (UndoSnapshot s)
{
    // With only the base present, overwriting it would leave nothing to step back to, so the state
    // is pushed on top.
    if (undo.size() < 2)
    {
        push (std::move (s));
        return;
    }
    undo.back() = std::move (s);
    redo.clear();
}

bool UndoHistory::stepBack()
{
    if (undo.size() <= 1)
        return false;
    redo.push_back (std::move (undo.back()));
    undo.pop_back();
    return true;
}

bool UndoHistory::stepForward()
{
    if (redo.empty())
        return false;
    undo.push_back (std::move (redo.back()));
    redo.pop_back();
    return true;
}
} // namespace dusker
