#pragma once
// The rows the sound browser shows, built from everything the editor can see at that moment:
// the library index's kits and sounds, the online catalogue and its download jobs, and the
// library shelf's added and used times. The sound rows point into the list of sound choices
// through which placing, auditioning and dragging go.
#include "kitbuilder/KitPrinter.h"
#include "processor/LibraryShelf.h"
#include "ui/browsers/SoundBrowserModel.h"

#include <set>

namespace dusker
{
class LibraryIndex;
class LibrarySync;

struct SoundChoice
{
    int kind = 0; // the lane role 0..13
    juce::String packId, sampleId, name;
};

struct LibraryRows
{
    std::vector<SoundBrowserModel::Kit> kits;
    std::vector<SoundBrowserModel::Sound> sounds;
    std::vector<SoundChoice> choices;
};

namespace libraryview
{
// The own chops pack, rebuilt whenever a chop is kept: never updated, its cover drawn.
constexpr const char* chopsPackId = "user.chops";

// The fourteen roles in the order sound rows are made.
const std::array<int, 14>& roleOrder();

// One row per library kit (hidden ones left out), then per catalogue kit that is not installed,
// with their sounds; sync may be null. pending holds "pack:sample" ids still being analysed.
LibraryRows buildRows (LibraryIndex& index, const LibrarySync* sync, const std::set<juce::String>& pending);

// One row per kit of the built-kits folder that no row lists yet (not indexed yet), with its
// picture and cover look registered.
void appendBuiltKits (LibraryRows& rows, const std::vector<kit::BuiltKitPeek>& built);

// Fills addedAt and usedAt from the shelf and records kits seen for the first time in it. A
// built kit's file is its folder in the built-kits folder.
void noteKitDates (std::vector<SoundBrowserModel::Kit>& kits, LibraryShelf& shelf, LibraryIndex& index,
                   const LibrarySync* sync, const juce::File& builtKitsFolder = {});

// The catalogue packs that list a kit, are not in the library, and have no download job but a
// failed one.
juce::StringArray packsToDownload (const LibraryIndex& index, const LibrarySync& sync);

// What library sync reports, for the browser: its state and message, when it last synced
// (only while a message shows), the installed packs with an update and the packs to download.
SoundBrowserModel::SyncStatus syncStatus (const LibraryIndex& index, const LibrarySync& sync, juce::Time now);

// "%H:%M" of the fetch time when it fell on now's day, else the day and the upper-case month
// ("12 MAR"); empty for a time below 1.
juce::String lastSyncedText (juce::int64 fetchedAtMs, juce::Time now);

// A catalogue entry kept out of the lists (a developer's or placeholder entry).
bool isHiddenCatalogueEntry (const juce::String& packId, const juce::String& name);
} // namespace libraryview
} // namespace dusker
