/*
 * Carries out one roll for the editor: it notes the current hits, lets the processor generate a
 * new pattern, then starts the glide from the old hits to the new ones and writes the caption. The
 * editor's hooks are handed to the processor as steps, some directly and some wrapped in lambdas.
 * The kit check and the kit-wait display share rollWhenKitLands, which remembers that a roll was
 * asked for while a kit was still downloading.
 */
#include "ui/generator/LoopRoller.h"
#include "processor/ParameterLayout.h"
#include "ui/generator/RollCaptions.h"
#include "ui/generator/RollFingerprint.h"
#include <algorithm>

namespace dusker
{
int firstUserKit (const LibraryIndex& library)
{
    const auto& kits = library.getKits();
    for (size_t i = 0; i < kits.size(); ++i)
        if (kits[i].packId.startsWith ("user."))
            return (int) i;
    return -1;
}

LoopRoller::LoopRoller (DuskerProcessor& processor, juce::File recentRolls)
    : p (processor), recent (std::make_unique<RollMemory> (std::move (recentRolls))), rollHistory (recent.get())
{
    nextSeed = [] { return (std::uint64_t) juce::Random::getSystemRandom().nextInt64(); };
    // A default that the editor may replace. It captures this, so the roller has to stay at the
    // same address while the hook is in use.
    editor.useLibraryKit = [this] (int kitIndex) { return loadKitOntoLanes (p, kitIndex); };
}

void LoopRoller::show (const juce::String& text) const
{
    if (editor.caption)
        editor.caption (text);
}

juce::String LoopRoller::tempoCaption (bool withTempo) const
{
    return tempoCaptionFor (p.getPattern(), rollTempo (p), withTempo);
}

bool LoopRoller::ensureRollKit()
{
    auto& library = p.getLibrary();
    if (p.currentKitIndex() >= 0)
        return true;
    if (! library.getKits().empty())
    {
        // Without a user kit this is -1 and kit 0 is taken, which exists because the list was just
        // found not to be empty.
        const int user = firstUserKit (library);
        if (editor.useLibraryKit)
            editor.useLibraryKit (user >= 0 ? user : 0);
        return true;
    }
    const auto downloads = editor.downloadSummary ? editor.downloadSummary() : std::pair<juce::String, float> {};
    if (downloads.first.isNotEmpty())
    {
        // Set before refreshKitWait, which passes the flag on to the setKitWait hook.
        rollWhenKitLands = true;
        show ("ROLLS WHEN THE KIT LANDS");
        refreshKitWait();
        return false;
    }
    if (editor.openLibrary)
        editor.openLibrary (0);
    show ("PICK A KIT TO ROLL WITH");
    return false;
}

// Reports state 0 when a kit is loaded or in the library, 1 when there is none and 2 while one
// downloads.
void LoopRoller::refreshKitWait()
{
    if (! editor.setKitWait)
        return;
    const bool kit = p.currentKitIndex() >= 0 || ! p.getLibrary().getKits().empty();
    if (kit)
    {
        editor.setKitWait (0, 0.0f, false);
        return;
    }
    const auto downloads = editor.downloadSummary ? editor.downloadSummary() : std::pair<juce::String, float> {};
    const bool running = downloads.first.isNotEmpty();
    // With no download running nothing can land, so the waiting roll is dropped.
    if (! running)
        rollWhenKitLands = false;
    editor.setKitWait (running ? 2 : 1, downloads.second, rollWhenKitLands);
}

void LoopRoller::generateLoop()
{
    // Taken before generate changes the pattern; the roll step hands it to the history.
    const auto before = rollFingerprint (p.getPattern());
    GenerateRequest request;
    request.seed = nextSeed();
    // Filled by the editing step and dereferenced by the committed step, so editing has to run
    // first. The steps refer to locals of this function and must not be used after it returns.
    std::optional<LaneTimedHits> h0;
    GenerateSteps steps;
    steps.editing = [this, &h0] {
        if (editor.clearEditedMark)
            editor.clearEditedMark();
        const float swingNow = rollParameter (p, paramid::swing, 0.0f), humanizeNow = rollParameter (p, paramid::humanize, 0.0f);
        // A roll made while the last glide still runs starts from the gliding hits, otherwise from
        // the pattern's own timing.
        auto glideFrom = editor.glideHits ? editor.glideHits() : std::nullopt;
        h0 = glideFrom ? *glideFrom : timedHits (p.getPattern(), swingNow, humanizeNow, p.getHumanizeSeed().load());
    };
    steps.closeNotePopover = editor.closeNotePopover;
    steps.rememberRollKnobs = editor.rememberRollKnobs;
    steps.feelChanged = editor.feelChanged;
    steps.roll = [this, &before, seed = request.seed] (PatternModel& live, const RollRequest& r) {
        return rollHistory.roll (live, r, seed, before);
    };
    steps.commit = editor.commit;
    steps.committed = [this, &h0] (const GenerateOutcome& out) {
        if (out.ducked && editor.refreshMixer)
            editor.refreshMixer();
        if (editor.refreshLane)
            for (int index : out.changed)
                editor.refreshLane (index);

        // The outcome's message comes first, then this warning, then the plain caption.
        const auto warning = out.keptTempo ? tempoWarning (out.key, out.tempo) : juce::String();
        auto caption = "THIS ROLL: " + tempoCaption (true);
        if (! out.names.isEmpty())
            caption << juce::String (juce::CharPointer_UTF8 (" \xc2\xb7 ")) << out.names.joinIntoString (" + ");
        show (out.message.isNotEmpty() ? out.message : warning.isNotEmpty() ? warning : caption);

        if (editor.restartVinyl)
            editor.restartVinyl();
        const auto& live = p.getPattern();
        // The glide length is 16 steps a bar, and a bar count of 0 is treated as 1, giving 16
        // steps.
        if (editor.startGlide)
            editor.startGlide (*h0,
                               timedHits (live, rollParameter (p, paramid::swing, 0.0f),
                                          rollParameter (p, paramid::humanize, 0.0f), p.getHumanizeSeed().load()),
                               16 * std::clamp ((int) live.bars, 1, maxBars));
        if (editor.rememberRollKnobs)
            editor.rememberRollKnobs();
    };
    steps.rolled = editor.rolled;
    const auto outcome = p.generate (request, steps);
    if (! outcome.rolled)
        show (outcome.refusal);
}
} // namespace dusker
