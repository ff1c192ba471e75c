// The sound browser page's bottom row: its buttons' places, painting and clicks.
#include "ui/browsers/SoundBrowserPage.h"

#include "ui/browsers/LibraryKey.h"

namespace dusker
{
// Lays out, finds, paints and clicks the keys along the page's bottom edge. The layout is worked
// out afresh from the model and the page's size on every call, so painting and lookup by region
// agree without a stored copy. Whether the import and new kit callbacks are set goes into that
// layout as well. A click arrives as a region and ends in the matching callback, when there is
// one.
std::vector<soundbrowser::BottomButton> SoundBrowserPage::bottomButtons() const
{
    // The row stands 4 px above the page's bottom edge.
    return soundbrowser::layoutBottomRow (model, { (bool) onImport, (bool) onNewKit }, getWidth(), getHeight() - 30);
}

juce::Rectangle<int> SoundBrowserPage::bottomButton (SoundBrowserModel::Region region) const
{
    // The first button with the region wins; an absent one gives an empty rectangle, so callers
    // can test isEmpty().
    for (const auto& b : bottomButtons())
        if (b.region == region)
            return b.bounds;
    return {};
}

void SoundBrowserPage::paintBottomButtons (juce::Graphics& g)
{
    const juce::Colour inkKey (0xff191309), paperKey (0xffefe6cf);
    for (const auto& b : bottomButtons())
    {
        // Regions the switch does not name, such as retrySync, keep the transparent fill and no
        // icon but still get their text.
        auto colour = juce::Colours::transparentBlack;
        int icon = librail::noIcon;
        switch (b.region)
        {
            case SoundBrowserModel::updatePacks: colour = inkKey; icon = librail::circledDownloadIcon; break;
            case SoundBrowserModel::downloadAll: colour = inkKey; icon = librail::downloadIcon; break;
            case SoundBrowserModel::importButton: colour = paperKey; break;
            case SoundBrowserModel::newKit: colour = paperKey; icon = librail::plusIcon; break;
            default: break;
        }
        librail::paintKey (g, b.bounds.toFloat(), b.text, colour, hover.region == b.region, icon);
    }
}

void SoundBrowserPage::clickBottomButton (Hit hit)
{
    switch (hit.region)
    {
        case SoundBrowserModel::newKit:
            if (onNewKit)
                onNewKit();
            break;
        case SoundBrowserModel::importButton:
            if (onImport)
                onImport (bottomButton (SoundBrowserModel::importButton));
            break;
        case SoundBrowserModel::retrySync:
            if (onRetrySync)
                onRetrySync();
            break;
        case SoundBrowserModel::updatePacks:
            if (onUpdateAll)
                onUpdateAll();
            break;
        case SoundBrowserModel::downloadAll:
        {
            // The first card that will fetch shows its disc at once, as a card's own strip does.
            const int card = soundbrowser::firstDownloadableCard (model);
            // A card index reaches its kit in two steps: kitCards[card].index is the place in
            // model.kits. A negative card means that nothing will fetch, so no disc starts, yet
            // the callback below still runs.
            if (card >= 0)
                startDisc (model.kits[(size_t) model.kitCards[(size_t) card].index].key);
            if (onDownloadAll)
                onDownloadAll();
            break;
        }
        default: break;
    }
}
} // namespace dusker
