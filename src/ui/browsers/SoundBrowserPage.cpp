/*
 * Draws the sound browser panel and turns mouse input on it into model calls and callbacks. List
 * positions come from the model in list coordinates, and the same shift by listTop minus
 * listScroll serves painting and hit testing, so the two agree. The scrolling list is painted into
 * a cached image, while the head, the rail, the buttons and the hovered card are drawn afresh on
 * each repaint, so a change in the list has to go through invalidateLayer. A press is resolved to
 * a region, remembered, and acted on at release if the same region is still there.
 */
#include "ui/browsers/SoundBrowserPage.h"

#include "ui/browsers/ExploreLayout.h"
#include "ui/browsers/SoundBrowserEmptyState.h"
#include "ui/browsers/SectionChip.h"
#include "ui/browsers/KitCardPaint.h"
#include "ui/browsers/KitInfoRows.h"
#include "ui/toolkit/CardGlyphs.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/FittingFont.h"
#include "ui/browsers/LaneBadge.h"
#include "core/RoleTables.h"
#include "ui/toolkit/LayerColour.h"
#include "ui/toolkit/Surfaces.h"
#include <utility>

namespace dusker
{
namespace
{
const juce::Colour ink { 0xff191309 }, paper { 0xffece1c6 }, gold { 0xffd2a951 }, red { 0xffe04a30 };
constexpr int chipHeight = 24;
// A press moves this far before it is a drag rather than a click.
constexpr int dragThreshold = 6;
} // namespace

SoundBrowserPage::SoundBrowserPage (SoundBrowserModel& m)
    : model (m), clock (*this, [this] (float dt) { return stepCardAnimations (dt); }),
      sizeClock (*this, [this] (float dt) { return stepSize (dt); })
{
    // Both clocks read the page's own now(), which is also the time handed to cardDisc and
    // cardDeal, so start times and frame times stay comparable.
    clock.now = [this] { return now(); };
    sizeClock.now = [this] { return now(); };
    // Below the panel's moving edge the page shows what lies under it.
    setOpaque (false);
    setWantsKeyboardFocus (false);
    setupSearchField();
    slideOpen (true);
    layoutRail();
}

SoundBrowserPage::~SoundBrowserPage() = default;

// Has to run after the model's results change. It renews what the page derives from them: hover,
// search field, detail actions, folds, rail and the cached list image.
void SoundBrowserPage::resultsChanged()
{
    // The hovered card or chip may be gone from the new results.
    hover = {};
    syncSearchField();
    // aboutActions runs parallel to the detail keys: entry i is the kind of key i, the index
    // regionAt reports for an aboutButton. With no details open kitDetails has no keys, so the
    // list ends up empty.
    model.aboutActions.clear();
    for (const auto& key : kitDetails().keys)
        model.aboutActions.push_back (key.kind);
    syncFolds();
    layoutRail();
    invalidateLayer();
}

// A plain repaint would draw the old image again. Whatever alters what paintBody draws, scrolling
// included, has to set the flag as well.
void SoundBrowserPage::invalidateLayer()
{
    layerDirty = true;
    repaint();
}

void SoundBrowserPage::resized()
{
    invalidateLayer();
}

// Positions depend on the widths to the right, so the walk goes from the last chip back to the
// first. On a page 1000 wide with chips of 60 and 80, the last starts at 984 - 80 = 904 and the
// first at 898 - 60 = 838. An unknown index gives an empty rectangle, which contains no point.
juce::Rectangle<int> SoundBrowserPage::chipBounds (int chipIndex) const
{
    // The chips stand right-aligned in the head, the first one leftmost.
    int right = getWidth() - 16;
    juce::Rectangle<int> found;
    for (int i = model.filterChipLabels.size(); --i >= 0;)
    {
        // The 34 px beyond the text hold the side margins and the caret at the right end.
        const int w = fonts::textWidth (fonts::tracked (10.0f, 800), model.filterChipLabels[i]) + 34;
        const juce::Rectangle<int> r (right - w, 12, w, chipHeight);
        if (i == chipIndex)
            found = r;
        right -= w + 6;
    }
    return found;
}

// Gives the square cover alone; code that needs the caption too shifts the cell's own bounds. With
// listTop 60 and listScroll 150, a cell at y 200 stands at page y 110. An index out of range gives
// an empty rectangle.
juce::Rectangle<int> SoundBrowserPage::cardOnPage (int cardIndex) const
{
    if (! juce::isPositiveAndBelow (cardIndex, (int) model.kitCards.size()))
        return {};
    const auto& cell = model.kitCards[(size_t) cardIndex].bounds;
    // The cell holds the square cover and its caption below.
    return juce::Rectangle<int> (cell.getX(), cell.getY(), cell.getWidth(), cell.getWidth())
        .translated (0, model.listTop - model.listScroll);
}

juce::Rectangle<int> SoundBrowserPage::soundOnPage (int cellIndex) const
{
    if (! juce::isPositiveAndBelow (cellIndex, (int) model.soundCells.size()))
        return {};
    return model.soundCells[(size_t) cellIndex].bounds.translated (0, model.listTop - model.listScroll);
}

// An empty result means the cell offers no star, and both hit testing and painting go by it, so a
// star that isn't drawn can't be clicked.
juce::Rectangle<float> SoundBrowserPage::saveStarOnPage (int cellIndex) const
{
    const auto cell = soundOnPage (cellIndex);
    if (cell.isEmpty() || ! juce::isPositiveAndBelow (model.soundCells[(size_t) cellIndex].index, (int) model.sounds.size()))
        return {};
    const auto& s = model.sounds[(size_t) model.soundCells[(size_t) cellIndex].index];
    const auto* kit = model.findKitOfPack (s.packId);
    // A sound can be saved only with a choice, an id and no work in progress. If its pack belongs
    // to a known kit, that kit's availability must be 0; a pack without a known kit doesn't rule
    // the star out.
    if (s.choice < 0 || s.busy || s.id.isEmpty() || (kit != nullptr && kit->availability != 0))
        return {};
    const auto& layers = model.soundTarget.layerSounds;
    // A sound on a layer or of uncertain kind has its star 16 px further left, clear of the corner
    // where the layer badge is drawn. In a cell ending at x 335 the star spans 316 to 330, or 300
    // to 314 when marked.
    const bool marked = std::find (std::begin (layers), std::end (layers), s.id) != std::end (layers) || s.kindUncertain;
    return { (float) cell.getRight() - 19.0f - (marked ? 16.0f : 0.0f), (float) cell.getY() + 4.5f, 14.0f, 14.0f };
}

// The first match wins, so the order of the tests is their priority: panel keys, rail, buttons and
// head come before the list. An empty Hit means nothing is there, which is also the answer below
// the visible edge and while the panel's size is animating.
SoundBrowserPage::Hit SoundBrowserPage::regionAt (juce::Point<int> p) const
{
    if (! getLocalBounds().contains (p) || p.y >= visibleHeight() || size.open.running || size.wide.running)
        return {};
    if (dismissTab().contains (p))
        return { SoundBrowserModel::dismissTab, 0 };
    if (viewToggle().contains (p))
        return { SoundBrowserModel::viewToggle, 0 };
    if (const auto railHit = railRegionAt (p); railHit.region != SoundBrowserModel::none)
        return railHit;
    if (clearSearchButton().contains (p))
        return { SoundBrowserModel::clearSearch, 0 };
    for (const auto& b : bottomButtons())
        if (b.bounds.contains (p))
            return { b.region, 0 };
    if (const auto headHit = headRegionAt (p); headHit.region != SoundBrowserModel::none)
        return headHit;
    if (doneButton().contains (p))
        return { SoundBrowserModel::done, 0 };
    if (showsBackButton() && backButton().contains (p))
        return { SoundBrowserModel::headBack, 0 };
    for (int i = 0; i < model.genreTabLabels.size(); ++i)
        if (genreTabBounds (i).contains (p))
            return { SoundBrowserModel::genreTab, i };
    for (int i = 0; i < model.filterChipLabels.size(); ++i)
        if (chipBounds (i).contains (p))
            return { SoundBrowserModel::filterChip, i };
    for (int i = 0; i < (int) model.searchKitChips.size(); ++i)
        if (model.searchKitChips[(size_t) i].bounds.contains (p))
            return { SoundBrowserModel::searchKitChip, i };
    if (const auto bar = scrollbarRegionAt (p); bar.region != SoundBrowserModel::none)
        return bar;
    // Cards scrolled up beneath the head keep their positions, so without this cut they would
    // still be found there. Left of 218 no list item can be hit either.
    if (p.y < model.listTop || p.x < 218)
        return {};
    // With a kit's details open only the detail keys respond. The return after the loop keeps a
    // point between them from reaching the cells further down.
    if (model.aboutOpen && model.findKit (model.openKitKey) != nullptr)
    {
        const auto keys = kitDetails().keys;
        for (int i = 0; i < (int) keys.size(); ++i)
            if (detailKeyOnPage (i).contains (p))
                return { SoundBrowserModel::aboutButton, i };
        return {};
    }
    // The explore layout is tested in list coordinates, so the point is shifted the opposite way
    // from the cells: with listTop 60 and listScroll 150, page y 110 becomes 200.
    if (model.explore != nullptr)
        return exploreRegionAt (*model.explore, p.translated (0, model.listScroll - model.listTop));
    for (int i = 0; i < (int) model.kitCards.size(); ++i)
    {
        const auto cover = cardOnPage (i);
        const auto cell = model.kitCards[(size_t) i].bounds.translated (0, model.listTop - model.listScroll);
        if (! cell.contains (p))
            continue;
        const auto& kit = model.kits[(size_t) model.kitCards[(size_t) i].index];
        // The buttons lie within the card's cell, so they are tested before the card itself, which
        // would otherwise take every click. What is left, caption included, counts as the card.
        const auto buttons = soundbrowser::cardButtons (model, kit, cover);
        if (buttons.menu.contains (p))
            return { SoundBrowserModel::cardMenu, i };
        if (buttons.star.contains (p))
            return { SoundBrowserModel::cardStar, i };
        if (buttons.action.contains (p))
            return { SoundBrowserModel::cardAction, i };
        return { SoundBrowserModel::kitCard, i };
    }
    const auto title = fonts::display (20.0f);
    for (int i = 0; i < (int) model.sectionHeaders.size(); ++i)
    {
        const auto& header = model.sectionHeaders[(size_t) i];
        // A header whose index names no kit has nothing to open and is passed over.
        if (! juce::isPositiveAndBelow (header.index, (int) model.kits.size()))
            continue;
        // Only the header's left part, its kit's name, opens the kit.
        const int w = fonts::textWidth (title, model.kits[(size_t) header.index].name.toUpperCase()) + 66;
        if (listOnPage (header.bounds.withWidth (w)).contains (p))
            return { SoundBrowserModel::searchHeader, i };
    }
    for (int i = 0; i < (int) model.soundCells.size(); ++i)
        if (soundOnPage (i).contains (p))
        {
            // The star's target grows by 4 px on each side, from 14 to 22 px square. The rest of
            // the cell auditions the sound.
            const auto star = saveStarOnPage (i);
            return { ! star.isEmpty() && star.expanded (4.0f).contains (p.toFloat()) ? SoundBrowserModel::soundSave
                                                                                     : SoundBrowserModel::soundCell, i };
        }
    return {};
}

// Laid out anew on each call, so the result follows the model and can't go stale. It is empty when
// no kit is open, its details are closed or a search is on, and loops over its keys then do
// nothing.
soundbrowser::KitDetails SoundBrowserPage::kitDetails() const
{
    const auto* kit = model.findKit (model.openKitKey);
    if (kit == nullptr || ! model.aboutOpen || model.isSearching())
        return {};
    return soundbrowser::layoutKitDetails (model, *kit);
}

juce::Rectangle<int> SoundBrowserPage::detailKeyOnPage (int keyIndex) const
{
    const auto keys = kitDetails().keys;
    if (! juce::isPositiveAndBelow (keyIndex, (int) keys.size()))
        return {};
    return listOnPage (keys[(size_t) keyIndex].bounds);
}

// The clock is started only when idle, because a fold or a column glide may already be running on
// it.
void SoundBrowserPage::startDisc (const juce::String& kitKey)
{
    cardDisc.start (kitKey, now());
    if (! clock.isRunning())
        clock.start();
    invalidateLayer();
}

// Returns true while at least one of the four animations is still moving. The layer is redrawn
// even on the last step, so the final positions reach the screen.
bool SoundBrowserPage::stepCardAnimations (float dtMs)
{
    // Each step runs into its own variable. Joined directly with ||, the first one still moving
    // would keep the later ones from being stepped at all.
    const bool folding = stepSectionFolds (dtMs);
    const bool sliding = stepColumns (dtMs);
    const bool moving = cardDisc.step (dtMs, now(), model.kits);
    const bool dealing = cardDeal.running (now());
    invalidateLayer();
    return moving || folding || sliding || dealing;
}

// Up to seven shelves the columns stand still; the eighth makes them scroll. Without an open kit,
// or with its details showing, they never do.
bool SoundBrowserPage::columnsScroll() const
{
    return model.openKitKey.isNotEmpty() && ! model.aboutOpen && model.kindShelves.size() > 7;
}

// A notched wheel moves the columns one column a turn; a trackpad moves them with the finger.
void SoundBrowserPage::wheelColumns (const juce::MouseWheelDetails& wheel)
{
    // The vertical delta stands in when there is no sideways one, so a shifted turn of an ordinary
    // wheel moves the columns too.
    const float d = wheel.deltaX != 0.0f ? wheel.deltaX : wheel.deltaY;
    const float pitch = (float) SoundBrowserModel::cellPitch;
    if (wheel.isSmooth)
    {
        // The target is then set to the position reached. Otherwise a glide still under way would
        // pull the columns back to its old target.
        model.setCategoryScroll (model.columnScroll - d * 512.0f);
        model.columnScrollTarget = model.columnScroll;
        invalidateLayer();
        return;
    }
    // Counts from the target, not from the position on screen, so quick turns add up while the
    // glide still runs. With a pitch of 100, a target of 230 rounds to 200 and the next turn makes
    // it 300 or 100, within the scroll range.
    const float column = std::round (model.columnScrollTarget / pitch) * pitch;
    model.columnScrollTarget = juce::jlimit (0.0f, model.maxCategoryScroll(), column + (d > 0.0f ? -pitch : pitch));
    if (! clock.isRunning())
        clock.start();
}

// The exponential makes the speed independent of the frame rate: a 16 ms frame covers 1 -
// exp(-0.4), about a third of the gap, and two 8 ms frames cover the same. Returns whether the
// glide goes on.
bool SoundBrowserPage::stepColumns (float dtMs)
{
    const float gap = model.columnScrollTarget - model.columnScroll;
    if (gap == 0.0f)
        return false;
    // An eased glide: most of the way in about 120 ms, then a snap within half a pixel.
    const float next = std::abs (gap) < 0.5f ? model.columnScrollTarget
                                             : model.columnScroll + gap * (1.0f - std::exp (-dtMs / 40.0f));
    model.setCategoryScroll (next);
    // Without this landing on the exact target, the comparison below would keep the glide alive
    // over a fraction of a pixel.
    if (std::abs (model.columnScrollTarget - model.columnScroll) < 0.5f)
        model.setCategoryScroll (model.columnScrollTarget);
    return model.columnScroll != model.columnScrollTarget;
}

void SoundBrowserPage::paint (juce::Graphics& g)
{
    // The visible height is less than the page's while the panel slides, and nothing is drawn once
    // it is fully up.
    const int shown = visibleHeight();
    if (shown <= 0)
        return;
    // The clip is set before the shift, so it cuts at the moving edge in panel coordinates. At
    // height 600 with 200 shown, the content moves up by 400 and its lowest 200 px are seen.
    g.reduceClipRegion (0, 0, getWidth(), shown);
    // The panel slides down from above: everything moves with its bottom edge.
    g.addTransform (juce::AffineTransform::translation (0.0f, (float) (shown - getHeight())));
    g.fillAll (paper);
    paintHead (g);
    paintRollWithRow (g);
    // The list stops above the bottom row and the columns' bar: no card runs under them.
    const auto body = getLocalBounds().withTop (model.listTop).withBottom (juce::jmax (model.listTop, listViewBottom()));
    // Rebuilt only when marked dirty or when the page's size no longer matches, so repaints for a
    // hovered card or button reuse the picture.
    if (layerDirty || layer.getWidth() != getWidth() || layer.getHeight() != getHeight())
    {
        // A new transparent image leaves no trace of earlier cards and lets the paper drawn
        // underneath show through. Its sides are at least 1 px, since a page may have no width or
        // height yet.
        layer = juce::Image (juce::Image::ARGB, juce::jmax (1, getWidth()), juce::jmax (1, getHeight()), true);
        juce::Graphics lg (layer);
        lg.reduceClipRegion (body);
        paintBody (lg);
        layerDirty = false;
        // Counts rebuilds of the list image, not repaints.
        ++layerPaintCount;
    }
    // The head's last colour may be faint ink, and an image is drawn at the context's opacity.
    g.setOpacity (1.0f);
    g.drawImageAt (layer, 0, 0);
    // Under the workbench the rail stops at its bottom, 387, above the workbench's band.
    soundbrowser::paintRail (g, soundbrowser::railItems (model, model.railRows, dragOver, hover.region, hover.index), rail,
                             workbenchMode ? soundbrowser::railBottom (false, true) + 24 : getHeight() - 6);
    paintSearchBox (g);
    // Coming at this point, the cover hides the head, list, rail and search box within its 564 px,
    // while the divider, the buttons and the scrollbars are still drawn over it.
    if (coverShown)
    {
        // An image is drawn at the context's opacity: the search box's last ink must not fade it.
        g.setOpacity (1.0f);
        g.drawImage (workbenchCover, juce::Rectangle<float> (0.0f, 0.0f, (float) getWidth(), 564.0f));
    }
    g.setColour (ink.withAlpha (0.15f));
    g.fillRect (210, 0, 1, getHeight());
    paintBottomButtons (g);
    paintPanelKeys (g);
    paintScrollbars (g);
    if (dragOver)
        paintDropTarget (g);
    // The hovered card is drawn live over the cached one, which is why setHover needs no rebuild
    // for cards. The range test relies on the card regions standing together in the enum, from
    // kitCard to cardStar.
    if (hover.region >= SoundBrowserModel::kitCard && hover.region <= SoundBrowserModel::cardStar
        && juce::isPositiveAndBelow (hover.index, (int) model.kitCards.size()))
    {
        juce::Graphics::ScopedSaveState s (g);
        // Keeps a card that is partly scrolled out from being painted over the head or the bottom
        // row.
        g.reduceClipRegion (body);
        // The resting card in the image is covered with paper first, or it would show through
        // around the hovered one.
        g.setColour (paper);
        g.fillRect (model.kitCards[(size_t) hover.index].bounds.translated (0, model.listTop - model.listScroll));
        paintDealtCard (g, hover.index, (int) hover.region, true);
    }
}

// Picks one of four heads, in this order: search, open collection, open kit, and the plain title
// with its tabs and filter chips.
void SoundBrowserPage::paintHead (juce::Graphics& g)
{
    if (model.isSearching())
    {
        paintSearchHead (g);
        return;
    }
    const auto* open = model.findKit (model.openKitKey);
    if (open == nullptr && model.collectionOpen())
    {
        paintCollectionHead (g);
        return;
    }
    // Left edge of the next item in the head: 222 with nothing before it, 260 past the back
    // button.
    int x = 222;
    if (showsBackButton())
    {
        paintPressButton (g, backButton().toFloat(), 3, {}, hover.region == SoundBrowserModel::headBack ? 1.0f : 0.0f,
                          [] (juce::Graphics& gg, juce::Rectangle<float> r, juce::Colour c) { paintChevron (gg, r, c, 0); });
        x = 260;
    }
    if (open != nullptr)
    {
        soundbrowser::paintThumb (g, model, *open, { 260.0f, 10.0f, 34.0f, 34.0f }, 4.0f);
        x = 302;
    }
    if (open != nullptr)
    {
        paintKitHead (g, *open);
        // The category columns' heads stand just above their first chips, the focused one filled.
        juce::Graphics::ScopedSaveState state (g);
        // Columns scrolled sideways would otherwise run over the rail on the left; the strip ends
        // at 218 + 851 = 1069.
        g.reduceClipRegion (218, 0, 851, getHeight());
        for (size_t i = 0; i < model.kindShelves.size() && ! model.aboutOpen; ++i)
        {
            const int colX = 222 - juce::roundToInt (model.columnScroll) + SoundBrowserModel::cellPitch * (int) i;
            // The kind is limited to 0 to 13 before the cast, so a value outside takes the colour
            // of the nearest end instead of an invalid Role.
            soundbrowser::paintSectionChip (g, { (float) colX, (float) model.listTop - 24.0f, 117.0f, 22.0f }, model.kindShelves[i].title,
                                            juce::Colour (roleColour ((Role) juce::jlimit (0, 13, model.kindShelves[i].kind))),
                                            (int) i == model.focusedShelf, false);
        }
        return;
    }
    // The EXPLORE home has no head: its sections start at the top.
    if (model.listTop < 40)
        return;
    g.setColour (ink);
    g.setFont (fonts::display (28.0f));
    const int titleWidth = headTitleWidth();
    g.drawFittedText (model.headTitle, { x, 10, titleWidth, 30 }, juce::Justification::centredLeft, 1, 1.0f);
    // There is room for one line beside the title: the byline goes first and the subtitle fills in
    // when it is empty.
    const auto second = model.headByline.isNotEmpty() ? model.headByline : model.headSubtitle;
    g.setColour (ink.withAlpha (0.6f));
    g.setFont (fonts::tracked (11.0f, 800));
    g.drawText (second, x + titleWidth + 10, 14, headTextRight() - (x + titleWidth + 10), 22, juce::Justification::centredLeft);
    paintGenreTabs (g);
    for (int i = 0; i < model.filterChipLabels.size(); ++i)
    {
        const auto r = chipBounds (i).toFloat();
        const bool hot = hover.region == SoundBrowserModel::filterChip && hover.index == i;
        g.setColour (hot ? ink : ink.withAlpha (0.08f));
        g.fillRoundedRectangle (r, 12.0f);
        g.setColour (hot ? paper : ink);
        g.setFont (fonts::tracked (10.0f, 800));
        // The label is centred in the chip less 14 px on the right, which leaves the caret its
        // place.
        g.drawText (model.filterChipLabels[i], r.withTrimmedRight (14.0f).toNearestInt(), juce::Justification::centred);
        paintCaret (g, juce::Rectangle<float> (8.0f, 8.0f).withCentre ({ r.getRight() - 14.0f, r.getCentreY() }),
                    hot ? paper : ink, false);
    }
}

// Serves both the cached list and the drag picture. The highlight is read from hover, so a change
// of hover on a sound only shows once the layer is rebuilt. The caller passes a valid cell index;
// a cell pointing at no sound draws nothing.
void SoundBrowserPage::paintSoundChip (juce::Graphics& g, int cellIndex)
{
    const auto& cell = model.soundCells[(size_t) cellIndex];
    if (! juce::isPositiveAndBelow (cell.index, (int) model.sounds.size()))
        return;
    const auto& s = model.sounds[(size_t) cell.index];
    const auto r = soundOnPage (cellIndex).toFloat();
    const bool starHot = hover.region == SoundBrowserModel::soundSave && hover.index == cellIndex;
    const bool hot = starHot || (hover.region == SoundBrowserModel::soundCell && hover.index == cellIndex);
    const auto& target = model.soundTarget;
    // A sound without an id gets -1, so it can't match a layer slot that is empty too. If the id
    // isn't found, find gives the end and the slot becomes the array's length, which the range
    // test turns down for an array of three.
    const int slot = s.id.isEmpty() ? -1 : (int) (std::find (std::begin (target.layerSounds), std::end (target.layerSounds), s.id) - std::begin (target.layerSounds));
    const bool onLane = juce::isPositiveAndBelow (slot, 3);
    // Asks the target layer itself, not the slot: a sound on layers 0 and 2 has slot 0 and is
    // still current when the target layer is 2.
    const bool current = onLane && juce::isPositiveAndBelow (target.layer, 3) && target.layerSounds[target.layer] == s.id;
    // The sound the browser's pick would replace stands out in its kind's colour.
    const auto kindColour = juce::Colour (roleColour ((Role) juce::jlimit (0, 13, s.kind)));
    // The tile's state is 1 for the current sound, 2 for a busy one and 0 otherwise; current goes
    // before busy.
    paintTile (g, r, kindColour, current ? 1 : (s.busy ? 2 : 0), true, hot ? 1.0f : 0.0f);
    // The current tile is filled with the kind's colour, so its text is dark on a bright fill and
    // light on a deep one.
    const auto text = current ? (kindColour.getBrightness() > 0.62f ? ink : juce::Colour (0xfffbf5e6))
                              : ink.withAlpha (s.busy ? 0.62f : 1.0f);
    if (onLane)
        paintLayerBadge (g, { r.getRight() - 12.0f, r.getY() + 11.5f }, slot, layerColour (juce::Colour (target.laneColour), slot), current);
    const auto star = saveStarOnPage (cellIndex);
    const bool saved = model.savedSoundIds.contains (s.id);
    // An unsaved sound offers its star only under the pointer.
    const bool starShown = ! star.isEmpty() && (saved || hot);
    if (starShown)
        paintStarGlyph (g, juce::Rectangle<float> (12.0f, 12.0f).withCentre (star.getCentre()),
                        saved ? text : text.withMultipliedAlpha (starHot ? 1.0f : 0.62f), saved);
    g.setColour (text);
    // The name gives up 16 px each for a badge and a shown star, so it never runs beneath them. A
    // cell 117 px wide leaves 101 px after its margins, or 69 with both.
    const auto nameBox = r.reduced (8.0f, 3.0f).withTrimmedBottom (12.0f)
                             .withTrimmedRight ((onLane ? 16.0f : 0.0f) + (starShown ? 16.0f : 0.0f)).toNearestInt();
    const auto name = s.name.toUpperCase();
    g.setFont (fonts::fitting (fonts::tracked (10.0f, 800), name, (float) nameBox.getWidth()));
    g.drawFittedText (name, nameBox, juce::Justification::centredLeft, 1, 1.0f);
    g.setColour (text.withMultipliedAlpha (0.55f));
    g.setFont (fonts::tracked (9.0f, 700));
    juce::String second = SoundBrowserModel::kindLabel (s.kind);
    // cellShowsKit may be shorter than the cells, hence the size check. Cells beyond it, or whose
    // pack has no known kit, keep the kind's label.
    if ((size_t) cellIndex < model.cellShowsKit.size() && model.cellShowsKit[(size_t) cellIndex] != 0)
        if (const auto* kit = model.findKitOfPack (s.packId))
            second = kit->name.toUpperCase();
    g.drawFittedText (second, r.reduced (8.0f, 3.0f).withTrimmedTop (15.0f).toNearestInt(), juce::Justification::centredLeft,
                      1, 1.0f);
}

// The picture is drawn at double scale to stay sharp on dense displays. Its 8 extra pixels are 4
// units of room for the shadow and the cell's offset: a cell of 117 by 30 gives 242 by 68 pixels.
juce::Image SoundBrowserPage::soundDragImage (int cellIndex)
{
    const auto cell = soundOnPage (cellIndex);
    const float w = (float) cell.getWidth(), h = (float) cell.getHeight();
    juce::Image picture (juce::Image::ARGB, 2 * cell.getWidth() + 8, 2 * cell.getHeight() + 8, true);
    juce::Graphics g (picture);
    g.addTransform (juce::AffineTransform::scale (2.0f));
    g.setColour (juce::Colours::black.withAlpha (0.28f));
    g.fillRoundedRectangle ({ 2.0f, 3.5f, w, h }, 6.0f);
    // The cell paints as it rests, not in its hover colours.
    const auto held = std::exchange (hover, Hit {});
    {
        juce::Graphics::ScopedSaveState state (g);
        // Moves the cell's place on the page to (2, 1) in the picture. mouseDrag subtracts the
        // same offset, so the two must change together.
        g.setOrigin (juce::Point<int> (2, 1) - cell.getPosition());
        paintSoundChip (g, cellIndex);
    }
    hover = held;
    g.setColour (ink.withAlpha (0.85f));
    g.drawRoundedRectangle ({ 2.5f, 1.5f, w - 1.0f, h - 1.0f }, 6.0f, 1.5f);
    return picture;
}

// Draws in page coordinates, and its contents exclude each other in part: explore replaces the
// whole list, and a kit's details end it before the sounds and the empty state.
void SoundBrowserPage::paintBody (juce::Graphics& g)
{
    // This area only decides what is skipped; the exact cut at the list's edges comes from the
    // clip paint has set.
    const auto visible = getLocalBounds().withTop (model.listTop);
    if (model.explore != nullptr)
    {
        paintExplore (g, *model.explore);
        return;
    }
    for (int i = 0; i < (int) model.kitCards.size(); ++i)
    {
        const auto cover = cardOnPage (i);
        // Only the cards in view are drawn: a library of hundreds scrolls at the cost of a screenful.
        if (! visible.intersects (cover.withHeight (model.kitCards[(size_t) i].bounds.getHeight())))
            continue;
        // Cards go into the image at rest, whatever is hovered.
        paintDealtCard (g, i, 0, false);
    }
    if (const auto* open = model.findKit (model.openKitKey); open != nullptr && model.aboutOpen)
    {
        soundbrowser::paintKitDetails (g, model, *open, kitDetails(), { 0, model.listTop - model.listScroll },
                                       hover.region == SoundBrowserModel::aboutButton ? hover.index : -1);
        return;
    }
    paintSearchSections (g);
    for (int i = 0; i < (int) model.soundCells.size(); ++i)
        if (visible.intersects (soundOnPage (i)))
            paintSoundChip (g, i);
    const auto empty = soundbrowser::emptyState (model, dragOver);
    switch (empty.look)
    {
        case soundbrowser::EmptyState::kitGrid:
            soundbrowser::paintKitGridPlaceholder (g, empty.text, model.listTop, model.viewBottom());
            break;
        case soundbrowser::EmptyState::kindColumns:
            soundbrowser::paintKindShelvesPlaceholder (g, empty.text, model.headHeight(), model.viewBottom());
            break;
        case soundbrowser::EmptyState::line:
            g.setColour (ink.withAlpha (0.45f));
            g.setFont (fonts::bold (12.0f));
            g.drawText (empty.text, 222, model.listTop + 30, 856, 24, juce::Justification::centred);
            break;
        case soundbrowser::EmptyState::none: break;
    }
}

void SoundBrowserPage::setHover (Hit h)
{
    // Mouse moves within one region stop here, so the help callback and the repaint come only with
    // a real change.
    if (h == hover)
        return;
    const auto onSound = [] (const Hit& x) { return x.region == SoundBrowserModel::soundCell || x.region == SoundBrowserModel::soundSave; };
    // Looks at the old hit as well as the new one: the chip being left must lose its highlight,
    // and that highlight is part of the cached image.
    const bool soundHover = onSound (hover) || onSound (h);
    hover = h;
    if (onHoverHelp)
        onHoverHelp (hoverText (h));
    if (soundHover)
        invalidateLayer();
    else
        repaint();
}

// An empty text clears the help. Regions without a special case here get theirs from the model.
juce::String SoundBrowserPage::hoverText (Hit h) const
{
    if (h.region == SoundBrowserModel::none)
        return {};
    if (h.region == SoundBrowserModel::headAction && model.findKit (model.openKitKey) != nullptr)
        return headActionHelp();
    // The action strip says what its click does, not what a click on the rest of the card does.
    if (h.region == SoundBrowserModel::cardAction && juce::isPositiveAndBelow (h.index, (int) model.kitCards.size()))
    {
        // The strip's wording is the key here and in mouseUp, so a change to a label in
        // cardActionLabel has to be followed in both. Other labels fall through to the model's
        // help.
        const auto label = soundbrowser::cardActionLabel (model, model.kits[(size_t) model.kitCards[(size_t) h.index].index]);
        if (label == "USE KIT")
            return "LOAD KIT";
        if (label == "DOWNLOAD")
            return "DOWNLOAD KIT";
        if (label == "TRY AGAIN")
            return "TRY THE DOWNLOAD AGAIN";
    }
    return model.hoverHelp (h.region, h.index);
}

void SoundBrowserPage::mouseMove (const juce::MouseEvent& e) { setHover (regionAt (e.getPosition())); }

void SoundBrowserPage::mouseExit (const juce::MouseEvent&) { setHover ({}); }

// The right button opens the menu of what it is over: a placeable sound's, a collection's (its
// head cover or rail row) or a kit's.
void SoundBrowserPage::popupMenuAt (Hit hit)
{
    // Each kind of target needs its callback to be set, and a sound with a negative choice opens
    // no menu. Kit cards give none while a kit is being picked to roll with.
    if (hit.region == SoundBrowserModel::soundCell && juce::isPositiveAndBelow (hit.index, (int) model.soundCells.size()))
    {
        const int choice = model.sounds[(size_t) model.soundCells[(size_t) hit.index].index].choice;
        if (choice >= 0 && onSoundMenu)
            onSoundMenu (choice, soundOnPage (hit.index));
    }
    else if (hit.region == SoundBrowserModel::headCover)
        clickHead (hit);
    else if (hit.region == SoundBrowserModel::railRow && juce::isPositiveAndBelow (hit.index, (int) model.railRows.size())
             && model.railRows[(size_t) hit.index].kind == soundbrowser::RailRow::collectionRow)
    {
        // rail.visible runs parallel to railRows, so one index gives both the collection's label
        // and the place for its menu.
        if (onCollectionMenu)
            onCollectionMenu (model.railRows[(size_t) hit.index].label, rail.visible[(size_t) hit.index]);
    }
    else if (hit.region >= SoundBrowserModel::kitCard && hit.region <= SoundBrowserModel::cardStar && ! model.rollWithPick
             && juce::isPositiveAndBelow (hit.index, (int) model.kitCards.size()) && onKitMenu)
        onKitMenu (model.kits[(size_t) model.kitCards[(size_t) hit.index].index].key, cardOnPage (hit.index));
}

void SoundBrowserPage::mouseDown (const juce::MouseEvent& e)
{
    dragStarted = false;
    pressPoint = e.getPosition();
    pressed = regionAt (pressPoint);
    setHover (pressed);
    // A press taken by a scrollbar, like one that opened a menu, is forgotten at once, so nothing
    // else is dragged from it.
    if (! e.mods.isPopupMenu() && pressScrollbar (pressed, pressPoint))
    {
        pressed = {};
        return;
    }
    if (e.mods.isPopupMenu())
    {
        popupMenuAt (pressed);
        pressed = {};
    }
}

// A click acts on release, over the region it pressed and within the drag threshold.
void SoundBrowserPage::mouseUp (const juce::MouseEvent& e)
{
    const auto hit = pressed;
    pressed = {};
    // Comes before the early returns, because a finished drag leaves through one of them and the
    // page would otherwise stay compact.
    if (std::exchange (compactForDrag, false))
        setCompact (false);
    if (releaseScrollbar())
        return;
    if (dragStarted || e.mods.isPopupMenu() || e.getPosition().getDistanceFrom (pressPoint) >= dragThreshold
        || ! (regionAt (e.getPosition()) == hit))
        return;
    // Takes the card index unchecked, relying on regionAt having just found the same card in the
    // current model.
    const auto kitOfCard = [this] (int card) -> const SoundBrowserModel::Kit& {
        return model.kits[(size_t) model.kitCards[(size_t) card].index];
    };
    switch (hit.region)
    {
        case SoundBrowserModel::railRow:
        case SoundBrowserModel::railFold: clickRail (hit); break;
        case SoundBrowserModel::headBack:
            // In explore categories 6 and 7, back returns within explore; everywhere else it
            // closes the open kit.
            if (model.explorePage() && (model.exploreCategory == 6 || model.exploreCategory == 7))
                model.exploreBack();
            else
                model.closeKit();
            break;
        case SoundBrowserModel::genreTab: model.chooseGenreTab (hit.index); break;
        case SoundBrowserModel::filterChip: model.showChipMenu (hit.index, chipBounds (hit.index)); break;
        case SoundBrowserModel::kitCard:
            if (model.rollWithPick)
                clickRollWithCard (kitOfCard (hit.index));
            else
                model.openKit (kitOfCard (hit.index).key, -1, true);
            break;
        case SoundBrowserModel::done:
            if (onDone)
                onDone();
            break;
        case SoundBrowserModel::cardMenu:
            if (onKitMenu)
                onKitMenu (kitOfCard (hit.index).key, cardOnPage (hit.index));
            break;
        case SoundBrowserModel::cardStar:
            if (onStarKit)
                onStarKit (kitOfCard (hit.index).key);
            break;
        case SoundBrowserModel::cardAction:
        {
            const auto& kit = kitOfCard (hit.index);
            // The label shown decides what the click does: USE KIT loads, and any other label,
            // such as TRY AGAIN, starts a download.
            if (soundbrowser::cardActionLabel (model, kit) == "USE KIT")
            {
                if (onUseKit)
                    onUseKit (kit.key);
            }
            else
            {
                // The disc starts before the download is requested, so the card responds even if
                // the callback takes a while.
                startDisc (kit.key);
                if (onDownload)
                    onDownload (kit.packId);
            }
            break;
        }
        case SoundBrowserModel::newKit:
        case SoundBrowserModel::importButton:
        case SoundBrowserModel::retrySync:
        case SoundBrowserModel::updatePacks:
        case SoundBrowserModel::downloadAll: clickBottomButton (hit); break;
        case SoundBrowserModel::clearSearch: clearSearch(); break;
        case SoundBrowserModel::searchHeader:
        case SoundBrowserModel::searchKitChip:
        {
            // Headers and chips both carry an index into the kits, so one path opens either.
            const auto& cells = hit.region == SoundBrowserModel::searchHeader ? model.sectionHeaders : model.searchKitChips;
            if (! juce::isPositiveAndBelow (hit.index, (int) cells.size()))
                break;
            // The key is a copy, so it doesn't depend on model.kits staying unchanged while
            // openKit runs.
            const auto key = model.kits[(size_t) cells[(size_t) hit.index].index].key;
            model.shelf = SoundBrowserModel::libraryShelf;
            model.openKit (key, -1, true);
            break;
        }
        case SoundBrowserModel::headStar:
        case SoundBrowserModel::headAction:
        case SoundBrowserModel::aboutKey:
        case SoundBrowserModel::headCover:
        case SoundBrowserModel::kitNameButton:
        case SoundBrowserModel::creatorLink:
        case SoundBrowserModel::artistButton: clickHead (hit); break;
        case SoundBrowserModel::aboutButton: clickDetailKey (hit.index); break;
        case SoundBrowserModel::dismissTab: model.requestDismiss(); break;
        case SoundBrowserModel::viewToggle: setExpanded (! model.expanded); break;
        case SoundBrowserModel::soundCell:
            // Remembers the pack of the sound last clicked for audition, even when no callback is
            // set.
            previewPack = model.sounds[(size_t) model.soundCells[(size_t) hit.index].index].packId;
            if (onAudition)
                onAudition (model.soundCells[(size_t) hit.index].index);
            break;
        case SoundBrowserModel::soundSave:
            if (onSaveSound)
            {
                // The second argument is the state wanted, not the present one: true for a sound
                // not saved yet. The rectangle tells the receiver where the star is.
                const auto& id = model.sounds[(size_t) model.soundCells[(size_t) hit.index].index].id;
                onSaveSound (id, ! model.savedSoundIds.contains (id), saveStarOnPage (hit.index).toNearestInt());
            }
            break;
        // Also reached by a press and release on empty space, so clickExplore has to cope with a
        // hit that has no region.
        default: clickExplore (hit); break;
    }
}

void SoundBrowserPage::mouseDrag (const juce::MouseEvent& e)
{
    // A scrollbar being dragged keeps the mouse to itself. Otherwise only a press on a sound cell
    // can become a drag, and only once per press.
    if (dragScrollbar (e.getPosition()))
        return;
    if (dragStarted || pressed.region != SoundBrowserModel::soundCell || e.getDistanceFromDragStart() < dragThreshold)
        return;
    dragStarted = true;
    setHover ({});
    // Out of the expanded page the lanes are hidden: it steps aside until the drag ends.
    compactForDrag = model.expanded && ! isCompact();
    // The flag stays false for a page that was compact already, so mouseUp doesn't expand it
    // afterwards.
    if (compactForDrag)
        setCompact (true);
    if (onDragSound && juce::isPositiveAndBelow (pressed.index, (int) model.soundCells.size()))
    {
        // Looked up after the page may have turned compact. The offset lets the picture hang where
        // it was grabbed: a cell at (222, 100) pressed at (240, 110) gives (-20, -11).
        const auto cell = soundOnPage (pressed.index);
        onDragSound (model.soundCells[(size_t) pressed.index].index, soundDragImage (pressed.index),
                     cell.getPosition() - e.getMouseDownPosition() - juce::Point<int> (2, 1));
    }
}

void SoundBrowserPage::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // The rail scrolls on its own; a turn over it never moves the list.
    if (e.getPosition().x < 210 && model.openKitKey.isEmpty())
    {
        const int limit = soundbrowser::railScrollLimit (rail.contentHeight, model.expanded, workbenchMode);
        const int next = juce::jlimit (0, limit, railScrollPx - juce::roundToInt (wheel.deltaY * 240.0f));
        if (next != railScrollPx)
        {
            railScrollPx = next;
            // The rows move under a resting pointer, so the rail is laid out first and only then
            // asked what is hovered.
            layoutRail();
            repaint();
            setHover (regionAt (e.getPosition()));
        }
        return;
    }
    // Sideways and shifted turns go to the columns if they scroll at all; if not, they fall
    // through and move the list.
    if ((std::abs (wheel.deltaX) > std::abs (wheel.deltaY) || e.mods.isShiftDown()) && columnsScroll())
    {
        wheelColumns (wheel);
        return;
    }
    // The list may scroll until its end meets the bottom of its view: listTop 60, content 900 and
    // bottom 560 allow 400 px. Shorter content gives 0 and stays put.
    const int limit = juce::jmax (0, model.listTop + model.contentHeight - listViewBottom());
    const float delta = std::abs (wheel.deltaX) > std::abs (wheel.deltaY) ? wheel.deltaX : wheel.deltaY;
    const int next = juce::jlimit (0, limit, model.listScroll - juce::roundToInt (delta * 240.0f));
    // A turn at either end changes nothing, so neither a rebuild nor onScrolled follows.
    if (next == model.listScroll)
        return;
    // Has to be set before regionAt is asked, since the cells' places on the page depend on it.
    model.listScroll = next;
    setHover (regionAt (e.getPosition()));
    invalidateLayer();
    if (model.onScrolled)
        model.onScrolled();
}
} // namespace dusker
