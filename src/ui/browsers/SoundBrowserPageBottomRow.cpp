// The sound browser page's bottom row: its buttons' places, painting and clicks.
#include "ui/browsers/SoundBrowserPage.h"

#include "ui/toolkit/Surfaces.h"

namespace dusker
{
std::vector<soundbrowser::BottomButton> SoundBrowserPage::bottomButtons() const
{
    // The row stands 4 px above the page's bottom edge.
    return soundbrowser::layoutBottomRow (model, { (bool) onImport, (bool) onNewKit }, getWidth(), getHeight() - 30);
}

juce::Rectangle<int> SoundBrowserPage::bottomButton (SoundBrowserModel::Region region) const
{
    for (const auto& b : bottomButtons())
        if (b.region == region)
            return b.bounds;
    return {};
}

void SoundBrowserPage::paintBottomButtons (juce::Graphics& g)
{
    for (const auto& b : bottomButtons())
    {
        IconPainter icon;
        if (b.region == SoundBrowserModel::newKit)
            icon = [] (juce::Graphics& gg, juce::Rectangle<float> r, juce::Colour c) { paintPlusGlyph (gg, r, c); };
        else if (b.withIcon)
            icon = [] (juce::Graphics& gg, juce::Rectangle<float> r, juce::Colour c) { paintDownloadGlyph (gg, r, c); };
        paintPressButton (g, b.bounds.toFloat(), b.region == SoundBrowserModel::importButton ? 3 : 0, b.text,
                          hover.region == b.region ? 1.0f : 0.0f, icon);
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
