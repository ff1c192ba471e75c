/*
 * Moves each batch through three stages: add queues it, run on the worker thread scans it and
 * builds kits into results, and timerCallback passes those to onResults and counts the outcomes.
 * The lock guards queue, results, state, busy and coverFolder, while the cancel flag and change
 * counter are atomic. Slow work, meaning the scan, the kit building and the library callback, runs
 * outside the lock so progress can be read meanwhile. An import ends in timerCallback, once queue,
 * worker and results are all idle.
 */
#include "kitbuilder/KitImport.h"

namespace dusker
{
KitImport::KitImport() : juce::Thread ("Tolva kit import")
{
    // The formats must be registered before the thread starts, since the worker reads with them.
    formats.registerBasicFormats();
    startThread (juce::Thread::Priority::background);
}

KitImport::~KitImport()
{
    // The timer stops first so no delivery starts during teardown, and notify ends the worker's
    // idle wait. The thread must be gone before this returns, because run uses members that are
    // destroyed next.
    stopTimer();
    cancelRequested = true;
    signalThreadShouldExit();
    notify();
    if (! waitForThreadToExit (4000))
        waitForThreadToExit (-1);
}

void KitImport::setCoverFolder (const juce::File& folder)
{
    const juce::ScopedLock sl (lock);
    coverFolder = folder;
}

void KitImport::add (const juce::StringArray& paths)
{
    if (paths.isEmpty())
        return;
    {
        const juce::ScopedLock sl (lock);
        // Counts start afresh only when nothing is running; a batch added during an import adds to
        // the same totals.
        if (! state.active)
            state = {};
        state.active = true;
        queue.push_back (paths);
        // Clears an earlier cancel, which would otherwise make the worker drop the new batch at
        // once.
        cancelRequested = false;
    }
    changed();
    startTimer (30);
    notify();
}

KitImport::Progress KitImport::progress() const
{
    const juce::ScopedLock sl (lock);
    return state;
}

// Waiting batches are dropped and the worker stops at its next check. Kits already in results are
// still delivered by the timer.
void KitImport::cancel()
{
    cancelRequested = true;
    {
        const juce::ScopedLock sl (lock);
        queue.clear();
        if (state.active)
            state.stopped = true;
    }
    changed();
}

bool KitImport::isBusy() const
{
    const juce::ScopedLock sl (lock);
    return ! queue.empty() || busy || ! results.empty();
}

void KitImport::run()
{
    while (! threadShouldExit())
    {
        juce::StringArray batch;
        {
            // Taking the batch and setting busy happen under one lock, so isBusy and the timer
            // never see an empty queue and an idle worker while a batch is in hand.
            const juce::ScopedLock sl (lock);
            if (! queue.empty())
            {
                batch = std::move (queue.front());
                queue.pop_front();
                busy = state.scanning = true;
            }
        }
        // add refuses empty lists, so an empty batch means the queue had nothing. notify cuts the
        // wait short.
        if (batch.isEmpty())
        {
            wait (500);
            continue;
        }
        changed();
        juce::Array<juce::File> paths;
        // juce::File expects an absolute path, so relative ones are left out here.
        for (const auto& p : batch)
            if (juce::File::isAbsolutePath (p))
                paths.add (juce::File (p));
        const auto scan = kit::analyzeImport (paths, &cancelRequested);
        {
            const juce::ScopedLock sl (lock);
            state.scanning = false;
            state.found += (int) scan.kits.size();
            state.emptyFolders += scan.emptyFolders.size();
            state.looseFiles += scan.looseFiles;
            state.leftOut += scan.leftOut;
            state.limited = state.limited || scan.limited;
        }
        changed();

        int attempted = 0;
        for (const auto& candidate : scan.kits)
        {
            if (threadShouldExit() || cancelRequested)
                break;
            juce::File covers;
            {
                const juce::ScopedLock sl (lock);
                state.current = candidate.name;
                covers = coverFolder;
            }
            changed();
            UserKit kit;
            kit.id = "user." + juce::Uuid().toString();
            kit.source = "imported";
            kit.coverHue = -1.0f;
            kit.bpm = 0.0;
            kit.coverRoll = 0;
            const bool built = candidate.makeUserKit (kit, formats, &cancelRequested, covers);
            {
                // A built kit is not counted as done until the library has answered in
                // timerCallback; one without sounds never gets there, so it is counted here. A
                // cancelled build counts as neither and leaves the loop before attempted goes up.
                const juce::ScopedLock sl (lock);
                if (built)
                    results.push_back (std::move (kit));
                else if (cancelRequested)
                    break;
                else
                {
                    ++state.noSounds;
                    ++state.done;
                }
            }
            changed();
            ++attempted;
        }
        {
            const juce::ScopedLock sl (lock);
            // Takes back the kits a cancel left untried so done can catch up with found: 10 found
            // and 4 attempted adds -6. After a full run it adds 0.
            state.found += attempted - (int) scan.kits.size();
            state.current = {};
            busy = false;
        }
        changed();
    }
}

void KitImport::timerCallback()
{
    std::vector<UserKit> kits;
    {
        const juce::ScopedLock sl (lock);
        // The finished kits are moved out under the lock, and the callback then runs without it.
        kits = std::exchange (results, {});
    }
    if (! kits.empty())
    {
        const auto outcomes = onResults != nullptr ? onResults (kits) : std::vector<LibraryIndex::ImportOutcome>();
        const juce::ScopedLock sl (lock);
        for (size_t i = 0; i < kits.size(); ++i)
        {
            ++state.done;
            // A kit without a matching outcome, as when no callback is set, counts as not saved.
            if (i >= outcomes.size())
            {
                ++state.notSaved;
                continue;
            }
            const auto& o = outcomes[i];
            if (o.kitId.isNotEmpty() && ! state.kitIds.contains (o.kitId))
                state.kitIds.add (o.kitId);
            if (o.status == LibraryIndex::ImportOutcome::added || o.status == LibraryIndex::ImportOutcome::updated)
            {
                state.sounds += o.soundCount;
                state.unsureSounds += o.unsureCount;
            }
            switch (o.status)
            {
                case LibraryIndex::ImportOutcome::added:
                    ++state.added;
                    state.addedNames.add (o.kitName);
                    state.lastAddedId = o.kitId;
                    break;
                case LibraryIndex::ImportOutcome::updated: ++state.updated; break;
                case LibraryIndex::ImportOutcome::alreadyHere: ++state.alreadyHere; break;
                default: ++state.notSaved; break;
            }
        }
        changed();
    }
    const juce::ScopedLock sl (lock);
    // The three conditions are read under one lock, so a batch added meanwhile can't be missed.
    // The counts stay readable until the next add.
    if (state.active && queue.empty() && ! busy && results.empty())
    {
        state.active = false;
        stopTimer();
        changed();
    }
}
} // namespace dusker
