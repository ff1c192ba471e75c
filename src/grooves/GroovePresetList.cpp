/*
 * Moves grooves between the lanes of a pattern and a list of presets, each holding one bar of hits
 * per role. Presets come either from lanes or from the factory step texts, are searched by index,
 * and are stamped back onto lanes by role. Indices returned by the searches refer to positions in
 * the list passed in, so they go stale once that list is reloaded or reordered.
 */
#include "grooves/GroovePresetList.h"
#include "core/GrooveStyle.h"
#include "grooves/StepPattern.h"
#include "grooves/styles/BuiltInTables.h"
#include <algorithm>

namespace dusker
{
GroovePreset captureGroovePreset (const juce::String& id, const juce::String& name, std::int32_t family,
                                  double bpm, const std::vector<Lane>& lanes)
{
    std::vector<std::pair<Role, RolePattern>> parts;
    for (const auto& lane : lanes)
    {
        RolePattern part;
        // The lane must hold at least stepsPerBar steps, as the copy doesn't check. Hits in later
        // bars are not captured.
        std::copy_n (lane.steps.begin(), stepsPerBar, part.begin());
        parts.emplace_back (lane.role, std::move (part));
    }
    return GroovePreset (id, name, family, bpm, parts);
}

void loadGroovePresets (std::vector<GroovePreset>& presets)
{
    presets.clear();
    presets.reserve (factoryGrooveCount);
    for (const auto& row : factoryGrooveRows)
    {
        GroovePreset p;
        p.id = row.id;
        p.name = row.name;
        p.genre = static_cast<std::int32_t> (row.family);
        p.bpm = row.bpm;
        // The parser appends, so this relies on a fresh preset for each row; reusing one would
        // pile the hits of several grooves onto the same steps.
        for (size_t r = 0; r < row.patterns.size(); ++r)
            parseStepPattern (row.patterns[r], p.patterns[r]);
        presets.push_back (std::move (p));
    }
}

int indexOfGroovePreset (const std::vector<GroovePreset>& presets, const juce::String& id)
{
    for (size_t i = 0; i < presets.size(); ++i)
        if (presets[i].id == id)
            return static_cast<int> (i);
    return -1;
}

const juce::String* findText (const juce::StringArray& texts, const juce::String& text)
{
    // The result points into the caller's array and lasts only until that array changes or dies.
    for (const auto& t : texts)
        if (t == text)
            return &t;
    return nullptr;
}

// Bands are half-open, so 89.5 is in band 1 and 90 in band 2. A tempo of 75 passes only when no
// band is chosen; an unknown band number counts as no band.
static bool inTempoBand (double bpm, std::int32_t band)
{
    switch (band)
    {
        case 1: return bpm >= 80.0 && bpm < 90.0;
        case 2: return bpm >= 90.0 && bpm < 100.0;
        case 3: return bpm >= 100.0;
        default: return true;
    }
}

std::vector<int> filterGroovePresets (const std::vector<GroovePreset>& presets, const GroovePresetFilter& filter,
                                      const juce::StringArray& likedIds)
{
    std::vector<int> out;
    for (size_t i = 0; i < presets.size(); ++i)
    {
        const auto& p = presets[i];
        if (filter.text.isNotEmpty() && ! p.name.containsIgnoreCase (filter.text))
            continue;
        // Both sides go through the group mapping, so filtering by one genre also lets through
        // presets of the others in its group.
        if (filter.byGenre && genreGroupOf (p.genre) != genreGroupOf (filter.genre))
            continue;
        if (filter.likedOnly && findText (likedIds, p.id) == nullptr)
            continue;
        if (! inTempoBand (p.bpm, filter.tempoBand))
            continue;
        out.push_back (static_cast<int> (i));
    }
    return out;
}

int countGroovePresets (const std::vector<GroovePreset>& presets, std::int32_t genre)
{
    return static_cast<int> (std::count_if (presets.begin(), presets.end(), [genre] (const GroovePreset& p) {
        return genreGroupOf (p.genre) == genreGroupOf (genre);
    }));
}

std::vector<int> applyGroovePreset (PatternModel& pattern, const GroovePreset& preset)
{
    std::vector<int> written;
    // At least one bar is written even when bars is 0. With 2 bars, 32 steps are filled and step
    // 17 takes the preset's step 1.
    const int steps = std::clamp (pattern.bars, 1, maxBars) * stepsPerBar;
    for (size_t i = 0; i < pattern.lanes.size(); ++i)
    {
        auto& lane = pattern.lanes[i];
        // A role read from a saved session may be out of range: it has no pattern here.
        if (lane.locked || lane.lockPattern || lane.role == Role::ambiance || ! isValidRole (lane.role))
            continue;
        const auto& part = preset.patterns[static_cast<size_t> (lane.role)];
        // Steps are replaced, not merged: a role without hits in the preset empties its lane,
        // which is still reported as written.
        for (int j = 0; j < steps; ++j)
            lane.steps[static_cast<size_t> (j)] = part[static_cast<size_t> (j % stepsPerBar)];
        written.push_back (static_cast<int> (i));
    }
    return written;
}
} // namespace dusker
