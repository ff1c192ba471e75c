// The sound browser page's EXPLORE view: what lies under a point, what a click there does, and
// the painting of its sections, tiles, genre cards and producer cards.
#include "ui/browsers/SoundBrowserPage.h"
#include "core/NoOnlineService.h"

#include "ui/browsers/CountedText.h"
#include "ui/browsers/ExploreCoverTone.h"
#include "ui/browsers/ExploreLayout.h"
#include "ui/browsers/ExplorePlayingCover.h"
#include "ui/browsers/KitCardPaint.h"
#include "ui/browsers/KitStateBadge.h"
#include "ui/browsers/LibraryPictures.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Glyphs.h"
#include "ui/toolkit/Surfaces.h"

#include <cmath>

namespace dusker
{
namespace
{
using soundbrowser::ExploreCard;
using soundbrowser::ExploreLayout;
const juce::Colour ink { 0xff191309 }, paper { 0xffece1c6 }, gold { 0xffd2a951 };

// The tiles in the order the hover help's list holds them: featured, ranked, then grid cards.
const ExploreCard* tileAt (const ExploreLayout& layout, int index)
{
    // Each list passed takes its size off the index. With 2 featured and 5 ranked cards, index 8
    // becomes 6, then 1, and gives the second grid card. A negative index fits no list, and like
    // one past the end it gives null.
    for (const auto* cards : { &layout.featured, &layout.ranked, &layout.grid })
    {
        if (juce::isPositiveAndBelow (index, (int) cards->size()))
            return &(*cards)[(size_t) index];
        index -= (int) cards->size();
    }
    return nullptr;
}

} // namespace

SoundBrowserPage::Hit SoundBrowserPage::exploreRegionAt (const ExploreLayout& layout, juce::Point<int> p) const
{
    // The point is in the layout's own coordinates, not shifted as for painting. The order of the
    // tests settles overlaps: the first area that contains the point wins. For arrows the index is
    // the half, 0 for back and 1 for forward, not the header.
    for (const auto& h : layout.headers)
        for (int half = 0; half < 2; ++half)
            if (soundbrowser::arrowBounds (h, half).contains (p))
                return { SoundBrowserModel::exploreArrow, half };
    for (int i = 0; i < (int) layout.producers.size(); ++i)
        if (layout.producers[(size_t) i].bounds.contains (p))
            return { SoundBrowserModel::exploreProducer, i };
    // A maker's name lies on its card: it takes the click before the card does.
    for (int i = 0; i < (int) layout.makers.size(); ++i)
        if (layout.makers[(size_t) i].bounds.contains (p))
            return { SoundBrowserModel::exploreCreator, i };
    // The loop has no count of its own and ends when tileAt returns null. Its index is also the
    // hit's index, so clickExplore and paintExplore must number the tiles in the same order.
    for (int i = 0; const auto* tile = tileAt (layout, i); ++i)
        if (tile->bounds.contains (p))
        {
            // The button lies on its card, so it is tested before the card is reported as a plain
            // tile.
            const bool featured = i < (int) layout.featured.size();
            if (featured && soundbrowser::featuredButtonBounds (*tile).contains (p))
                return { SoundBrowserModel::exploreTileAction, i };
            // A grid card's strip shows while its kit is not on this device: it downloads.
            const bool grid = i >= (int) (layout.featured.size() + layout.ranked.size());
            // Cards hold positions in model.kits and are used without a range check, so a layout
            // has to be rebuilt whenever the kit list changes.
            const auto& kit = model.kits[(size_t) tile->kit];
            // cardButtons gets the square cover, as high as the card is wide, and not the full
            // bounds with the caption below. An install error keeps the strip active even at
            // availability 0.
            if (grid && (kit.availability != 0 || kit.installError.isNotEmpty())
                && soundbrowser::cardButtons (model, kit, tile->bounds.withHeight (tile->bounds.getWidth())).action.contains (p))
                return { SoundBrowserModel::exploreTileAction, i };
            return { SoundBrowserModel::exploreTile, i };
        }
    for (int i = 0; i < (int) layout.headers.size(); ++i)
        if (soundbrowser::seeAllBounds (layout.headers[(size_t) i]).contains (p))
            return { SoundBrowserModel::exploreMore, i };
    for (int i = 0; i < (int) layout.genres.size(); ++i)
        if (layout.genres[(size_t) i].bounds.contains (p))
            return { SoundBrowserModel::exploreGenre, i };
    return {};
}

void SoundBrowserPage::clickExplore (Hit hit)
{
    if (model.explore == nullptr)
        return;
    // The local copy of the pointer keeps this layout alive to the end of the click, so names and
    // genres handed to the model stay valid even if model.explore is replaced during the call.
    const auto layout = model.explore; // a click may rebuild the results
    // Looked up for whatever was hit, though just the two tile cases use it. For other regions the
    // index counts headers, genres or people, and the result is ignored.
    const auto* tile = tileAt (*layout, hit.index);
    switch (hit.region)
    {
        case SoundBrowserModel::exploreMore:
            if (juce::isPositiveAndBelow (hit.index, (int) layout->headers.size()))
            {
                // Reset before the section opens, so an order chosen in an earlier section does
                // not carry over.
                model.exploreSort = 0;
                model.openExploreSection (layout->headers[(size_t) hit.index].target, {});
            }
            break;
        case SoundBrowserModel::exploreArrow:
            // The painted page number comes from the layout and not from this counter, so the step
            // shows only once the results are rebuilt.
            model.featuredPage += hit.index == 1 ? 1 : -1;
            model.rebuild (false);
            break;
        case SoundBrowserModel::exploreTile:
            if (tile != nullptr)
                model.openKit (model.kits[(size_t) tile->kit].key, -1, true);
            break;
        case SoundBrowserModel::exploreTileAction:
        {
            if (tile == nullptr)
                break;
            // A copy and not a reference, because startDisc and the callbacks may change the kit
            // list while the key and pack id are still being read.
            const auto kit = model.kits[(size_t) tile->kit];
            // A running download is tested first, by its progress or by availability 3; otherwise
            // a second click would fall into the next branch and ask for the download again
            // instead of stopping it. A user's own kit skips the download branch whatever its
            // availability and goes to the last one, which does nothing if the kit is already on
            // the lanes.
            if (kit.progress >= 0.0f || kit.availability == 3)
            {
                if (onCancelDownload)
                    onCancelDownload (kit.packId);
            }
            else if (kit.availability != 0 && ! kit.isUser)
            {
                startDisc (kit.key);
                if (onDownload)
                    onDownload (kit.packId);
            }
            else if (kit.key != model.lanesKitKey && onUseKit)
                onUseKit (kit.key);
            break;
        }
        case SoundBrowserModel::exploreGenre:
            // A genre has no header of its own to supply a target, so the number is given here,
            // with the genre as the second argument that SEE ALL leaves empty.
            if (juce::isPositiveAndBelow (hit.index, (int) layout->genres.size()))
                model.openExploreSection (6, layout->genres[(size_t) hit.index].genre);
            break;
        case SoundBrowserModel::exploreProducer:
            if (juce::isPositiveAndBelow (hit.index, (int) layout->producers.size()))
                model.openMaker (layout->producers[(size_t) hit.index].name);
            break;
        case SoundBrowserModel::exploreCreator:
            if (juce::isPositiveAndBelow (hit.index, (int) layout->makers.size()))
                model.openMaker (layout->makers[(size_t) hit.index].maker);
            break;
        default: break;
    }
}

void SoundBrowserPage::setPreviewLevel (float level)
{
    // Both are taken before the stored level changes. Silence after silence ends the call here,
    // but the step from audible to silent goes on, so that one last repaint can put the resting
    // cover back.
    const bool was = isAudible (previewLevelNow), is = isAudible (level);
    // A value that is not a number would slip through jlimit's comparisons unchanged, so it
    // becomes 0 first. Infinity also turns into 0 here, not 1.
    level = juce::jlimit (0.0f, 1.0f, std::isfinite (level) ? level : 0.0f);
    if (! was && ! is)
        return;
    previewLevelNow = level;
    // Only the explore page's ranked cards draw the playing cover; a playing one ripples on
    // every tick.
    if (model.explore == nullptr)
        return;
    // One ranked card of the playing pack is enough: the whole layer is repainted once and the
    // search ends. With no such card, the new level is stored without a repaint.
    for (const auto& card : model.explore->ranked)
        if (model.kits[(size_t) card.kit].packId == previewPack)
            return invalidateLayer();
}

float SoundBrowserPage::previewLevel (const SoundBrowserModel::Kit& kit) const
{
    // The test for an empty previewPack keeps kits without a pack id from matching while nothing
    // plays. Kits that share a pack id share its level.
    return previewPack.isNotEmpty() && kit.packId == previewPack ? previewLevelNow : 0.0f;
}

void SoundBrowserPage::paintExplore (juce::Graphics& g, const ExploreLayout& layout)
{
    // Layout rectangles are in the list's coordinates, so each one has to pass through this before
    // it is drawn.
    const auto on = [this] (juce::Rectangle<int> r) { return listOnPage (r); };
    // This compares positions in the Region enum: an explore region placed outside exploreMore to
    // exploreProducer would never light up.
    const bool anyHover = hover.region >= SoundBrowserModel::exploreMore && hover.region <= SoundBrowserModel::exploreProducer;
    const auto hot = [&] (int region, int index) { return anyHover && hover.region == region && hover.index == index; };
    for (int i = 0; i < (int) layout.headers.size(); ++i)
    {
        const auto& h = layout.headers[(size_t) i];
        g.setColour (ink);
        g.setFont (fonts::display (20.0f));
        g.drawText (h.title, on ({ 222, h.top + 2, 400, 24 }), juce::Justification::centredLeft);
        g.setFont (fonts::boldCaption (10.0f));
        // Target 0 marks a section with no page of its own to open, so it gets no SEE ALL.
        if (h.target != 0)
        {
            g.setColour (ink.withAlpha (hot (SoundBrowserModel::exploreMore, i) ? 1.0f : 0.7f));
            g.drawText (juce::String (juce::CharPointer_UTF8 ("SEE ALL \xe2\x80\xba")), on (soundbrowser::seeAllBounds (h)),
                        juce::Justification::centredRight);
        }
        if (h.arrows)
        {
            g.setColour (ink.withAlpha (0.45f));
            // Pages count from 0 in the layout and from 1 on screen: page 0 of 3 reads 1 / 3.
            g.drawText (juce::String (layout.featuredPage + 1) + " / " + juce::String (layout.featuredPages),
                        on ({ 980, h.top + 4, 44, 22 }), juce::Justification::centredRight);
            for (int half = 0; half < 2; ++half)
                paintChevron (g, on (soundbrowser::arrowBounds (h, half)).toFloat().reduced (4.0f, 7.0f),
                              ink.withAlpha (hot (SoundBrowserModel::exploreArrow, half) ? 1.0f : 0.55f), half == 0 ? 0 : 1);
        }
    }
    // One counter runs on through the featured, ranked and grid cards, matching the hit index from
    // exploreRegionAt. A card skipped without counting it would light its neighbour instead.
    int tile = 0;
    for (const auto& card : layout.featured)
    {
        const auto& kit = model.kits[(size_t) card.kit];
        const auto r = on (card.bounds).toFloat();
        g.setColour (soundbrowser::cachedCoverTone (kit.key, librarypictures::kitPicture (kit.key)));
        g.fillRoundedRectangle (r, 8.0f);
        // The cover is a square with 16 of margin above and below. Its shadow, 3 to the right and
        // 4 down, has to be painted before the cover that hides most of it.
        const float side = r.getHeight() - 32.0f;
        g.setColour (juce::Colours::black.withAlpha (0.28f));
        g.fillRect (r.getX() + 19.0f, r.getY() + 20.0f, side, side);
        soundbrowser::paintThumb (g, model, kit, { r.getX() + 16.0f, r.getY() + 16.0f, side, side }, 2.0f);
        // The text starts 18 right of the cover and stops 16 short of the card's edge. On a 400 by
        // 180 card the cover ends at 164, the text starts at 182 and is 202 wide, ending at 384.
        const float tx = r.getX() + r.getHeight() + 2.0f, tw = r.getWidth() - r.getHeight() - 18.0f;
        juce::StringArray tags;
        if (kit.featured > 0)
            tags.add ("FEATURED");
        if (kit.collab)
            tags.add ("COLLAB");
        if (kit.availability == 0)
            tags.add ("IN YOUR LIBRARY");
        g.setColour (paper.withAlpha (0.7f));
        g.setFont (fonts::boldCaption (10.0f));
        g.drawText (tags.joinIntoString (juce::String (juce::CharPointer_UTF8 (" \xc2\xb7 "))), juce::Rectangle<float> (tx, r.getY() + 18.0f, tw, 14.0f),
                    juce::Justification::centredLeft);
        g.setColour (paper);
        g.setFont (fonts::display (26.0f));
        // Up to two lines in a height of 52. The minimum scale of 1 keeps the letters from being
        // squeezed, so a name that is too long is shortened.
        g.drawFittedText (kit.name.toUpperCase(), juce::Rectangle<float> (tx, r.getY() + 36.0f, tw, 52.0f).toNearestInt(),
                          juce::Justification::topLeft, 2, 1.0f);
        if (const auto credit = soundbrowser::makerCredit (model, kit); credit.isNotEmpty())
        {
            g.setColour (paper.withAlpha (0.7f));
            g.setFont (fonts::boldCaption (10.0f));
            g.drawText (credit, juce::Rectangle<float> (tx, r.getY() + 92.0f, tw, 14.0f), juce::Justification::centredLeft);
        }
        const auto label = soundbrowser::featuredButtonLabel (model, kit);
        auto button = on (soundbrowser::featuredButtonBounds (card)).toFloat();
        // Just the drawn width follows the label; exploreRegionAt goes on testing the full
        // featuredButtonBounds.
        button.setWidth ((float) fonts::textWidth (fonts::bold (12.0f), label) + 26.0f);
        paintPressButton (g, button.withTrimmedBottom (2.0f), 3, label, hot (SoundBrowserModel::exploreTileAction, tile) ? 1.0f : 0.0f, {});
        ++tile;
    }
    for (const auto& card : layout.ranked)
    {
        const auto& kit = model.kits[(size_t) card.kit];
        const auto r = on (card.bounds);
        // The 34 left of the cover is where the rank number shows.
        const int side = r.getWidth() - 34;
        g.setColour (ink.withAlpha (0.13f));
        // Two digits need a smaller font to fit about the same space: for a cover of 120 the sizes
        // are 117.6 and 67.2. The number's box reaches 18 under the cover with one digit and 8
        // with two, so the number has to be drawn before the cover.
        g.setFont (fonts::display ((card.rank < 10 ? 0.98f : 0.56f) * (float) side));
        g.drawText (juce::String (card.rank), card.rank < 10 ? juce::Rectangle<int> (r.getX() - 8, r.getY() + side / 6, 60, side)
                                                             : juce::Rectangle<int> (r.getX() - 12, r.getY() + side / 6, 54, side),
                    juce::Justification::bottomRight);
        const juce::Rectangle<float> cover ((float) r.getX() + 34.0f, (float) r.getY(), (float) side, (float) side);
        const float level = previewLevel (kit);
        // previewLevel gives 0 for kits outside the playing pack, so those take the resting cover;
        // so does the playing one once its level has all but faded.
        const bool playing = level > 0.002f;
        if (playing)
            soundbrowser::paintPlayingCover (g, model, kit, cover, level, now());
        else
            soundbrowser::paintThumb (g, model, kit, cover, 3.0f);
        // A playing cover gets no frame, neither for being on the lanes nor for the mouse. Where
        // both apply to a resting cover, the lanes' gold wins over the hover colour.
        const bool lit = ! playing && (kit.key == model.lanesKitKey || hot (SoundBrowserModel::exploreTile, tile));
        if (lit)
        {
            g.setColour (kit.key == model.lanesKitKey ? gold : ink.withAlpha (0.4f));
            g.drawRoundedRectangle (cover.reduced (0.75f), 4.0f, 1.5f);
        }
        g.setColour (ink);
        g.setFont (fonts::untracked (15.0f, 800));
        g.drawText (kit.name, r.getX() + 34, r.getY() + side + 4, side, 18, juce::Justification::centredLeft);
        const auto word = soundbrowser::kitStateWord (kit);
        soundbrowser::paintStateBadge (g, word, soundbrowser::stateBadgeBounds (word, (float) r.getRight(), (float) (r.getY() + side + 29)));
        ++tile;
    }
    // The clock is read once for the whole grid, so all its cards are drawn at the same moment of
    // any animation.
    const soundbrowser::CardPaint c { model, cardDisc, now(), 0 };
    for (const auto& card : layout.grid)
    {
        const auto r = on (card.bounds);
        // Drawn as at rest: the hovered look's menu and star have no click here.
        soundbrowser::paintCover (g, c, model.kits[(size_t) card.kit], r.withHeight (r.getWidth()), false);
        ++tile;
    }
    for (int i = 0; i < (int) layout.genres.size(); ++i)
    {
        const auto& card = layout.genres[(size_t) i];
        const auto r = on (card.bounds);
        const int w = r.getWidth();
        // Drawn from back to front, so the first kit's cover ends up on top of the other two.
        for (int slot = 2; slot >= 0; --slot)
        {
            // A negative entry is an empty place in the pile; the other covers keep their
            // positions.
            if (card.kits[slot] < 0)
                continue;
            // Each cover further back is 8 smaller, 30 further right and 4 lower. At width 200 the
            // sides are 156, 148 and 140 and the right edges 156, 178 and 200, so the last one
            // ends exactly at the card's edge.
            const float side = (float) (w - 44 - 8 * slot);
            const juce::Rectangle<float> sq ((float) (r.getX() + 30 * slot), (float) (r.getY() + 4 * slot), side, side);
            g.setColour (ink.withAlpha (0.18f));
            g.fillRect (sq.translated (-3.0f, 3.0f));
            soundbrowser::paintThumb (g, model, model.kits[(size_t) card.kits[slot]], sq, 2.0f);
            // The covers behind are dimmed a little so that the front one stands out.
            if (slot > 0)
            {
                g.setColour (ink.withAlpha (0.1f));
                g.fillRect (sq);
            }
        }
        g.setColour (ink.withAlpha (hot (SoundBrowserModel::exploreGenre, i) ? 1.0f : 0.92f));
        g.setFont (fonts::display (20.0f));
        g.drawText (SoundBrowserModel::genreLabel (card.genre), r.getX(), r.getY() + w - 36, w, 20, juce::Justification::centredLeft);
        g.setColour (ink.withAlpha (0.55f));
        g.setFont (fonts::boldCaption (10.0f));
        g.drawText (countedText (card.count, "KIT"), r.getX(), r.getY() + w - 14, w, 12, juce::Justification::centredLeft);
    }
    for (int i = 0; i < (int) layout.producers.size(); ++i)
    {
        const auto& card = layout.producers[(size_t) i];
        const auto r = on (card.bounds);
        const float d = (float) r.getWidth() - 8.0f;
        const juce::Rectangle<float> circle ((float) r.getX() + 4.0f, (float) r.getY() + 2.0f, d, d);
        // A producer whose first kit is not in the list still gets the ring, name and count, with
        // the circle left empty.
        if (juce::isPositiveAndBelow (card.firstKit, (int) model.kits.size()))
        {
            // The saved state ends with this block and takes the round clip with it; otherwise the
            // ring and the texts below would be cut to the circle.
            juce::Graphics::ScopedSaveState s (g);
            juce::Path round;
            round.addEllipse (circle);
            g.reduceClipRegion (round);
            // The picture is drawn larger than the circle by 12 percent of its diameter on each
            // side, 124 for a circle of 100, so the clip cuts off its edges.
            soundbrowser::paintThumb (g, model, model.kits[(size_t) card.firstKit], circle.expanded (d * 0.12f), 0.0f);
        }
        const bool lit = hot (SoundBrowserModel::exploreProducer, i);
        g.setColour (ink.withAlpha (lit ? 0.5f : 0.14f));
        g.drawEllipse (circle, lit ? 1.5f : 1.0f);
        g.setColour (ink);
        g.setFont (fonts::untracked (15.0f, 800));
        g.drawText (card.name, juce::Rectangle<float> ((float) r.getX() - 8.0f, circle.getBottom() + 8.0f, (float) r.getWidth() + 16.0f, 20.0f),
                    juce::Justification::centred);
        g.setColour (ink.withAlpha (0.5f));
        g.setFont (fonts::boldCaption (10.0f));
        g.drawText (countedText (card.kitCount, "KIT"),
                    juce::Rectangle<float> ((float) r.getX(), circle.getBottom() + 30.0f, (float) r.getWidth(), 12.0f),
                    juce::Justification::centred);
    }
    if (layout.featured.empty() && layout.ranked.empty() && layout.grid.empty() && layout.producers.empty())
    {
        g.setColour (ink.withAlpha (0.5f));
        g.setFont (fonts::tracked (12.0f, 800));
        // Why there is nothing: the library does not connect, or it has no kits to show yet.
        const auto reason = model.syncStatus.connected ? juce::String ("NO KITS TO EXPLORE YET")
                                                       : "NO KITS TO EXPLORE" + fonts::captionSeparator() + noOnlineServiceText();
        g.drawText (reason, on ({ 222, 4, 846, 60 }), juce::Justification::centredLeft);
    }
}
} // namespace dusker
