#pragma once
// What the groove browser lists, built from the factory grooves, the sound packs' groove banks
// and the saved takes: one family per style (classic, jazzy, lofi, trap, house), one per pack
// with a bank and one per crate, the rows of each,
// their liked marks and the signature that tells the browser when anything changed.
#include "core/GroovePreset.h"
#include "core/PackGrooves.h"
#include "export/SavedTakes.h"
#include "ui/browsers/GrooveBrowser.h"

namespace dusker::groovelist
{
struct List
{
    std::vector<GrooveBrowser::Section> sections;
    std::vector<GrooveBrowser::Groove> grooves;
    juce::String signature;
};

List build (const std::vector<GroovePreset>& presets, const std::vector<takes::SavedTake>& saved, const juce::StringArray& crates,
            const juce::StringArray& likedIds, const std::vector<PackGrooves>& packs = {});

// The shown name of a crate: "MY TAKES" for "TAKES", the crate upper-cased for others; the
// unfiled takes (empty name) read "UNFILED" beside a "TAKES" crate, else "MY TAKES".
juce::String crateFamilyName (const juce::String& crate, bool takesCrateExists);
// A style colour picked by the lowest three bits of the name's hash.
std::uint32_t crateColour (const juce::String& crate);

// Liked ids as a saved session brings them, which may come from anywhere: blank, overlong,
// control-character and repeated ids are dropped and the list is capped.
juce::StringArray checkedLikedIds (const juce::StringArray& fromSession);
constexpr int likedLimit = 1000;
constexpr int likedIdLength = 1024;
} // namespace dusker::groovelist
