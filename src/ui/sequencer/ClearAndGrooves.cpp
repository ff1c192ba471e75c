// Clearing the sequencer or the other takes, loading a groove preset onto the lanes and the
// wrap of the kit keys.
#include "grooves/BuiltInGrooveFeels.h"
#include "grooves/GroovePresetList.h"
#include "processor/ParameterLayout.h"
#include "ui/sequencer/SequencerEdits.h"

namespace dusker
{
// Looks at every step a lane stores, including any beyond the current loop length. A single take
// does not count as something to clear, whereas a lane without hits still sets anything.
ClearRows clearRowsFor (const PatternModel& pattern, int takeCount, bool chopCuts, bool chopLoop)
{
    ClearRows rows;
    for (const auto& lane : pattern.lanes)
        for (const auto& step : lane.steps)
            rows.hits = rows.hits || ! step.empty();
    rows.takes = takeCount > 1;
    rows.anything = rows.hits || ! pattern.lanes.empty() || rows.takes || chopCuts || chopLoop;
    return rows;
}

// Wraps both ways: with 5 kits, a direction of -1 from kit 0 gives 4. An unknown current kit
// counts as 0, and -1 comes back when there is no second kit to step to.
int steppedKitIndex (int kitCount, int current, int direction) noexcept
{
    if (kitCount < 2)
        return -1;
    const int c = current < 0 || current >= kitCount ? 0 : current;
    return ((kitCount + c + direction) % kitCount + kitCount) % kitCount;
}

EditOutcome SequencerEdits::clearSequencer()
{
    auto& pattern = t.pattern();
    // An empty loop has nothing to clear: no undo step and no caption claiming one.
    bool any = clearRowsFor (pattern, 0, false, false).hits;
    // The pages are searched too, so hits that lie only in a page still let the clear go ahead.
    for (const auto& page : pattern.pages)
        for (const auto& steps : page)
            for (const auto& step : steps)
                any = any || ! step.empty();
    if (! any)
        return {};
    // Set after the early return, so each call that turns the mark on also turns it off below.
    t.setGestureMark (true);
    t.stopRecording();
    for (auto& lane : pattern.lanes)
        for (auto& step : lane.steps)
            step.clear();
    for (auto& page : pattern.pages)
        for (auto& steps : page)
            for (auto& step : steps)
                step.clear();
    t.commit ("CLEAR SEQUENCER");
    t.storeCurrentTake();
    t.setGestureMark (false);
    EditOutcome out;
    out.committed = true;
    out.closeNoteEditor = true;
    out.rebuildRows = true;
    out.caption = "SEQUENCER CLEARED / UNDO BRINGS IT BACK";
    return out;
}

EditOutcome SequencerEdits::clearOtherTakes()
{
    auto& takes = t.takes();
    if (takes.size() < 2)
        return {};
    t.storeCurrentTake();
    // With no active take, a negative index, take 0 is the one that stays.
    const int k = juce::jlimit (0, (int) takes.size() - 1, std::max (0, t.activeTake()));
    t.setGestureMark (true);
    // Going from the end, an erase only moves entries already visited, so the index test stays
    // right. With 4 takes and k = 2, takes 3, 1 and 0 go and the survivor ends up at index 0,
    // which the lines below rely on.
    for (int i = (int) takes.size() - 1; i >= 0; --i)
        if (i != k)
            takes.erase (takes.begin() + i);
    t.setActiveTake (takes.empty() ? -1 : 0);
    if (! takes.empty())
    {
        takes[0].number = 1;
        t.setTakeCounter (1);
        t.setTakeName (takes[0].displayName());
    }
    t.pushUndo ("CLEAR TAKES");
    t.setGestureMark (false);
    EditOutcome out;
    out.committed = true;
    out.caption = "OTHER TAKES CLEARED / UNDO BRINGS THEM BACK";
    return out;
}

EditOutcome SequencerEdits::loadGroovePreset (int index)
{
    const auto& presets = t.groovePresets();
    if (index < 0 || index >= (int) presets.size())
        return {};
    // A copy, so the preset being loaded does not depend on the list staying unchanged meanwhile.
    const auto preset = presets[(size_t) index];
    auto out = loadGroove (preset);
    // Has to follow loadGroove, which resets lastPreset to -1 for grooves that come without a list
    // index.
    lastPreset = index;
    return out;
}

EditOutcome SequencerEdits::loadGroove (const GroovePreset& preset)
{
    auto& pattern = t.pattern();
    const auto changed = applyGroovePreset (pattern, preset);
    t.setRollGenre (preset.genre);
    pattern.feel = makeFeelTiming (builtInGrooveFeel (preset.genre));
    // With rollOn off, resetFeelControl falls back to the parameter defaults instead of a roll
    // style's feel.
    pattern.rollOn = false;
    pattern.rollFamily = 0;
    pattern.rollVariant = 0;
    pattern.rollFills = 0.5f;
    pattern.rollHit = 0.0f;
    pattern.rollMode = 0;
    pattern.rollPercussion = 0;
    for (int lane : changed)
        pattern.lanes[(size_t) lane].genSeed = 0;
    lastPreset = -1;
    lastPresetName = preset.name;
    t.setTakeName (preset.name);
    // The preset's tempo is applied only when the user's is not being kept.
    if (! t.tempoKept())
        t.setParameter (paramid::bpm, (float) preset.bpm);
    t.commit ("LOAD " + preset.name.toUpperCase());
    if (! t.internalPlaying())
        t.setPlaying (true);
    EditOutcome out;
    out.committed = true;
    out.refreshLanes = changed;
    out.flashLanes = changed;
    return out;
}
} // namespace dusker
