// The sound browser page's deal: the kit cards arriving one after another when the welcome
// tour shows the library.
#include "ui/browsers/SoundBrowserPage.h"

#include "ui/browsers/KitCardPaint.h"

namespace dusker
{
// Deals the kit cards onto the page, each by its own share of the deal. Only the start time is
// handed over here; every paint asks for a card's share at the present moment, and without a
// running deal that share is 1.
void SoundBrowserPage::startDeal()
{
    cardDeal.start (now());
    if (! clock.isRunning())
        clock.start();
    invalidateLayer();
}

float SoundBrowserPage::dealAmount (int cardIndex) const
{
    return cardDeal.running (now()) ? cardDeal.amount (cardIndex, now()) : 1.0f;
}

void SoundBrowserPage::paintDealtCard (juce::Graphics& g, int cardIndex, int hoverRegion, bool hovered)
{
    const float amount = dealAmount (cardIndex);
    if (amount <= 0.0f)
        return;
    const soundbrowser::CardPaint c { model, cardDisc, now(), hoverRegion };
    const auto& kit = model.kits[(size_t) model.kitCards[(size_t) cardIndex].index];
    const auto cover = cardOnPage (cardIndex);
    // A fully arrived card skips the transparency layer.
    if (amount >= 1.0f)
        return soundbrowser::paintCover (g, c, kit, cover, hovered);
    juce::Graphics::ScopedSaveState s (g);
    // At a share of 0.5 the card is painted at half opacity; the saved state undoes the shift
    // afterwards.
    g.addTransform (juce::AffineTransform::translation (0.0f, soundbrowser::KitCardDeal::drop (amount)));
    g.beginTransparencyLayer (amount);
    soundbrowser::paintCover (g, c, kit, cover, hovered);
    g.endTransparencyLayer();
}
} // namespace dusker
