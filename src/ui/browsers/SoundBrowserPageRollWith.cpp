// The sound browser page while it picks the kits a roll draws from: the head's DONE key with
// the chosen kits' tiles and "ROLL WITH" left of it, and a card's click choosing its kit.
#include "ui/browsers/SoundBrowserPage.h"

#include "ui/browsers/KitCardPaint.h"
#include "ui/toolkit/CardGlyphs.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Surfaces.h"

namespace dusker
{
namespace
{
const juce::Colour ink { 0xff191309 };
const juce::String doneText { "DONE" }, rollWithText { "ROLL WITH" };
} // namespace

juce::Rectangle<int> SoundBrowserPage::doneButton() const
{
    if (! model.rollWithPick || model.findKit (model.openKitKey) != nullptr)
        return {};
    const int w = chipWidth (doneText, false);
    return { 1078 - w, 14, w, 26 };
}

void SoundBrowserPage::paintRollWithRow (juce::Graphics& g)
{
    const auto done = doneButton();
    if (done.isEmpty())
        return;
    paintPressButton (g, done.toFloat(), 1, doneText, hover.region == SoundBrowserModel::done ? 1.0f : 0.0f);
    // The chosen kits run leftwards from DONE, the first chosen one leftmost.
    int x = done.getX() - 16;
    for (int i = model.rollWithKits.size(); --i >= 0;)
    {
        x -= 22;
        if (const auto* kit = model.findKit (model.rollWithKits[i]))
            soundbrowser::paintThumb (g, model, *kit, { (float) x, 16.0f, 22.0f, 22.0f }, 3.0f);
        g.setColour (ink.withAlpha (0.2f));
        g.drawRoundedRectangle ((float) x + 0.5f, 16.5f, 21.0f, 21.0f, 3.0f, 1.0f);
        x -= 4;
    }
    const auto face = fonts::display (20.0f);
    const int w = fonts::textWidth (face, rollWithText);
    g.setColour (ink);
    g.setFont (face);
    g.drawText (rollWithText, x - w - 8, 12, w + 4, 30, juce::Justification::centredLeft, false);
}

// In picking, a card of a kit on this device goes in or out of the roll; one still being
// installed, or only in the catalogue, does nothing.
void SoundBrowserPage::clickRollWithCard (const SoundBrowserModel::Kit& kit)
{
    if (kit.availability == 0 && kit.progress < 0.0f && onToggleRollWithKit)
        onToggleRollWithKit (kit.key);
}
} // namespace dusker
