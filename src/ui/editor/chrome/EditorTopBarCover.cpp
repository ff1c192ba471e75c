// The kit chooser's cover in the top bar: the current library kit's cover as its tile in the
// sound browser draws it, the catalogue's kit veiled under a cloud while it is not installed,
// else the empty cover; and the downloads and phone inbox the bar marks on it.
#include "core/SharedText.h"
#include "online/LibrarySync.h"
#include "ui/browsers/KitCardPaint.h"
#include "processor/DuskerProcessor.h"
#include "ui/browsers/LibraryDownloads.h"
#include "ui/browsers/SoundBrowserModel.h"
#include "ui/editor/chrome/ChromeSection.h"
#include "ui/editor/shell/EditorLibrary.h"

namespace dusker::editor
{
namespace
{
// False without a sync object, for an empty pack id or for a pack the catalogue does not know. The
// null test comes before findPack, so a build or moment without a sync reads as "not listed" and
// the cover falls back to empty.
bool catalogueListsKit (const LibrarySync* sync, const juce::String& packId, const juce::String& kitId)
{
    const auto* entry = sync != nullptr && packId.isNotEmpty() ? sync->findPack (packId) : nullptr;
    return entry != nullptr && std::any_of (entry->kits.begin(), entry->kits.end(), [&] (const auto& k) { return k.id == kitId; });
}
} // namespace

void ChromeSection::wireTopBarCover()
{
    topBar.callbacks.paintCover = [this] (juce::Graphics& g, juce::Rectangle<int> cover) { paintTopBarCover (g, cover); };
}

// Keeps one chip in the tick state and hands it back until the library revision, pack id, kit id
// or bank name differs. The kit index and shown name are worked out just on a rebuild, so a change
// that affects them must show in one of those four to be noticed.
const editor::TickState::KitChip& ChromeSection::followKitChip()
{
    auto& tick = shell.tickState();
    auto& chip = tick.kitChip;
    const auto& library = dusker.getLibrary();
    const auto& bankName = dusker.getSoundBank().getKitName();
    if (chip.has_value() && chip->libraryRevision == library.revision() && sharesText (chip->packId, dusker.getKitPackId())
        && sharesText (chip->kitId, dusker.getKitId()) && sharesText (chip->bankName, bankName))
        return *chip;
    // Counts rebuilds, not calls: a tick that reuses the chip leaves the number alone.
    ++tick.kitChipsMade;
    chip = editor::TickState::KitChip { library.revision(), dusker.getKitPackId(),          dusker.getKitId(),
                                        bankName,                dusker.currentKitIndex(), shell.shownKitName(),
                                        dusker.getKitPackId() + ":" + dusker.getKitId() };
    return *chip;
}

// Compares what the bar should show with topBar.state and writes the state when something differs.
// The result tells the caller whether anything changed; painting reads that state later.
bool ChromeSection::feedTopBarCover()
{
    const auto& chip = followKitChip();
    // A negative index means the kit is not in the library. With index -1 and a catalogue entry,
    // the key stays set and kitNotInstalled becomes true; with index -1 and no entry, the key is
    // empty and no veil applies.
    const bool inLibrary = chip.index >= 0;
    const bool listed = inLibrary || catalogueListsKit (dusker.getLibrarySync(), chip.packId, chip.kitId);
    const juce::String none;
    const auto& kitKey = listed ? chip.key : none;
    const bool kitNotInstalled = ! inLibrary && kitKey.isNotEmpty();
    juce::String downloadText;
    float downloadFraction = 0.0f;
    int downloadCount = 0;
    auto& now = topBar.state;
    auto* downloads = shell.libraryDesk().downloads();
    if (downloads == nullptr)
    {
        // The fraction and count stay as they were.
        downloadFraction = now.downloadFraction;
        downloadCount = now.downloadCount;
    }
    else if (downloads->mayBeDownloading())
    {
        // Both values are passed by pointer, so they start from what the bar shows: one that
        // downloadSummary leaves unwritten compares as unchanged. When nothing may be downloading,
        // this branch is skipped and the text, fraction and count drop to empty and zero.
        downloadFraction = now.downloadFraction;
        downloadCount = now.downloadCount;
        downloadText = downloads->downloadSummary (&downloadFraction, &downloadCount);
    }
    const auto& model = shell.libraryDesk().browser();

    // The floats are compared exactly, so the smallest step of progress counts as a change. A
    // field added to the state needs a place both here and in the assignments below, or its
    // changes go unnoticed.
    if (sameText (kitKey, now.kitKey) && kitNotInstalled == now.kitNotInstalled && sameText (downloadText, now.downloadText)
        && downloadFraction == now.downloadFraction && downloadCount == now.downloadCount
        && model.phoneNewItems == now.phoneItems && model.phoneNewKits == now.phoneKits)
        return false;
    now.kitKey = kitKey;
    now.kitNotInstalled = kitNotInstalled;
    now.downloadText = downloadText;
    now.downloadFraction = downloadFraction;
    now.downloadCount = downloadCount;
    now.phoneItems = model.phoneNewItems;
    now.phoneKits = model.phoneNewKits;
    return true;
}

void ChromeSection::paintTopBarCover (juce::Graphics& g, juce::Rectangle<int> cover)
{
    const auto& state = topBar.state;
    if (state.kitKey.isEmpty())
    {
        paintEmptyKitCover (g, cover);
        return;
    }
    const auto& model = shell.libraryDesk().browser();
    // Declared outside the branch because kit may point at it until paintThumb has finished.
    SoundBrowserModel::Kit listed;
    const auto* kit = model.findKit (state.kitKey);
    if (kit == nullptr)
    {
        // The catalogue lists it but the browser does not show it: the cover still follows its key.
        listed.key = state.kitKey;
        listed.packId = dusker.getKitPackId();
        listed.name = state.kitName;
        kit = &listed;
    }
    soundbrowser::paintThumb (g, model, *kit, cover.toFloat(), 3.0f);
    // The veil goes on after the thumb, since drawn first it would be covered by it.
    if (state.kitNotInstalled)
        veilKitCover (g, cover);
}
} // namespace dusker::editor
