#pragma once
// The roll's model half as the processor runs it: what the window asks for, what it does at its
// points of the roll, and what comes back; with the small reads and writes of the processor a
// roll is made of.
#include "core/PatternModel.h"
#include "core/StyleKey.h"
#include "grooves/roll/RollRequest.h"
#include <functional>
#include <juce_core/juce_core.h>
#include <vector>

namespace dusker
{
class DuskerProcessor;
class LibraryIndex;
struct GenerateOutcome;

struct GenerateRequest
{
    std::uint64_t seed = 0;
};

// What the window does at its points of a roll; an empty step is skipped.
struct GenerateSteps
{
    // Just before the loop changes: the knob gesture ends and the glide takes its start.
    std::function<void()> editing;
    // The lanes or the bars are about to be replaced.
    std::function<void()> closeNotePopover;
    std::function<void()> rememberRollKnobs;
    std::function<void (float swing, float humanize)> feelChanged;
    // Rolls the free lanes of the live loop (through the recent-rolls memory); the changed lanes.
    std::function<std::vector<std::int32_t> (PatternModel& live, const RollRequest& request)> roll;
    // The commit: true when lanes, sounds or bars changed. Empty: the processor commits.
    std::function<void (bool structural)> commit;
    // The window after the commit, before the take is stored.
    std::function<void (const GenerateOutcome&)> committed;
    // After the take is stored and named, before the loop plays.
    std::function<void()> rolled;
};

struct GenerateOutcome
{
    bool rolled = false;
    juce::String refusal; // the caption of a roll that could not run
    bool structural = false;
    bool ducked = false;
    std::vector<std::int32_t> changed; // lanes to refresh
    juce::String message;              // the percussion roll's own caption
    juce::StringArray names;           // lanes added and the ambiance chosen
    StyleKey key;
    bool keptTempo = false; // a groove roll that kept the loop's tempo
    double tempo = 0.0;     // the tempo the roll kept
};

// The loop's roll key with the family clamped to 0..7 and the variant to the family's count.
StyleKey rolledStyleKey (const PatternModel& pattern) noexcept;

// A plug-in parameter's value, or fallback when it is missing or not finite.
float rollParameter (const DuskerProcessor& p, const char* id, float fallback);
// The request of a roll with the key: mode, percussion style and amounts of the settings and
// knobs, tempo of the loop.
RollRequest fillRollRequest (const DuskerProcessor& p, StyleKey key);
// The current tempo: the host's when the loop follows it, else the "bpm" parameter.
double rollTempo (const DuskerProcessor& p);
// Sets a plug-in parameter to a plain value, telling the host.
void setPlainParameter (DuskerProcessor& p, const char* id, float value);
// The first take of a session, made from the live loop when the take row is empty.
void ensureFirstTake (DuskerProcessor& p, bool force);
// Makes row index of the library's kit list current and gives every lane its sound; false when
// the kit did not load.
bool loadKitOntoLanes (DuskerProcessor& p, int kitIndex);
// The sample goes on layer A of the lane when it is a playable one-shot of the lane's role.
bool placePlayableSound (LibraryIndex& library, Role role, Lane& lane, const juce::String& packId,
                         const juce::String& sampleId);
} // namespace dusker
