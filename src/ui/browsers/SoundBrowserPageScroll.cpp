// The sound browser page's two scrollbars: the list's at the right edge and the kind columns'
// under the columns, their thumbs, presses, drags and paging.
#include "ui/browsers/SoundBrowserPage.h"

namespace dusker
{
namespace
{
// Turns scroll positions into thumbs and pointer moves back into scroll positions. The list's bar
// works in whole pixels on model.listScroll, while the columns' bar also has a target, which
// paging and release put on a whole column. A press fills thumbDrag, dragScrollbar measures from
// the values kept there, and releaseScrollbar clears it. An empty track rectangle means no bar,
// and painting and hit testing both go by it.
const juce::Colour ink { 0xff191309 }, paper { 0xffece1c6 };
constexpr int pitch = SoundBrowserModel::cellPitch, visibleColumns = 7, columnGap = 4;

// A thumb's rectangle and the distance it can move. travel starts at 1 and is never set lower, so
// dragScrollbar can divide by it even when there is no bar.
struct Bar
{
    juce::Rectangle<float> thumb;
    float travel = 1.0f;
};

// The columns' bar: a thumb as long as the share of the columns in view, never under 32 px.
Bar columnBar (juce::Rectangle<int> track, int count, float offset)
{
    Bar bar;
    if (count <= visibleColumns || track.getWidth() <= 0 || track.getHeight() <= 0)
        return bar;
    const float w = (float) track.getWidth();
    // The last column has no gap after it, hence the gap taken off both widths. Taking a pitch of
    // 100, 14 columns on an 843 px track give 696 * 843 / 1396, about 420 px.
    const float length = (float) (pitch * visibleColumns - columnGap) * w / (float) (count * pitch - columnGap);
    const float thumb = length < 32.0f ? 32.0f : juce::jmin (length, w);
    bar.travel = w - thumb > 1.0f ? w - thumb : 1.0f;
    // Seven columns stay in view at the far end, so with a pitch of 100 and 14 columns the limit
    // is 700, and an offset of 350 puts the thumb halfway along its travel.
    const float limit = (float) ((count - visibleColumns) * pitch);
    const float fraction = limit > 0.0f ? juce::jlimit (0.0f, 1.0f, offset / limit) : 0.0f;
    bar.thumb = { (float) track.getX() + bar.travel * fraction, (float) track.getY(), thumb, (float) track.getHeight() };
    return bar;
}
} // namespace

int SoundBrowserPage::listViewBottom() const
{
    // The list stops above the bottom row, and above the columns' bar when they scroll.
    return getHeight() - 34 - (columnsScroll() ? 18 : 0);
}

juce::Rectangle<int> SoundBrowserPage::listScrollbar() const
{
    const int span = listViewBottom() - model.listTop;
    // No bar when the content fits, nor while model.explore is set.
    if (span <= 0 || model.contentHeight <= span || model.explore != nullptr)
        return {};
    return { 1072, model.listTop, 8, span };
}

juce::Rectangle<float> SoundBrowserPage::listThumb() const
{
    const auto track = listScrollbar();
    if (track.isEmpty())
        return {};
    const float span = (float) track.getHeight();
    // The thumb is to the track as the track is to the content, but at least 24 px. A 400 px span
    // with 1000 px of content gives 160 px, leaving 240 px of travel; the limit is 600, so a
    // scroll of 300 puts the thumb 120 px down.
    const float thumb = juce::jmax (span * span / (float) juce::jmax (model.contentHeight, 1), 24.0f);
    const float travel = juce::jmax (span - thumb, 1.0f);
    const int limit = juce::jmax (1, model.listTop + model.contentHeight - listViewBottom());
    const float y = (float) track.getY() + travel * juce::jlimit (0.0f, 1.0f, (float) model.listScroll / (float) limit);
    return { (float) track.getX(), y, (float) track.getWidth(), thumb };
}

juce::Rectangle<int> SoundBrowserPage::columnTrack() const
{
    if (! columnsScroll())
        return {};
    // Sits in the 18 px that listViewBottom sets aside when the columns scroll: 6 px above the
    // track, 10 px of track and 2 px below.
    return { 222, listViewBottom() + 6, 843, 10 };
}

juce::Rectangle<float> SoundBrowserPage::columnThumb() const
{
    return columnBar (columnTrack(), (int) model.kindShelves.size(), model.columnScroll).thumb;
}

SoundBrowserPage::Hit SoundBrowserPage::scrollbarRegionAt (juce::Point<int> p) const
{
    const auto track = columnTrack();
    if (track.contains (p))
    {
        const auto thumb = columnThumb();
        // The index tells the side: 1 before the thumb, 2 on it, 3 after it. pressScrollbar drags
        // on 2 and pages on the others.
        return { SoundBrowserModel::columnScrollbar, (float) p.x < thumb.getX() ? 1 : (float) p.x < thumb.getRight() ? 2 : 3 };
    }
    // The list's bar has no parts, so a press anywhere on its track starts a drag from the present
    // scroll.
    if (listScrollbar().contains (p))
        return { SoundBrowserModel::listScrollbar, 0 };
    return {};
}

bool SoundBrowserPage::pressScrollbar (Hit hit, juce::Point<int> p)
{
    if (hit.region == SoundBrowserModel::listScrollbar)
    {
        // Cleared first so that only one of the list and columns flags is ever set.
        thumbDrag = {};
        thumbDrag.list = true;
        thumbDrag.startScroll = model.listScroll;
        thumbDrag.startY = p.y;
        return true;
    }
    if (hit.region != SoundBrowserModel::columnScrollbar)
        return false;
    if (hit.index == 2)
    {
        thumbDrag = {};
        thumbDrag.columns = true;
        thumbDrag.startColumns = model.columnScroll;
        thumbDrag.startX = p.x;
        // Drops any target still ahead of the present position, since the drag now decides where
        // the columns are.
        model.columnScrollTarget = model.columnScroll;
        return true;
    }
    // Beside the thumb: a page of columns back or on, settling on a column.
    const float page = (float) (pitch * visibleColumns);
    // Counts from the target, not from where the columns are now, so quick presses add up: two
    // presses from 0 aim at column 14. The clamp comes after the rounding and so has the last
    // word.
    const float next = model.columnScrollTarget + (hit.index == 1 ? -page : page);
    model.columnScrollTarget = juce::jlimit (0.0f, model.maxCategoryScroll(), std::round (next / (float) pitch) * (float) pitch);
    if (! clock.isRunning())
        clock.start();
    invalidateLayer();
    return true;
}

bool SoundBrowserPage::dragScrollbar (juce::Point<int> p)
{
    if (thumbDrag.columns)
    {
        const auto bar = columnBar (columnTrack(), (int) model.kindShelves.size(), model.columnScroll);
        // Works from the start values, not from the last move, so rounding does not pile up. With
        // 700 px to scroll and 350 px of travel, 10 px of pointer scroll 20 px of columns.
        model.setCategoryScroll (thumbDrag.startColumns + (float) (p.x - thumbDrag.startX) * model.maxCategoryScroll() / bar.travel);
        model.columnScrollTarget = model.columnScroll;
        invalidateLayer();
        return true;
    }
    if (! thumbDrag.list)
        return false;
    const int span = listViewBottom() - model.listTop;
    // The same thumb and travel sums as in listThumb; if they differ, the thumb slips away from
    // the pointer.
    const float thumb = juce::jmax ((float) span * (float) span / (float) juce::jmax (model.contentHeight, 1), 24.0f);
    const float travel = juce::jmax ((float) span - thumb, 1.0f);
    const int limit = juce::jmax (0, model.listTop + model.contentHeight - listViewBottom());
    // With a limit of 600 and 240 px of travel, 10 px of pointer move the list by 25 px.
    const int next = thumbDrag.startScroll + juce::roundToInt ((float) limit / travel * (float) (p.y - thumbDrag.startY));
    model.listScroll = juce::jlimit (0, limit, next);
    invalidateLayer();
    if (model.onScrolled)
        model.onScrolled();
    return true;
}

bool SoundBrowserPage::releaseScrollbar()
{
    if (thumbDrag.columns)
    {
        // A column drag may stop between columns, so the target becomes the nearest whole one and
        // the clock is started to get there.
        model.columnScrollTarget = juce::jlimit (0.0f, model.maxCategoryScroll(),
                                                 std::round (model.columnScroll / (float) pitch) * (float) pitch);
        if (! clock.isRunning())
            clock.start();
    }
    // Read before thumbDrag is cleared, and returned so that the caller knows whether a drag has
    // ended here.
    const bool was = thumbDrag.list || thumbDrag.columns;
    thumbDrag = {};
    if (was)
        invalidateLayer();
    return was;
}

void SoundBrowserPage::paintScrollbars (juce::Graphics& g)
{
    if (const auto track = listScrollbar(); ! track.isEmpty())
    {
        const bool hot = hover.region == SoundBrowserModel::listScrollbar || thumbDrag.list;
        g.setColour (ink.withAlpha (0.06f));
        g.fillRoundedRectangle (track.toFloat().reduced (2.0f, 0.0f), 2.0f);
        g.setColour (ink.withAlpha (hot ? 0.45f : 0.28f));
        g.fillRoundedRectangle (listThumb().reduced (2.0f, 0.0f), 2.0f);
    }
    const auto track = columnTrack();
    const auto thumb = columnThumb();
    if (track.isEmpty() || thumb.isEmpty())
        return;
    const auto t = track.toFloat();
    g.setColour (ink.withAlpha (0.085f));
    g.fillRoundedRectangle (t, 3.0f);
    {
        // The highlight and shade lines are plain rectangles; the clip keeps them inside the
        // track's rounded ends.
        juce::Graphics::ScopedSaveState s (g);
        juce::Path outline;
        outline.addRoundedRectangle (t, 3.0f);
        g.reduceClipRegion (outline);
        g.setColour (ink.withAlpha (0.2f));
        g.fillRect (t.withHeight (1.0f));
        g.setColour (ink.withAlpha (0.07f));
        g.fillRect (t.withY (t.getY() + 1.0f).withHeight (1.0f));
        g.setColour (juce::Colours::white.withAlpha (0.6f));
        g.fillRect (t.withY (t.getBottom() - 1.0f).withHeight (1.0f));
    }
    // Only the thumb itself lights up, not the track beside it, and it stays lit when the pointer
    // leaves it in mid drag.
    const bool hot = (hover.region == SoundBrowserModel::columnScrollbar && hover.index == 2) || thumbDrag.columns;
    g.setColour (paper.interpolatedWith (ink, hot ? 0.4f : 0.34f));
    // The thumb's darker underside ends 2 px below the face painted over it, which gives it an
    // edge.
    g.fillRoundedRectangle (thumb.getX() + 1.0f, thumb.getY() + 3.0f, juce::jmax (thumb.getWidth() - 2.0f, 0.0f),
                            juce::jmax (thumb.getHeight() - 4.0f, 0.0f), 3.0f);
    const juce::Rectangle<float> face (thumb.getX() + 1.0f, thumb.getY() + 1.0f, thumb.getWidth() - 2.0f, thumb.getHeight() - 4.0f);
    g.setColour (paper.interpolatedWith (juce::Colours::white, hot ? 0.82f : 0.64f));
    g.fillRoundedRectangle (face, 3.0f);
    g.setColour (juce::Colours::white.withAlpha (0.9f));
    g.fillRect (face.getX() + 2.0f, face.getY(), face.getWidth() - 4.0f, 1.0f);
    g.setColour (ink.withAlpha (0.12f));
    g.fillRect (face.getX(), face.getBottom() - 1.0f, face.getWidth(), 1.0f);
}
} // namespace dusker
