#pragma once
// The roll as the editor runs it: a kit to roll with, the processor's roll (basic lanes,
// tempo, request, sounds and feel) through the recent-rolls memory, then the glide, the vinyl
// and the caption. Reaches the editor only through its hooks, so it runs and is tested
// without widgets.
#include "processor/DuskerProcessor.h"
#include "ui/generator/RollHistory.h"
#include "ui/generator/TimedHits.h"
#include <functional>
#include <optional>

namespace dusker
{
// What the editor does for a roll; an empty hook is skipped.
struct RollEditorHooks
{
    std::function<void (const juce::String&)> caption;
    std::function<void()> clearEditedMark;
    std::function<void()> closeNotePopover;
    std::function<void()> rememberRollKnobs;
    // After the roll: true when lanes, sounds or bars changed (the editor's patternChanged),
    // false for a refresh after the edit. Empty: the processor commits.
    std::function<void (bool structural)> commit;
    std::function<void()> refreshMixer;
    std::function<void (int lane)> refreshLane;
    std::function<void()> restartVinyl;
    std::function<std::optional<LaneTimedHits>()> glideHits; // while the roll glide runs
    std::function<void (const LaneTimedHits& from, const LaneTimedHits& to, int steps)> startGlide;
    std::function<void()> rolled; // the die, the settings-changed mark, the band and the pending take name
    std::function<void (float swing, float humanize)> feelChanged;
    // The kit to roll with.
    std::function<std::pair<juce::String, float>()> downloadSummary;
    std::function<void (int tab)> openLibrary;
    std::function<bool (int kitIndex)> useLibraryKit; // loadKitOntoLanes unless the editor refreshes too
    std::function<void (int state, float fraction, bool rollWhenLanded)> setKitWait;
};

// Index of the first user kit of the library, or -1.
int firstUserKit (const LibraryIndex& library);

class LoopRoller
{
public:
    LoopRoller (DuskerProcessor& processor, juce::File recentRolls);

    // The roll; `rollAll` runs it after its lock check.
    void generateLoop();
    bool ensureRollKit();
    void refreshKitWait();
    juce::String tempoCaption (bool withTempo) const;

    RollEditorHooks editor;
    // The roll's seed source; JUCE's system random generator unless a test sets it.
    std::function<std::uint64_t()> nextSeed;

    RollMemory& memory() noexcept { return *recent; }
    RollHistory& history() noexcept { return rollHistory; }
    bool rollWhenKitLands = false;

private:
    void show (const juce::String& text) const;

    DuskerProcessor& p;
    std::unique_ptr<RollMemory> recent;
    RollHistory rollHistory;
};
} // namespace dusker
