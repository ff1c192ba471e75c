// The kit chooser's cover in the top bar: the current library kit's cover as its tile in the
// sound browser draws it, the catalogue's kit veiled under a cloud while it is not installed,
// else the empty cover; and the downloads and phone inbox the bar marks on it.
#include "online/LibrarySync.h"
#include "ui/browsers/KitCardPaint.h"
#include "ui/editor/DuskerEditor.h"

namespace dusker
{
namespace
{
bool catalogueListsKit (const LibrarySync* sync, const juce::String& packId, const juce::String& kitId)
{
    const auto* entry = sync != nullptr && packId.isNotEmpty() ? sync->findPack (packId) : nullptr;
    return entry != nullptr && std::any_of (entry->kits.begin(), entry->kits.end(), [&] (const auto& k) { return k.id == kitId; });
}
} // namespace

void DuskerEditor::wireTopBarCover()
{
    topBar.callbacks.paintCover = [this] (juce::Graphics& g, juce::Rectangle<int> cover) { paintTopBarCover (g, cover); };
}

bool DuskerEditor::feedTopBarCover()
{
    TopBarState next = topBar.state;
    const bool inLibrary = dusker.currentKitIndex() >= 0;
    next.kitKey = inLibrary || catalogueListsKit (dusker.getLibrarySync(), dusker.kitPackId, dusker.kitId)
                      ? dusker.kitPackId + ":" + dusker.kitId
                      : juce::String();
    next.kitNotInstalled = ! inLibrary && next.kitKey.isNotEmpty();
    auto* downloads = library.downloads();
    if (downloads == nullptr)
        next.downloadText = {};
    else if (downloads->mayBeDownloading())
        next.downloadText = downloads->downloadSummary (&next.downloadFraction, &next.downloadCount);
    else
    {
        next.downloadText = {};
        next.downloadFraction = 0.0f;
        next.downloadCount = 0;
    }
    const auto& model = library.browser();
    next.phoneItems = model.phoneNewItems;
    next.phoneKits = model.phoneNewKits;

    auto& now = topBar.state;
    if (next.kitKey == now.kitKey && next.kitNotInstalled == now.kitNotInstalled && next.downloadText == now.downloadText
        && next.downloadFraction == now.downloadFraction && next.downloadCount == now.downloadCount
        && next.phoneItems == now.phoneItems && next.phoneKits == now.phoneKits)
        return false;
    now = next;
    return true;
}

void DuskerEditor::paintTopBarCover (juce::Graphics& g, juce::Rectangle<int> cover)
{
    const auto& state = topBar.state;
    if (state.kitKey.isEmpty())
    {
        paintEmptyKitCover (g, cover);
        return;
    }
    const auto& model = library.browser();
    SoundBrowserModel::Kit listed;
    const auto* kit = model.findKit (state.kitKey);
    if (kit == nullptr)
    {
        // The catalogue lists it but the browser does not show it: the cover still follows its key.
        listed.key = state.kitKey;
        listed.packId = dusker.kitPackId;
        listed.name = state.kitName;
        kit = &listed;
    }
    soundbrowser::paintThumb (g, model, *kit, cover.toFloat(), 3.0f);
    if (state.kitNotInstalled)
        veilKitCover (g, cover);
}
} // namespace dusker
