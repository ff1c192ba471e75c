/*
 * Carries one automatic mix of the live loop from the snapshot in start to keep or cancel. start
 * sets the solver and the listening pass going; tick then polls both without blocking and passes
 * the result to the timeline. Stages reported to autoMixStage become previews and, at 9, the final
 * write. These share one pending action behind the output fade, so a newer one replaces an older
 * one still waiting. After each of these writes startRevision is taken again, or loopMoved would
 * read it as an edit and tick would end the run.
 */
#include "ui/mixer/AutoMixRun.h"
#include "diagnostics/ActivityScope.h"
#include "diagnostics/DiagnosticsLog.h"

namespace dusker
{
namespace
{
void log (const juce::String& line)
{
    diagnostics::DiagnosticsLog::instance().write (line);
}

int loopStepCount (const PatternModel& pattern)
{
    // The bar count is held to 1 to 4, so 0 bars still give 16 steps and 6 bars give 64.
    return juce::jlimit (1, 4, (int) pattern.bars) * 16;
}
} // namespace

bool laneSoundsInLoop (MixTarget& target, int i)
{
    const auto& pattern = target.pattern();
    if (i < 0 || i >= (int) pattern.lanes.size())
        return false;
    const auto& lane = pattern.lanes[(size_t) i];
    if (lane.muted || target.laneSound (i) == nullptr)
        return false;
    // A lane may hold fewer steps than the loop, and hits past the loop's end do not count, so the
    // shorter of the two bounds the search.
    const int steps = juce::jmin (loopStepCount (pattern), (int) lane.steps.size());
    for (int s = 0; s < steps; ++s)
        if (! lane.steps[(size_t) s].empty())
            return true;
    return false;
}

juce::String AutoMixRun::couldNotFinishText()
{
    return juce::String::fromUTF8 ("AUTO MIX COULD NOT FINISH \xe2\x80\x94 THE LOOP IS AS IT WAS");
}

AutoMixRun::~AutoMixRun()
{
    // A run must not go on for a window that has closed.
    endAutoMix();
}

juce::String AutoMixRun::start (int character, float amount)
{
    if (isRunning)
        return {};
    // A cancelled solver still winding down would make the next start wait for it.
    if (target.autoMixWorking())
        return "AUTO MIX IS WORKING";
    const int steps = loopStepCount (target.pattern());
    bool any = false;
    for (int i = 0; i < (int) juce::jmin<size_t> (target.pattern().lanes.size(), 12) && ! any; ++i)
        any = laneSoundsInLoop (target, i);
    if (! any)
        return "ADD SOUNDS AND NOTES BEFORE AUTO MIX";

    const diagnostics::ActivityScope activity ("starting AUTO MIX");
    log ("AUTO MIX started");
    // Read before the undo step is pushed, because keptMixCurrent compares the undo size and edit
    // count, which that step may move.
    const bool wasCurrent = keptMixCurrent();
    // The loop as it was, for undo to return to.
    target.pushUndoStep();
    beforeMix = automix::captureMix (target.pattern(), target.master());
    // takeResult compares against this pointer to tell a new result from the one already there.
    resultBefore = target.autoMixResult();
    if (! target.startAutoMix (character, juce::jlimit (0.0f, 1.0f, amount)))
        return "ADD SOUNDS AND NOTES BEFORE AUTO MIX";

    // A dressing of the previous result must not land on this run.
    if (dressCancel != nullptr)
        dressCancel->store (true);
    // Replacing a future from std::async waits for its task to end, so the cancel flag is raised
    // first to let the dressing stop early.
    dressing = {};
    otherMix.reset();
    otherChosen = comparingBefore = false;
    isRunning = true;
    loopChanged = finalApplied = finalRecorded = false;
    keptWasCurrent = wasCurrent;
    result.reset();
    // Comes after pushUndoStep, so that step is part of the baseline, and before the tempo is used
    // below.
    rebase();
    const double bpm = juce::jmax (startTempo, 20.0);
    // A step lasts 15 / bpm seconds. At 120 bpm 16 steps take 2 s and are heard twice, 32 armed
    // steps in all; 64 steps take 8 s and are heard once. The floor of 20 bpm keeps the division
    // away from zero.
    const int passes = steps * 15.0 / bpm <= 4.0 ? 2 : 1;
    // A short loop is heard twice. Entries that earlier passes left untaken go first.
    auto& capture = target.capture();
    MixCaptureEntry stale;
    takeCaptureFor (capture.queue, stale, 0);
    listenRequest = capture.arm (passes * steps);
    timeline.reset();
    timeline.passes = passes;
    timeline.stage = 1;
    if (! target.playing())
        target.setPlaying (true);
    return {};
}

void AutoMixRun::rebase()
{
    startRevision = target.undoRevision();
    startTempo = target.tempo();
    for (int i = 0; i < 12; ++i)
        startSounds[(size_t) i] = target.laneSound (i);
}

// The one test of a changed loop, used before the result and after it alike.
bool AutoMixRun::loopMoved() const
{
    // A tempo drift from 120 to 120.005 is ignored, while 120.02 counts as a change.
    if (std::abs (target.tempo() - startTempo) >= 0.01)
        return true;
    const int lanes = (int) juce::jmin<size_t> (target.pattern().lanes.size(), 12);
    for (int i = 0; i < lanes; ++i)
        if (target.laneSound (i) != startSounds[(size_t) i])
            return true;
    // Recorded steps, not commits: the processor's own commits that change nothing (sounds
    // refitted in the background) do not count as an edit of the loop.
    return target.undoRevision() != startRevision;
}

juce::String AutoMixRun::tick (int ms, double nowMs)
{
    // Kept for fades begun between ticks, by autoMixStage, compare or a chosen variant, which have
    // no time of their own.
    clockMs = nowMs;
    // Done before the running test, because a fade can outlast its run and the output must still
    // come back up.
    if (isFading)
        completeFade (nowMs);
    if (! isRunning)
        return {};

    if (loopMoved())
    {
        // With a result in hand, or no solver left working, a changed loop ends the run and stays
        // as edited. Otherwise the solver goes on, and the new baseline stops the same change from
        // being found again on the next tick.
        if (result != nullptr || ! target.autoMixWorking())
        {
            endAutoMix();
            return {};
        }
        loopChanged = true;
        rebase();
    }

    // The pass's entry is only taken off the queue; the progress says what was heard.
    auto& capture = target.capture();
    MixCaptureEntry entry;
    takeCaptureFor (capture.queue, entry, listenRequest);
    timeline.heardFraction = juce::jlimit (0.0f, 1.0f, capture.progress.load());
    // Latched: a later fall in the capture's progress does not clear it here.
    if (timeline.heardFraction >= 1.0f)
        timeline.heard = true;
    if (timeline.heard && result == nullptr && timeline.stage == 1)
        timeline.stage = 2;
    if (result != nullptr && ! timeline.running && timeline.stage != 0)
        timeline.resultIn();

    if (result == nullptr)
    {
        std::optional<juce::String> text;
        try
        {
            text = target.pollAutoMix();
        }
        catch (...)
        {
            return cancel (couldNotFinishText());
        }
        if (text)
        {
            auto caption = takeResult (*text);
            // takeResult may have cancelled the run, and its caption, possibly empty, must then be
            // returned before the timeline moves on.
            if (! isRunning)
                return caption;
        }
    }
    takeDressing();
    timeline.advance (ms);
    return {};
}

juce::String AutoMixRun::takeResult (const juce::String& text)
{
    auto fresh = target.autoMixResult();
    // Text also arrives for failures, so only a new and successful result is accepted. "CANCELLED"
    // gives an empty caption; other text is shown after "AUTO MIX: ".
    if (fresh == nullptr || fresh == resultBefore || ! fresh->ok)
        return cancel (text == "CANCELLED" ? juce::String() : "AUTO MIX: " + text);
    result = fresh;
    shownMix = result->steps[4];
    // The loop was edited while the solver worked, so nothing is previewed. The mix now in the
    // loop becomes both what keep writes and what cancel restores, finalApplied blocks finishShow,
    // and the timeline goes straight to stage 9.
    if (loopChanged)
    {
        currentMix = automix::captureMix (target.pattern(), target.master());
        shownMix = currentMix;
        finalApplied = true;
        timeline.restored = true;
        timeline.running = true;
        timeline.time = 13.3f;
        timeline.stage = 9;
        return {};
    }
    timeline.resultIn();
    return {};
}

void AutoMixRun::autoMixStage (int stage)
{
    if (! isRunning || result == nullptr || loopChanged)
        return;
    // Stage 6 previews steps[2], 7 steps[3] and 8 steps[4].
    if (stage >= 6 && stage <= 8)
        previewMix (result->steps[(size_t) (stage - 4)]);
    else if (stage == 9)
        runMixFade ([this] { finishShow(); }, clockMs);
}

bool AutoMixRun::compare (bool after)
{
    // Before the final mix is written its fade is still pending, and a compare would replace it.
    if (! isRunning || result == nullptr || loopChanged || ! finalApplied || timeline.stage != 9)
        return false;
    comparingBefore = ! after;
    // shownMix is left alone, so keep applies the result even while the earlier loop is being
    // heard.
    previewMix (after ? shownMix : beforeMix);
    return true;
}

bool AutoMixRun::chooseVariant (bool other)
{
    if (! isRunning || result == nullptr || loopChanged || ! finalApplied || timeline.stage != 9
        || result->session == nullptr || result->styleCharacter == result->character)
        return false;
    otherChosen = other;
    comparingBefore = false;
    // The run's own mix, or a dressing made earlier, can be heard at once. Otherwise only the
    // choice is noted here and takeDressing switches when the mix is ready.
    if (! other || otherMix)
    {
        shownMix = other ? *otherMix : result->steps[4];
        previewMix (shownMix);
        return true;
    }
    if (! dressing.valid())
    {
        // Dressed from the run's session, so the drums are not rendered again; the final
        // mix's master gain and limiter stay.
        dressCancel = std::make_shared<std::atomic<bool>> (false);
        // The task owns copies of its inputs and shares the session and the cancel flag, so it
        // does not depend on this object's members. The pointer to keep refers to the lambda's own
        // copy.
        dressing = std::async (std::launch::async,
                               [session = result->session, character = result->styleCharacter, amount = result->amount,
                                keep = result->steps[4], cancel = dressCancel]
                               { return automix::dress (*session, (MixCharacter) character, amount, [cancel] { return cancel->load(); }, &keep); });
    }
    return true;
}

void AutoMixRun::takeDressing()
{
    if (! dressing.valid() || dressing.wait_for (std::chrono::seconds (0)) != std::future_status::ready)
        return;
    automix::Dressing d;
    try
    {
        // get leaves the future invalid even when it throws, so choosing the variant again starts
        // a new dressing.
        d = dressing.get();
    }
    catch (...)
    {
        return; // the other variant stays out of reach; the run's own mix is untouched
    }
    if (! d.done || result == nullptr)
        return;
    otherMix = automix::mergeDressing (result->steps[4], d.mix);
    // The mix is stored even if the choice has gone back, ready for the next time.
    if (! otherChosen)
        return;
    shownMix = *otherMix;
    // While the earlier loop is held for comparison, only shownMix changes; releasing the compare
    // then previews it.
    if (! comparingBefore)
        previewMix (shownMix);
}

void AutoMixRun::writeMix (const automix::Mix& mix)
{
    // Neither publishes nor commits: the caller follows with republish or commit.
    mix.applyTo (target.pattern());
    target.setMaster (mix.master);
}

void AutoMixRun::previewMix (const automix::Mix& mix)
{
    // The mix is captured by value because the action may run several ticks later, when the
    // caller's mix has changed.
    runMixFade ([this, mix]
                {
                    if (! isRunning && ! kept)
                        return;
                    writeMix (mix);
                    target.republish();
                    if (isRunning)
                        startRevision = target.undoRevision();
                    if (onMixChanged)
                        onMixChanged();
                },
                clockMs);
}

void AutoMixRun::finishShow()
{
    if (! isRunning || result == nullptr || finalApplied || loopChanged)
        return;
    target.dropPendingPreview();
    const int before = target.undoSize();
    const auto beforeCount = target.editCount();
    writeMix (result->steps[4]);
    target.commit ("AUTO MIX");
    target.storeCurrentTake();
    finalApplied = true;
    // If the final mix equals the loop, the commit may add nothing. cancel must then not undo, as
    // that would take back an earlier edit.
    finalRecorded = target.undoSize() != before || target.editCount() != beforeCount;
    startRevision = target.undoRevision();
    shownMix = result->steps[4];
    if (onMixChanged)
        onMixChanged();
}

void AutoMixRun::keep()
{
    if (! isRunning || result == nullptr || timeline.stage != 9)
        return;
    log ("AUTO MIX kept");
    // A finish still waiting for silence is done here, once.
    pendingAction = nullptr;
    // shownMix holds the chosen variant, which may differ from the final mix finishShow committed.
    const auto keepMix = shownMix;
    writeMix (keepMix);
    target.dropPendingPreview();
    target.commit ("AUTO MIX"); // a repeat of the finished mix adds no step
    target.storeCurrentTake();
    kept = true;
    // Read after the commit and the stored take, so that the counts match until the next edit.
    keptEditCount = target.editCount();
    keptUndoSize = target.undoSize();
    keptResult = result;
    endAutoMix();
    if (onMixChanged)
        onMixChanged();
}

juce::String AutoMixRun::cancel (const juce::String& message)
{
    if (! isRunning)
        return {};
    log ("AUTO MIX cancelled: " + message);
    const auto had = result;
    const bool changed = loopChanged, applied = finalApplied, recorded = finalRecorded;
    // Drops a preview or finish still waiting for silence, which could otherwise write over the
    // restored loop.
    pendingAction = nullptr;
    endAutoMix();
    // Four cases: a loop edited during the run gets its edited mix back; a recorded final mix is
    // undone; previews, or a final mix that recorded nothing, are replaced by beforeMix; with no
    // result the loop was not touched.
    if (changed && had != nullptr)
    {
        writeMix (currentMix);
        target.republish();
        target.dropPendingPreview();
    }
    else if (applied && recorded)
        target.undo();
    else if (had != nullptr)
    {
        writeMix (beforeMix);
        target.republish();
        target.dropPendingPreview();
    }
    // Restoring moves the counts, so the earlier kept result is published again and its counts
    // renewed; keptMixCurrent then holds as it did before the run.
    if (keptWasCurrent)
    {
        target.publishAutoMixResult (keptResult);
        keptEditCount = target.editCount();
        keptUndoSize = target.undoSize();
    }
    if (onMixChanged)
        onMixChanged();
    return message;
}

void AutoMixRun::endAutoMix()
{
    // The solver and the dressing are stopped even when no run is on. The result stays until the
    // next start, which is why other methods test isRunning as well.
    target.cancelAutoMix();
    if (dressCancel != nullptr)
        dressCancel->store (true);
    if (! isRunning)
        return;
    target.capture().stop();
    isRunning = false;
    timeline.stage = 0;
    timeline.running = false;
}

void AutoMixRun::skip()
{
    timeline.skip (result != nullptr);
}

bool AutoMixRun::keptMixCurrent() const
{
    return kept && keptResult != nullptr && target.editCount() == keptEditCount && target.undoSize() == keptUndoSize;
}

float AutoMixRun::barProgress() const
{
    switch (timeline.stage)
    {
        case 0: return 0.0f;
        // Listening fills the first 0.4 and solving the next 0.2: half heard reads 0.2, half
        // solved 0.5.
        case 1: return 0.4f * juce::jlimit (0.0f, 1.0f, target.capture().progress.load());
        case 2: return 0.4f + 0.2f * target.autoMixProgress();
        case 9: return 1.0f;
        default: return 0.8f;
    }
}

bool AutoMixRun::barWorking() const
{
    return isRunning && timeline.stage != 9 && ! loopChanged;
}

void AutoMixRun::runMixFade (std::function<void()> action, double nowMs)
{
    // A newer action replaces the waiting one but keeps the first deadline, so repeated changes
    // cannot hold the output down longer.
    pendingAction = std::move (action);
    if (isFading)
        return;
    isFading = true;
    target.setFadeOut (true);
    fadeDeadline = nowMs + fadeWaitMs;
    completeFade (nowMs);
}

void AutoMixRun::completeFade (double nowMs)
{
    // Goes on as soon as the output is silent, playback is stopped or the deadline has passed; a
    // fade begun at 1000 ms ends by the first tick at or after 1180.
    if (! target.faded() && target.playing() && nowMs < fadeDeadline)
        return;
    // keep and cancel may have emptied the action; the fade must still end so that the output is
    // raised again.
    auto action = std::exchange (pendingAction, nullptr);
    if (action)
        action();
    target.setFadeOut (false);
    isFading = false;
}
} // namespace dusker
