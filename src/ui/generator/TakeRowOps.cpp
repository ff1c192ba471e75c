/*
 * Runs the operations on the row of takes: adding, duplicating, loading, renaming, moving and
 * deleting them, and keeping one from a pack. The processor owns the takes; the code here checks
 * limits, stores the live loop back where edits could be lost, makes the change and tells the
 * editor through hooks. Operations that bring in another take end in loadTake, which makes it the
 * live loop. OneStep joins the edits of nested calls into one undo step. composeNewTake works on
 * plain data and decides what a new take inherits.
 */
#include "ui/generator/TakeRowOps.h"
#include "core/LaneFactory.h"
#include "processor/DuskerProcessor.h"
#include "processor/KnobValues.h"
#include "ui/generator/LoopRoller.h"
#include "ui/toolkit/Palette.h"
#include <tuple>

namespace dusker
{
namespace
{
constexpr int maxTakeNameLength = 64;

// Opens one undo group unless an outer operation already holds one, so nested operations
// (a duplicate that loads its copy) stay one step.
struct OneStep
{
    // Only the instance that found no gesture open takes charge of it. In newTake the outer one
    // opens the gesture, and the one inside loadTake sees it open and leaves it alone.
    explicit OneStep (DuskerProcessor& processor) : p (processor), opened (! processor.editGesture())
    {
        if (opened)
            p.setEditGesture (true);
    }
    // Runs on every way out of the scope, so an early return cannot leave the gesture open.
    ~OneStep()
    {
        if (opened)
            p.setEditGesture (false);
    }
    DuskerProcessor& p;
    const bool opened;
};

// Splits a take's stored parameter values between two options in newTake: these ids follow the
// mixer choice, and the others follow effects.
bool isMixerId (const juce::String& id)
{
    return id == paramid::masterGain || id == paramid::masterPan || id == paramid::masterMute
        || id == paramid::duckRelease || id == paramid::duckTrigger;
}

// A parameter reports its default as 0 to 1, so it is converted to the units that the take's knob
// fields use. An unknown id gives 0.
float plainDefault (const DuskerProcessor& p, const char* id)
{
    if (auto* param = p.getParameterState().getParameter (id))
        return p.getParameterState().getParameterRange (id).convertFrom0to1 (param->getDefaultValue());
    return 0.0f;
}

// A lane with a sample counts even if it has no hits, and so does a lane with hits but no sample.
bool hasContent (const PatternModel& pattern)
{
    return std::any_of (pattern.lanes.begin(), pattern.lanes.end(), [] (const Lane& lane) {
        return ! lane.sample.isEmpty() || std::any_of (lane.steps.begin(), lane.steps.end(), [] (const StepHits& h) { return ! h.empty(); });
    });
}

InkMenu::Item menuRow (juce::String text, std::function<void()> action, int glyph, bool enabled = true)
{
    InkMenu::Item item (std::move (text), std::move (action), enabled);
    item.glyph = glyph;
    return item;
}
} // namespace

namespace
{
// What a lane keeps of the parts not chosen: each comes back as a new lane of its role has it.
void keepOnlyChosenParts (Lane& lane, const TakeCopyOptions& o)
{
    const auto fresh = makeLane (lane.role);
    if (! o.sounds)
    {
        // The tuple holds references, so the assignment below writes straight into the lane's
        // fields. A sound field left out of this list would keep the old lane's value when sounds
        // are not chosen.
        const auto soundOf = [] (auto& l) {
            return std::tie (l.name, l.colour, l.sample, l.layerRefs, l.layerOn, l.layerNames, l.pitch, l.trimStart, l.trimEnd,
                             l.reverse, l.attack, l.release, l.attackCurve, l.releaseCurve, l.masterAttack, l.masterRelease,
                             l.masterTrimStart, l.masterTrimEnd, l.masterReverse, l.shapes, l.layerMix, l.matches, l.hand,
                             l.retrig, l.fadeMs);
        };
        soundOf (lane) = soundOf (fresh);
        lane.ns = true;
        lane.handTouched = false;
        // A full lock covers sound and pattern. As the sound is being replaced, a locked lane
        // keeps only its pattern lock, and this must be read before locked is cleared on the next
        // line.
        lane.lockPattern = lane.lockPattern || lane.locked;
        lane.locked = lane.lockSound = false;
    }
    if (! o.effects)
    {
        lane.modules = fresh.modules;
        lane.eq = LaneEQ {};
        lane.layerEq = {};
        lane.reverb = 0.0f;
        lane.saturate = 0.0f;
    }
    if (! o.mixer)
    {
        lane.level = fresh.level;
        lane.pan = 0.0f;
        lane.muted = lane.solo = false;
        lane.duckSrc = -1;
        lane.duckAmt = lane.duckRel = lane.duckAtk = 0.0f;
        lane.duckOn = true;
    }
    if (! o.feel)
    {
        lane.swingOff = 0.0f;
        lane.nudgeMs = 0.0f;
        lane.humTime = lane.humVel = 1.0f;
    }
}
} // namespace

// Starts from a full copy and resets the parts that were not chosen. The number is still the
// source's, so callers give the result a new one before it joins the row.
Take composeNewTake (const Take& current, const TakeCopyOptions& o)
{
    Take t = current;
    const bool all = o.lanes && o.notes && o.sounds && o.effects && o.mixer && o.feel;
    const bool none = ! (o.lanes || o.notes || o.sounds || o.effects || o.mixer || o.feel);
    // Lanes are removed only when no option is set. With one or more set they stay, and their
    // unchosen parts are reset.
    if (none)
        t.pattern.lanes.clear();
    if (! o.notes)
    {
        for (auto& lane : t.pattern.lanes)
        {
            // Steps are emptied but not removed, so the lane keeps its step count.
            for (auto& step : lane.steps)
                step.clear();
            lane.genSeed = 0;
            // The mirror of the lock rule for sounds: a full lock shrinks to a sound lock. If
            // sounds are not chosen either, keepOnlyChosenParts then clears that too, and the lane
            // ends up with no lock.
            lane.lockSound = lane.lockSound || lane.locked;
            lane.locked = lane.lockPattern = false;
        }
        // The stored pages are emptied as well, or old notes would return on switching version.
        // Only the first page stays marked as saved.
        for (size_t page = 0; page < t.pattern.pages.size(); ++page)
        {
            for (auto& steps : t.pattern.pages[page])
                for (auto& step : steps)
                    step.clear();
            t.pattern.pageSaved[page] = page == 0;
        }
        t.pattern.activeVariation = 0;
        t.pattern.fillEvery = 0;
        t.pattern.followChain = false;
        t.pattern.bars = 1;
        t.pattern.retainedBars = 1;
        t.pattern.timeMultiplier = 1.0;
    }
    for (auto& lane : t.pattern.lanes)
        keepOnlyChosenParts (lane, o);
    if (! o.effects)
    {
        t.pattern.master = makeMasterLane();
        t.reverb = PadReverbSettings {};
    }
    if (! o.feel)
    {
        t.pattern.feel = Feel {};
        t.roll.fills = 0.5f;
        t.roll.leanSwing = t.roll.leanTolva = t.roll.leanLoose = t.roll.hit = 0.0f;
        t.roll.colour = t.roll.tempoLock = t.roll.autoDucking = false;
    }
    // Only a complete copy takes its name from the source, as in "Night copy"; a partial one
    // starts without a name.
    t.name = all ? current.displayName() + " copy" : juce::String();
    return t;
}

// False for a loop that is being auditioned or has not joined the row, where the active index is
// negative.
bool TakeRowOps::hasCurrent() const noexcept
{
    return p.getActiveTakeIndex() >= 0 && p.getActiveTakeIndex() < (int) p.getTakes().size();
}

// Builds a take from the live state: pattern, parameters, knobs, recipe and seeds. It changes
// nothing in the row.
Take TakeRowOps::captureTake() const
{
    Take t;
    // A loop that is no take of the row yet (a groove, a pack's take) keeps the name it shows.
    const auto shown = p.getTakeName().trim();
    if (hasCurrent())
        t.name = p.getTakes()[(size_t) p.getActiveTakeIndex()].name;
    else if (! isNumberedTakeName (shown))
        t.name = shown;
    t.pattern = p.getPattern();
    p.parameterSnapshot (t);
    copyKnobValues (p.getParameterState(), t);
    // Under host sync the tempo now in force is stored.
    if (p.followsHostTempo())
        t.bpm = p.currentBpm();
    t.roll = p.getRollRecipe();
    t.humanizeSeed = p.getHumanizeSeed().load();
    t.probSeed = p.getProbSeed().load();
    t.number = p.getRollNumber();
    return t;
}

void TakeRowOps::commitAs (const juce::String& label)
{
    p.edit (label).record();
}

// With storeFirst the live edits are written back into the current take before another one
// replaces them; without it they are not stored here.
void TakeRowOps::selectTake (int index, bool storeFirst)
{
    if (index < 0 || index >= (int) p.getTakes().size())
        return;
    if (storeFirst)
    {
        ensureFirstTake (p, true);
        p.storeCurrentTake();
        p.pushUndoStep();
    }
    loadTake (p.getTakes()[(size_t) index], index, {});
}

// The take is passed by value, so it stays intact even when it came from the row that the
// processor is about to change. A negative index means an audition: the loop is adopted without a
// place in the row.
void TakeRowOps::loadTake (Take take, int index, const juce::String& caption, bool ownTempo)
{
    // Recording stops before the loop is swapped, so no hit lands in the new take.
    p.setRecording (false);
    OneStep step (p);
    const bool inRow = index >= 0 && index < (int) p.getTakes().size();
    const auto label = caption.isNotEmpty() ? caption
                     : index < 0            ? "AUDITION " + take.displayName().toUpperCase()
                                            : "TAKE " + juce::String (take.number);
    if (hooks.closeNoteEditor)
        hooks.closeNoteEditor();

    auditioning = index < 0;
    // Adopted first, because the calls after it read or label the new state.
    p.adoptTake (take, inRow ? index : -1, ownTempo);
    if (hooks.rememberRollKnobs)
        hooks.rememberRollKnobs();
    p.edit (label).commit();
    if (hooks.sessionChanged)
        hooks.sessionChanged();
    p.setTakeName (take.displayName());

    // Starts playback if the clock follows the host or nothing is playing; a loop already running
    // on its own clock is not started again.
    if (p.followsHostTempo() || ! p.getClock().displayPlaying.load())
        p.setPlaying (true);
}

void TakeRowOps::newTake (const TakeCopyOptions& options)
{
    // A loop with content that is not in the row yet is counted as a take already there, since
    // ensureFirstTake runs before the new one is appended. The limit must therefore leave room for
    // both.
    const bool addsFirst = ! auditioning && ! hasCurrent() && p.getTakes().empty() && hasContent (p.getPattern());
    if ((addsFirst ? 1 : 0) + (int) p.getTakes().size() >= rowLimit)
        return;
    ensureFirstTake (p, false);
    p.storeCurrentTake();
    p.pushUndoStep();
    OneStep step (p);
    // The new take is derived from the live state, not from the stored row.
    auto take = composeNewTake (captureTake(), options);
    if (! options.notes)
    {
        take.density = plainDefault (p, paramid::density);
        take.ghosts = plainDefault (p, paramid::ghosts);
        take.weird = plainDefault (p, paramid::weird);
    }
    if (! options.feel)
    {
        take.swing = plainDefault (p, paramid::swing);
        take.humanize = plainDefault (p, paramid::humanize);
    }
    // The ids are collected first so that the second loop does not walk the set it writes to.
    juce::StringArray ids;
    for (const auto& value : take.mixer)
        ids.add (value.name.toString());
    for (const auto& id : ids)
        if (! (isMixerId (id) ? options.mixer : options.effects))
            if (auto* param = p.getParameterState().getParameter (id))
                take.mixer.set (id, param->getDefaultValue());
    take.number = p.getTakes().empty() ? 1 : nextTakeNumber (p);
    // Appended before loading, so the last index is valid and loadTake treats the take as part of
    // the row.
    p.appendTake (take);
    loadTake (take, (int) p.getTakes().size() - 1, {});
    commitAs ("NEW TAKE");
    if (hooks.refreshMachineBand)
        hooks.refreshMachineBand();
}

void TakeRowOps::requestNewTake()
{
    if ((int) p.getTakes().size() >= rowLimit)
    {
        if (hooks.caption)
            hooks.caption ("THE ROW IS FULL");
        return;
    }
    // Stored first because the options dialog is given the pattern from the row, which would
    // otherwise lack the latest edits.
    p.storeCurrentTake();
    if (hasCurrent() && hooks.askNewTakeOptions)
    {
        const auto& current = p.getTakes()[(size_t) p.getActiveTakeIndex()];
        // The dialog gets its own copy of the pattern, so it stays valid if the row changes while
        // the dialog is open.
        hooks.askNewTakeOptions (std::make_shared<const PatternModel> (current.pattern), current.displayName());
        return;
    }
    // A fresh take on the current one's lanes and sounds; without one, an empty loop.
    auto options = TakeCopyOptions::all();
    options.notes = false;
    newTake (hasCurrent() ? options : TakeCopyOptions {});
}

void TakeRowOps::duplicateTake (int index)
{
    if ((int) p.getTakes().size() >= rowLimit || index < 0 || index >= (int) p.getTakes().size())
        return;
    // Brings the stored take up to date, so duplicating the current one includes edits just made.
    // The copy goes to the end of the row, not beside its source.
    p.storeCurrentTake();
    p.pushUndoStep();
    OneStep step (p);
    auto copy = composeNewTake (p.getTakes()[(size_t) index], TakeCopyOptions::all());
    copy.number = nextTakeNumber (p);
    p.appendTake (copy);
    loadTake (copy, (int) p.getTakes().size() - 1, {});
    commitAs ("DUPLICATE TAKE");
    if (hooks.refreshMachineBand)
        hooks.refreshMachineBand();
}

void TakeRowOps::deleteTake (int index)
{
    if (index < 0 || index >= (int) p.getTakes().size())
        return;
    // Read before the erase, which can change the active index.
    const int was = p.getActiveTakeIndex();
    p.storeCurrentTake();
    OneStep step (p);
    p.eraseTake (index);
    if (index == was)
    {
        if (p.getTakes().empty())
        {
            p.emptyDisc();
            if (hooks.sessionChanged)
                hooks.sessionChanged();
        }
        else
        {
            // The take that slid into the gap is loaded. Of three takes, deleting index 1 loads
            // the new index 1; deleting index 2 gives min (1, 2) = 1, the new last one.
            const int next = std::min ((int) p.getTakes().size() - 1, index);
            loadTake (p.getTakes()[(size_t) next], next, {});
        }
    }
    commitAs ("DELETE DISC");
    if (hooks.refreshMachineBand)
        hooks.refreshMachineBand();
}

void TakeRowOps::renameTake (int index, const juce::String& name)
{
    // Trimmed again after the cut, because the 64th character may be a space. A name that ends up
    // empty or equal to the shown one makes no step.
    const auto text = name.trim().substring (0, maxTakeNameLength).trim();
    if (index < 0 || index >= (int) p.getTakes().size() || text.isEmpty() || text == p.getTakes()[(size_t) index].displayName())
        return;
    p.pushUndoStep();
    OneStep step (p);
    p.nameTake (index, text);
    commitAs ("RENAME TAKE");
    if (hooks.refreshMachineBand)
        hooks.refreshMachineBand();
}

void TakeRowOps::reorderTakes (int from, int to)
{
    const int n = (int) p.getTakes().size();
    if (from == to || from < 0 || to < 0 || from >= n || to >= n)
        return;
    p.storeCurrentTake();
    p.pushUndoStep();
    OneStep step (p);
    p.moveTake (from, to);
    commitAs ("REORDER TAKES");
    if (hooks.refreshMachineBand)
        hooks.refreshMachineBand();
}

void TakeRowOps::cycleTake (int delta)
{
    const int n = (int) p.getTakes().size();
    if (n == 0)
        return;
    // Wraps both ways: with three takes, -1 from index 0 gives -1 + 3 = 2. With no current take,
    // going forward starts at the first and going back at the last.
    const int target = ! hasCurrent() ? (delta <= 0 ? n - 1 : 0) : (((p.getActiveTakeIndex() + delta) % n) + n) % n;
    if (target == p.getActiveTakeIndex())
        return;
    selectTake (target, true);
}

void TakeRowOps::selectVersion (int version)
{
    if (version < 0 || version >= patternlimit::pageCount || version == p.getPattern().activeVariation)
        return;
    ensureFirstTake (p, true);
    // The note editor is closed before the page it was opened on is switched.
    if (hooks.closeNoteEditor)
        hooks.closeNoteEditor();
    p.showVersion (version);
    if (hooks.refreshMachineBand)
        hooks.refreshMachineBand();
}

void TakeRowOps::setVaryPercent (int percent)
{
    p.setVaryPercent (percent);
}

int TakeRowOps::putInRow (Take& take, int slot)
{
    return p.placeTakeInRow (take, slot);
}

// Reading the take and checking for room come first, so a failure leaves the row, the preview and
// the undo history as they were. A slot inside the row replaces that take and so works even when
// the row is full.
bool TakeRowOps::keepPackTake (const juce::String& packId, int packTake, int slot)
{
    const auto* pack = p.getTakePackShelf().find (packId);
    if (pack == nullptr)
        return false;
    Take take;
    int standIns = 0;
    if (! p.openPackTake (*pack, packTake, take, &standIns))
    {
        if (hooks.caption)
            hooks.caption ("COULD NOT READ IT");
        return false;
    }
    const bool replacing = slot >= 0 && slot < (int) p.getTakes().size();
    if (! replacing && (int) p.getTakes().size() >= rowLimit)
    {
        if (hooks.caption)
            hooks.caption (juce::String (juce::CharPointer_UTF8 ("FOUR TAKES ALREADY \xc2\xb7 DROP IT ON ONE")));
        return false;
    }
    p.stopPackPreview();
    p.pushUndoStep();
    const auto title = take.displayName().toUpperCase(); // the pack's name for it
    const int index = putInRow (take, slot);
    loadTake (take, index, "KEEP " + title);
    if (hooks.refreshMachineBand)
        hooks.refreshMachineBand();
    if (hooks.caption)
    {
        auto text = title + " IS NOW TAKE " + juce::String (index + 1);
        if (standIns > 0)
            text << juce::String (juce::CharPointer_UTF8 (" \xc2\xb7 ")) << standIns
                 << (standIns == 1 ? " STAND-IN" : " STAND-INS");
        hooks.caption (text);
    }
    return true;
}

std::vector<InkMenu::Item> TakeRowOps::takeMenuItems (int index, std::function<void()> done)
{
    std::vector<InkMenu::Item> items;
    if (index < 0 || index >= (int) p.getTakes().size())
        return items;
    // Rows act on the take by its number: the row may be reordered while the menu is open.
    const int number = p.getTakes()[(size_t) index].number;
    // Wraps a row's action so that the index is looked up at the click. If the take is gone by
    // then the action is skipped, but done still runs.
    const auto on = [this, number, done] (std::function<void (int)> action) {
        return [this, number, done, action] {
            const auto it = std::find_if (p.getTakes().begin(), p.getTakes().end(), [number] (const Take& t) { return t.number == number; });
            if (it != p.getTakes().end())
                action ((int) std::distance (p.getTakes().begin(), it));
            if (done)
                done();
        };
    };
    if (index != p.getActiveTakeIndex())
        items.push_back (menuRow ("Load take", on ([this] (int i) { selectTake (i, true); }), 39));
    items.push_back (menuRow ("Duplicate take", on ([this] (int i) { duplicateTake (i); }), 36,
                              (int) p.getTakes().size() < rowLimit));
    items.push_back (menuRow ("Save to crate...", on ([this] (int i) {
                                  if (hooks.saveToCrate)
                                      hooks.saveToCrate (i);
                              }),
                              41, hooks.saveToCrate != nullptr));
    auto remix = menuRow ("Remix", on ([this] (int i) {
                              // The remix hook takes no index, so the clicked take has to be made
                              // current first.
                              if (i != p.getActiveTakeIndex())
                                  selectTake (i, true);
                              if (hooks.remix)
                                  hooks.remix();
                          }),
                          28, hooks.remix != nullptr);
    // The row also carries the vary percentage, read and written directly on the processor.
    remix.valueGetter = [this] { return p.getVaryPercent(); };
    remix.valueSetter = [this] (int v) { setVaryPercent (v); };
    items.push_back (std::move (remix));
    auto remove = menuRow ("Delete take", on ([this] (int i) { deleteTake (i); }), 42);
    remove.colour = palette::red;
    remove.separatorBefore = true;
    items.push_back (std::move (remove));
    return items;
}
} // namespace dusker
