#pragma once
// What the editor's 60 Hz tick keeps from one frame to the next: the clock, the values last
// drawn (compared every frame so only what changed repaints) and the knob gesture of the roll
// knobs. Message thread only.
#include "core/PatternModel.h"
#include "processor/ParameterLayout.h"
#include "ui/shared/HeldParameter.h"
#include <juce_core/juce_core.h>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <tuple>
#include <vector>

namespace dusker::editor
{
// What the sound band was last fed from: while none of it moves, the tick reads the band's
// lane, layers and keys no more.
struct SoundBandFeed
{
    std::uint64_t modelRevision = 0, kitGeneration = 0;
    const void* kit = nullptr;
    unsigned selectedMask = 0;
    int lanes = 0, rows = 0, selectedLane = -1, currentLane = -1, layer = -1, ring = -1, pad = -1;

    bool operator== (const SoundBandFeed& o) const noexcept
    {
        return std::tie (modelRevision, kitGeneration, kit, selectedMask, lanes, rows, selectedLane, currentLane, layer, ring, pad)
               == std::tie (o.modelRevision, o.kitGeneration, o.kit, o.selectedMask, o.lanes, o.rows, o.selectedLane, o.currentLane,
                            o.layer, o.ring, o.pad);
    }
};

// What the feel dials were last read from: the selection, the model's revision, the loop's
// feel and the shown lane's own feel and colour (a drag may move those before it commits).
struct FeelDialsFeed
{
    std::uint64_t modelRevision = 0;
    unsigned mask = 0;
    int current = -1, lanes = 0, first = -1;
    bool explicitLane = false;
    std::uint32_t colour = 0;
    std::array<float, 5> feel {}; // swing, humanize, the lane's swing offset, humanize scale and override

    bool operator== (const FeelDialsFeed& o) const noexcept
    {
        // Bit for bit, so a value that is not a number still counts as unchanged.
        return std::tie (modelRevision, mask, current, lanes, first, explicitLane, colour)
                   == std::tie (o.modelRevision, o.mask, o.current, o.lanes, o.first, o.explicitLane, o.colour)
               && std::memcmp (feel.data(), o.feel.data(), sizeof (feel)) == 0;
    }
};

struct TickState
{
    double lastTickMs = -1.0;
    int lastDt = 0;
    std::uint64_t ticks = 0;
    bool focusGrabbed = false;
    bool wheelGesture = false;
    std::uint32_t wheelGestureStartMs = 0;

    std::uint64_t laneTitleHash = 0, laneTitleRevision = 0;
    std::uint64_t laneTitleHashes = 0; // times the tick hashed the titles
    bool laneTitlesKnown = false;
    std::optional<std::uint64_t> vinylEdits; // the processor's edit count the vinyl last drew
    bool playing = false;
    bool shownMute = false;
    bool masterKnown = false;
    std::optional<std::array<float, 4>> headerTuple; // tempo, swing, humanize, playing

    // What the tick handed on this frame, for the parts of the window that show it.
    std::uint32_t padFlashMask = 0;
    std::array<float, 12> padFlashLevel {};
    juce::String strayNoteCaption;
    std::uint64_t repaints = 0; // header repaints asked for
    std::optional<SoundBandFeed> soundBandFed;
    // The feel dials' lane caption and what it was made from: made again only when the
    // model or the lanes it names changed.
    struct FeelLabel
    {
        std::uint64_t modelRevision = 0;
        std::vector<int> lanes;
        juce::String text;
    };
    std::optional<FeelLabel> feelLabel;
    std::uint64_t feelLabelsMade = 0;
    std::optional<FeelDialsFeed> feelDialsFed;
    std::uint64_t feelDialReads = 0; // full reads the tick ran
    std::uint64_t soundBandFeeds = 0; // full feeds the tick ran

    // The sound band's status card: the kit asked for that the library does not hold, and the
    // layers' kit chips, looked up again only once what they come from moved.
    juce::String missingKitAskedFor, missingKitId;
    std::uint64_t missingKitLibraryRevision = 0;
    bool missingKitKnown = false;
    std::uint64_t missingKitLookups = 0; // look-ups the tick ran
    struct LayerKitsFeed
    {
        std::uint64_t modelRevision = 0, libraryRevision = 0;
        const void* sync = nullptr;
        juce::int64 syncChanges = 0;
        int lane = -1;
        bool operator== (const LayerKitsFeed& o) const noexcept
        {
            return modelRevision == o.modelRevision && libraryRevision == o.libraryRevision && sync == o.sync
                && syncChanges == o.syncChanges && lane == o.lane;
        }
    };
    std::optional<LayerKitsFeed> layerKitsFed;
    std::uint64_t layerKitFeeds = 0; // full feeds the tick ran

    // The kit chip: the shown kit's name, library index and cover key, made again only when
    // the kit's ids, the library's kit list or the sound bank's kit name moved.
    struct KitChip
    {
        std::uint64_t libraryRevision = 0;
        juce::String packId, kitId, bankName; // kept copies, compared by their buffers
        int index = -1;
        juce::String name, key;
    };
    std::optional<KitChip> kitChip;
    std::uint64_t kitChipsMade = 0;

    // The band's record: times the tick asked whether it is in view (only when it turned).
    std::uint64_t vinylViewChecks = 0;

    // The library preview's level as last handed to the sound browser page.
    bool previewAudible = false;
    std::uint64_t previewLevelsHanded = 0;

    // The ambiance well and the browser drawers: what the tick last handed them, and how often
    // it read them in full.
    bool idleWellFed = false; // the sound band holds the well of nothing armed or recording
    std::uint64_t wellFeeds = 0;
    std::uint64_t drawerReads = 0; // times the drawers' bounds were read for their shade
};

// The parameters the tick reads on every frame, found once.
struct TickParameters
{
    explicit TickParameters (const juce::AudioProcessorValueTreeState& s)
        : masterMute (s, paramid::masterMute), swing (s, paramid::swing), humanize (s, paramid::humanize),
          density (s, paramid::density), ghosts (s, paramid::ghosts), weird (s, paramid::weird)
    {
    }
    HeldParameter masterMute, swing, humanize, density, ghosts, weird;
};

struct KnobGesture
{
    float density = -1.0f, ghosts = -1.0f, weird = -1.0f; // the remembered values
    bool active = false;
    int quietMs = 0;
    int reshapes = 0;
    std::optional<juce::String> label;
};

// Lane titles' fingerprint: changes when a lane is added, removed, renamed, changes role, kind
// or duplicate number, never when only steps change.
std::uint64_t laneTitleHash (const PatternModel& pattern);
} // namespace dusker::editor
