// The groove browser's data, what it shows of it (views, the open section, the genre filter and
// the search) and the geometry that drawing and hit testing share.
#include "ui/browsers/GrooveBrowser.h"
#include "ui/browsers/CountedText.h"
#include "ui/toolkit/Fonts.h"

namespace dusker
{
namespace
{
// Both card grids fill this width exactly: five groove cards at a pitch of 122 and 112 wide, or
// four section cards at a pitch of 153 and 141 wide, each come to 600.
constexpr int listX = 222, listWidth = 600;

int textWidth (const juce::Font& font, const juce::String& text)
{
    return juce::roundToInt (font.getStringWidthFloat (text));
}
} // namespace

GrooveBrowser::GrooveBrowser()
    : clock (*this, [this] (float dt) { return stepAnimation (dt); })
{
    setWantsKeyboardFocus (false);
    search.setMultiLine (false);
    search.setJustification (juce::Justification::centredLeft);
    search.setFont (fonts::untracked (12.0f, 600));
    search.setColour (juce::TextEditor::textColourId, juce::Colour (0xff191309));
    search.setColour (juce::CaretComponent::caretColourId, juce::Colour (0xff191309));
    search.setColour (juce::TextEditor::highlightColourId, juce::Colour (0xffd2a951).withAlpha (0.4f));
    search.setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    search.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    search.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    search.setTextToShowWhenEmpty ("Search grooves and takes", juce::Colour (0xffa89670));
    search.setBorder ({});
    // A typed change starts the list again from the top. Code that clears the field itself passes
    // dontSendNotification and calls refilter once on its own.
    search.onTextChange = [this] { refilter (true); };
    search.onEscapeKey = [this] {
        if (onClose)
            onClose();
    };
    search.onFocusChange = [this] { invalidate(); };
    addAndMakeVisible (search);
    dragSourceChild.setInterceptsMouseClicks (false, false);
    addChildComponent (dragSourceChild);
    body.paint = [this] (juce::Graphics& g) { paintBody (g); };
    setVisible (false);
}

GrooveBrowser::~GrooveBrowser() = default;

// Words may come in any order and match inside longer words, so "90 az" finds "Jazz 90 bpm". A
// blank query has no words to fail on and matches everything.
bool GrooveBrowser::searchMatches (const juce::String& candidate, const juce::String& query)
{
    const auto text = candidate.toLowerCase();
    for (const auto& word : juce::StringArray::fromTokens (query.trim().toLowerCase(), " ", {}))
        if (word.isNotEmpty() && ! text.contains (word))
            return false;
    return true;
}

juce::String GrooveBrowser::grooveGenreLabel (const juce::String& genre)
{
    if (genre == "dusker")
        return "BOOM BAP";
    if (genre == "lofi")
        return "LO-FI";
    return genre.toUpperCase();
}

// Tells whether two patterns differ without comparing them hit by hit. Steps past the pattern's
// bars are left out, and each lane must hold at least 16 steps for each bar, up to 64. The values
// t and v are mixed in as whole thousandths, so 0.5 and 0.5004 both count as 500 and a change that
// small goes unnoticed.
std::uint64_t GrooveBrowser::patternHash (const PatternModel& pattern)
{
    constexpr std::uint64_t prime = 0x100000001b3ull;
    const int steps = 16 * juce::jlimit (1, 4, (int) pattern.bars);
    std::uint64_t h = (((std::uint64_t) steps ^ 0x14650fb0739d0383ull) * prime ^ (std::uint64_t) pattern.lanes.size()) * prime;
    for (const auto& lane : pattern.lanes)
    {
        h = (h ^ lane.colour) * prime;
        for (int i = 0; i < steps; ++i)
            for (const auto& hit : lane.steps[(size_t) i])
            {
                h = (h ^ (std::uint64_t) i) * prime;
                h = (h ^ (std::uint64_t) (std::int64_t) juce::roundToInt (hit.t * 1000.0f)) * prime;
                h = (h ^ (std::uint64_t) (std::int64_t) juce::roundToInt (hit.v * 1000.0f)) * prime;
            }
    }
    return h;
}

// ---- supplied data ----

void GrooveBrowser::setSections (std::vector<Section>&& s, std::vector<Groove>&& g)
{
    sections = std::move (s);
    grooves = std::move (g);
    discImages.dropThumbnails();
    // An open section that has gone from the new list is forgotten here, so it does not spring
    // open again if a later list brings its id back.
    if (openSectionId.isNotEmpty()
        && std::none_of (sections.begin(), sections.end(), [this] (const Section& x) { return x.id == openSectionId; }))
        openSectionId.clear();
    // The scroll position is kept when the data changes under the user; refilter still pulls it in
    // if the new list is shorter.
    refilter (false);
}

void GrooveBrowser::setRecentGrooves (const juce::StringArray& ids)
{
    if (ids == recentIds)
        return;
    recentIds = ids;
    refilter (false);
}

void GrooveBrowser::setNowPlaying (const Row& row)
{
    // This has to be worked out before nowPlaying is overwritten. The position and the playing
    // flag are left out, so a change in those alone repaints the disc's area without rebuilding
    // the list.
    const bool changed = row.id != nowPlaying.id || row.title != nowPlaying.title || row.subtitle != nowPlaying.subtitle
                      || patternHash (row.pattern) != patternHash (nowPlaying.pattern);
    nowPlaying = row;
    headPattern = row.pattern;
    headId = row.id;
    if (changed)
        refilter (false);
    repaint (discRepaintBounds());
}

void GrooveBrowser::setTakeSlots (std::vector<TakeSlot>&& slots, int current, bool keep)
{
    // The offered slot takes the index after the last take, so this limit keeps it within the
    // first four places.
    canKeep = keep && slots.size() < 4;
    // The sizes are compared first because this form of std::equal reads as many items from
    // takeSlots as slots holds.
    const bool same = current == currentTake && slots.size() == takeSlots.size()
                   && std::equal (slots.begin(), slots.end(), takeSlots.begin(), [] (const TakeSlot& a, const TakeSlot& b) {
                          return a.number == b.number && a.label == b.label && patternHash (a.pattern) == patternHash (b.pattern);
                      });
    if (same)
        return;
    takeSlots = std::move (slots);
    currentTake = current;
    // The hovered index may now mean another slot, or none.
    if (hover != Hit {})
        clearHover();
    invalidate();
}

// Called as the groove plays, so it does as little as it can: starting or stopping redraws the
// whole body, while a mere step repaints the record's square and leaves the cached body as it is.
void GrooveBrowser::setPlayhead (float position, bool playing)
{
    const bool playingChanged = playing != nowPlaying.playing;
    const bool moved = ! juce::approximatelyEqual (position, nowPlaying.position);
    nowPlaying.position = position;
    nowPlaying.playing = playing;
    if (playingChanged)
        invalidate();
    else if (moved || playing)
        repaint (recordRepaintBounds());
}

// The overlay is borrowed, not owned: the safe pointer turns null if its owner deletes it. The old
// one is hidden and detached before the new one goes in, and null just removes it. The new one is
// added hidden, and updateLayout places it and shows it if the browser is visible.
void GrooveBrowser::setOverlay (juce::Component* c)
{
    if (overlay.getComponent() == c)
        return;
    if (overlay != nullptr)
    {
        overlay->setVisible (false);
        removeChildComponent (overlay.getComponent());
    }
    overlay = c;
    if (c != nullptr)
        addChildComponent (c);
    // Any hover, press or drag belonged to the layout without this overlay, so it must not carry
    // on into the new one.
    hover = pressed = {};
    scrollDragging = draggingOut = false;
    updateLayout();
    invalidate();
}

// Views 0, 1 and 3 are grids of sections, 2 is the liked grooves and 4 the recent ones; other
// numbers are pulled into that range. Changing view also drops the open section, the genre filter
// and the search, since refilter puts a search or an open section before the view.
void GrooveBrowser::setView (int v)
{
    view = juce::jlimit (0, 4, v);
    openSectionId.clear();
    genreFilter.clear();
    if (search.getText().isNotEmpty())
        search.setText ({}, juce::dontSendNotification);
    refilter (true);
}

// The section is looked up again by its id, so a caller may pass an old copy, and an unknown id
// changes nothing. The search is emptied because its results would otherwise hide the opened
// section.
void GrooveBrowser::openSection (const Section& section, bool byUser)
{
    const auto found = std::find_if (sections.begin(), sections.end(), [&] (const Section& s) { return s.id == section.id; });
    if (found == sections.end())
        return;
    // When the program opens a section, the view moves to one that suits it; when the user does,
    // the view stays where it was.
    if (! byUser)
        view = found->yours ? 3 : 1;
    openSectionId = found->id;
    if (search.getText().isNotEmpty())
        search.setText ({}, juce::dontSendNotification);
    refilter (true);
}

// Opens the first section in list order that holds the groove. If none does, it falls back to view
// 1 with nothing open.
void GrooveBrowser::revealGroove (const juce::String& grooveId)
{
    for (const auto& s : sections)
        for (const int g : s.grooves)
            if (g >= 0 && g < (int) grooves.size() && grooves[(size_t) g].id == grooveId)
            {
                openSection (s, false);
                return;
            }
    setView (1);
}

// An empty rectangle, or a missing entry, means that slot has no place to fly from, and
// takeSlotPlace fades it in instead. No repaint is asked for here.
void GrooveBrowser::setTakeSlotOrigins (std::vector<juce::Rectangle<float>>&& origins)
{
    takeSlotOrigins = std::move (origins);
}

void GrooveBrowser::setDiscHome (float x, float y)
{
    discHome = { x, y };
}

// ---- what is shown ----

std::vector<int> GrooveBrowser::viewSections (int v) const
{
    std::vector<int> out;
    for (int i = 0; i < (int) sections.size(); ++i)
    {
        const auto& s = sections[(size_t) i];
        // View 1 looks at inLibrary alone, so a section marked yours appears there too when its
        // inLibrary is 0. The two groove views, 2 and 4, get an empty list.
        if ((v == 0 && ! s.yours) || (v == 1 && s.inLibrary == 0) || (v == 3 && s.yours))
            out.push_back (i);
    }
    return out;
}

// Liked grooves come in the order of the groove list, recent ones in the order of recentIds. A
// recent id whose groove is no longer supplied is skipped.
std::vector<int> GrooveBrowser::viewGrooves (int v) const
{
    std::vector<int> out;
    if (v == 2)
    {
        for (int i = 0; i < (int) grooves.size(); ++i)
            if (grooves[(size_t) i].liked)
                out.push_back (i);
    }
    else if (v == 4)
        for (const auto& id : recentIds)
            if (const int g = firstGrooveWithId (id); g >= 0)
                out.push_back (g);
    return out;
}

int GrooveBrowser::firstGrooveWithId (const juce::String& id) const
{
    for (int i = 0; i < (int) grooves.size(); ++i)
        if (grooves[(size_t) i].id == id)
            return i;
    return -1;
}

// An empty headId means there is no groove to look for, and must not match a groove that has an
// empty id.
bool GrooveBrowser::sectionHoldsHead (const Section& s) const
{
    return headId.isNotEmpty() && std::any_of (s.grooves.begin(), s.grooves.end(), [this] (int g) {
               return g >= 0 && g < (int) grooves.size() && grooves[(size_t) g].id == headId;
           });
}

// Lays the list out five to a row and moves y past the last row, started rows included. Seven
// cards from y 4 put the last at x 344, y 188 and leave y at 372. The value added to showSection
// for each card keeps that list in step with grooveCards, index for index. The indices in the list
// must already be valid.
void GrooveBrowser::placeGrooveCards (const std::vector<int>& list, int& y, int showSectionValue)
{
    for (size_t k = 0; k < list.size(); ++k)
    {
        grooveCards.push_back ({ list[k], { listX + 122 * (int) (k % 5), y + 184 * (int) (k / 5), 112, 184 } });
        showSection.push_back (showSectionValue);
    }
    y += 184 * (int) ((list.size() + 4) / 5);
}

// Rebuilds everything the list shows from the current state. A search comes first, then an open
// section, then the liked or recent grooves, then the grid of sections. Cards and group headers
// are placed in content coordinates starting near 0, which panelBoundsOf turns into panel
// coordinates. Anything that changes the sections, the view or the query has to end up here, or
// the cells keep indices into old data.
void GrooveBrowser::refilter (bool resetScroll)
{
    packCards.clear();
    grooveCards.clear();
    groupHeaders.clear();
    packChips.clear();
    groupCounts.clear();
    showSection.clear();
    genreChips.clear();
    title.clear();
    resultCounts.clear();
    sectionInfo.clear();
    listTop = 48;
    const auto query = queryText();
    const auto validIndices = [this] (const Section& s) {
        std::vector<int> out;
        for (const int g : s.grooves)
            if (g >= 0 && g < (int) grooves.size())
                out.push_back (g);
        return out;
    };
    // The tempo is part of the searched text, rounded to a whole number: a groove at 91.6 is found
    // by "92 bpm".
    const auto grooveCandidate = [] (const Groove& g) {
        return g.name + " " + g.sectionName + " " + juce::String (juce::roundToInt (g.bpm)) + " bpm";
    };
    int y = 0;
    const auto openIt = std::find_if (sections.begin(), sections.end(), [this] (const Section& s) { return s.id == openSectionId; });
    if (query.isNotEmpty())
    {
        title = "RESULTS";
        int x = listX, matchingSections = 0, matchingGrooves = 0;
        bool chipsFull = false;
        const auto chipFont = fonts::display (20.0f);
        for (int i = 0; i < (int) sections.size(); ++i)
        {
            const auto& s = sections[(size_t) i];
            if (! searchMatches (s.name + " " + grooveGenreLabel (s.genre), query))
                continue;
            // Counted before the test for room, so the total includes packs whose chip does not
            // fit.
            ++matchingSections;
            const int w = textWidth (chipFont, s.name.toUpperCase());
            // The first chip that would pass 832 ends the row, even if a later, narrower one would
            // fit, so the chips remain an unbroken run of the matches.
            if (chipsFull || x + w + 56 > 832)
            {
                chipsFull = true;
                continue;
            }
            packChips.push_back ({ i, { x, 48, w + 56, 44 } });
            x += w + 62;
        }
        // Leaves 8 pixels under the 44 pixel chips that start at 48.
        if (! packChips.empty())
            listTop = 100;
        for (int i = 0; i < (int) sections.size(); ++i)
        {
            std::vector<int> matching;
            for (const int g : validIndices (sections[(size_t) i]))
                if (searchMatches (grooveCandidate (grooves[(size_t) g]), query))
                    matching.push_back (g);
            if (matching.empty())
                continue;
            if (! groupHeaders.empty())
                y += 6;
            groupHeaders.push_back ({ i, { listX, y, listWidth, 24 } });
            // Runs parallel to groupHeaders: one count for each header.
            groupCounts.push_back ((int) matching.size());
            y += 28;
            // A groove held by two sections appears under both and is counted twice.
            matchingGrooves += (int) matching.size();
            placeGrooveCards (matching, y, 0);
        }
        juce::StringArray parts;
        if (matchingSections > 0)
            parts.add (countedText (matchingSections, "PACK"));
        if (matchingGrooves > 0)
            parts.add (countedText (matchingGrooves, "GROOVE"));
        // The separator is a middle dot given as UTF-8 bytes, so it needs the explicit pointer
        // type; juce::String expects a plain char literal to be ASCII.
        resultCounts = parts.joinIntoString (juce::String (juce::CharPointer_UTF8 (" \xc2\xb7 ")));
    }
    else if (openIt != sections.end())
    {
        y = 4;
        const auto list = validIndices (*openIt);
        placeGrooveCards (list, y, 0);
        title = openIt->name.toUpperCase();
        juce::StringArray parts;
        parts.add (countedText ((int) list.size(), "GROOVE"));
        if (! openIt->yours && openIt->genre.isNotEmpty())
            parts.add (grooveGenreLabel (openIt->genre));
        parts.add (openIt->yours ? "YOURS" : openIt->inLibrary != 0 ? "IN THE LIBRARY" : "ON THIS DEVICE");
        sectionInfo = parts.joinIntoString (juce::String (juce::CharPointer_UTF8 (" \xc2\xb7 ")));
    }
    else if (view == 2 || view == 4)
    {
        y = 4;
        placeGrooveCards (viewGrooves (view), y, 1);
    }
    else
    {
        y = 4;
        const auto shown = viewSections (view);
        juce::StringArray genres;
        for (const int i : shown)
            genres.addIfNotAlreadyThere (sections[(size_t) i].genre.toLowerCase());
        // A missing genre counts here as one of the genres, though it gets no chip. Sections with
        // "jazz" and with none therefore give two chips, ALL and JAZZ.
        if (genres.size() > 1)
        {
            genreChips.add ("ALL");
            // The fixed genres come first in this order, whatever the order of the sections; the
            // rest follow as they were met.
            for (const char* fixed : { "dusker", "jazz", "lofi", "trap", "house" })
                if (genres.contains (fixed))
                    genreChips.add (grooveGenreLabel (fixed));
            for (const auto& g : genres)
                if (g.isNotEmpty() && ! genreChips.contains (grooveGenreLabel (g)))
                    genreChips.add (grooveGenreLabel (g));
        }
        // A filter left from other data would leave the grid empty with no chip to show why, so it
        // is dropped.
        if (genreFilter.isNotEmpty() && ! genres.contains (genreFilter))
            genreFilter.clear();
        // Counts the cards placed, not the sections passed, so filtered sections leave no holes.
        // Five cards give two rows: the fifth lies at x 222, y 185, and y ends at 366.
        int i = 0;
        for (const int s : shown)
        {
            if (genreFilter.isNotEmpty() && sections[(size_t) s].genre != genreFilter)
                continue;
            packCards.push_back ({ s, { listX + 153 * (i % 4), y + 181 * (i / 4), 141, 181 } });
            ++i;
        }
        y += 181 * ((i + 3) / 4);
    }
    contentHeight = y;
    if (resetScroll)
        scroll = 0;
    // Needs the new contentHeight and listTop, so it comes after both are set.
    clampScroll();
    layoutGenreChips();
    invalidate();
}

// Fills the strip above the list with one thing at a time: nothing during a search, the back
// button with a section open, otherwise the genre chips.
void GrooveBrowser::layoutGenreChips()
{
    genreChipBounds.clear();
    backButtonBounds = {};
    if (queryText().isNotEmpty())
        return;
    if (std::any_of (sections.begin(), sections.end(), [this] (const Section& s) { return s.id == openSectionId; }))
    {
        backButtonBounds = { 222, 14, 26, 26 };
        return;
    }
    if (genreChips.size() <= 1 || view == 2 || view == 4)
        return;
    const auto font = fonts::bold (12.0f);
    int x = 222;
    for (const auto& label : genreChips)
    {
        const int w = textWidth (font, label) + 20;
        // Chips that do not fit are dropped from the end, so genreChipBounds may be shorter than
        // genreChips. An index into the bounds names the same chip in both.
        if (x + w > 824)
            break;
        genreChipBounds.push_back ({ x, 14, w, 26 });
        x += w + 6;
    }
}

// The furthest scroll brings the end of the content to the bottom of the list, at 530 expanded and
// 244 collapsed. Content of 372 under a listTop of 48 scrolls by up to 176 collapsed, and not at
// all expanded.
void GrooveBrowser::clampScroll()
{
    const int most = juce::jmax (0, contentHeight + listTop + (expanded ? 0 : 286) - 530);
    scroll = juce::jlimit (0, most, scroll);
}

// ---- geometry ----

int GrooveBrowser::visibleHeight() const
{
    // Starts at the band's 140 pixels, not at 0, and grows to the panel's full height: a collapsed
    // panel half open shows 209.
    return juce::roundToInt (140.0f + (panelHeight() - 140.0f) * openMotion.value);
}

juce::Rectangle<int> GrooveBrowser::bandPictureArea() const
{
    // It rides the panel's edge inside the panel's shape: pushed down and out while the panel
    // opens, wholly clipped away once it is open, so it never lies over the lanes below.
    if (! bandPicture.isValid())
        return {};
    // With a collapsed panel half open, the picture starts at 139 and is cut at 209. Fully open,
    // it would start right where the panel ends, so nothing is left.
    return juce::Rectangle<int> (0, juce::roundToInt (shownHeight()), getWidth(), 140).getIntersection ({ 0, 0, getWidth(), visibleHeight() });
}

int GrooveBrowser::drawnHeight() const
{
    // The band's picture moves with the panel's edge, so each frame repaints it where it was and is.
    return juce::jmax (0, juce::jmin (getHeight(), juce::jmax (visibleHeight() + 24, bandPictureArea().getBottom())));
}

juce::Rectangle<int> GrooveBrowser::hiddenArea() const
{
    if (! isVisible())
        return {};
    const int paper = visibleHeight() - 12; // the foot's corners let the lanes show through
    return { 0, 0, getWidth(), juce::jmin (getHeight(), juce::jmax (paper, bandPictureArea().getBottom())) };
}

// The open flag changes as soon as setOpen is called, well before the panel arrives, so the
// motions are checked as well.
bool GrooveBrowser::isStill() const noexcept
{
    return open && ! openMotion.running && ! expandMotion.running && openMotion.value >= 0.999f;
}

juce::Rectangle<int> GrooveBrowser::panelBoundsOf (const Cell& cell) const
{
    return cell.bounds.translated (0, listTop - scroll);
}

juce::Rectangle<int> GrooveBrowser::closeButtonBounds() const
{
    return { 21, juce::roundToInt (panelHeight()) - 29, 176, 24 };
}

juce::Rectangle<int> GrooveBrowser::expandToggleBounds() const
{
    return { (getWidth() - 168) / 2, juce::roundToInt (panelHeight()) - 29, 168, 24 };
}

// From row 4 on, the rows sit 9 pixels lower, which sets them apart: row 3 starts at 147 and row 4
// at 186.
juce::Rectangle<int> GrooveBrowser::sidebarRowBounds (int row) const
{
    return { 21, (row < 4 ? 57 : 66) + 30 * row, 176, 28 };
}

float GrooveBrowser::discScale() const
{
    if (anchor.on)
        return anchor.scale;
    return 1.0f + 0.125f * openMotion.value;
}

// Unanchored, the disc glides in a straight line from its home to (974, 119) as the panel opens.
// Anchored, it keeps its x and moves straight up as the panel closes, from where it was caught to
// a full travel higher. An anchor caught at an opening of 0 would divide by zero, so it counts as
// fully travelled.
juce::Point<float> GrooveBrowser::discPlacement() const
{
    const float o = openMotion.value;
    if (anchor.on)
    {
        const float t = anchor.openAt > 0.0f ? juce::jlimit (0.0f, 1.0f, o / anchor.openAt) : 0.0f;
        return { anchor.x, anchor.y - (1.0f - t) * anchor.travel };
    }
    return { discHome.x + (974.0f - discHome.x) * o, discHome.y + (119.0f - discHome.y) * o };
}

juce::Rectangle<int> GrooveBrowser::discRepaintBounds() const
{
    const float side = 202.0f * discScale();
    const auto c = discPlacement();
    return juce::Rectangle<float> (c.x - side / 2.0f, c.y - side / 2.0f, side, side).getSmallestIntegerContainer().expanded (4);
}

juce::Rectangle<int> GrooveBrowser::recordRepaintBounds() const
{
    // The record is drawn a little off its place to sit on whole device pixels.
    const float side = 128.0f * discScale();
    const auto c = discPlacement();
    return juce::Rectangle<float> (c.x - side / 2.0f, c.y - side / 2.0f, side, side).getSmallestIntegerContainer().expanded (1);
}

// Up to four takes beside a visible overlay get one row of large slots. Otherwise small slots fill
// rows of four to six columns centred on x 975: eight takes make six columns from x 861, and slot
// 6 starts the second row at y 261. The index may be one past the last take, for the slot that
// keeps a new one.
juce::Rectangle<int> GrooveBrowser::takeSlotBounds (int i) const
{
    const int n = (int) takeSlots.size();
    if (overlay != nullptr && overlay->isVisible() && n <= 4)
        return { 866 + 54 * i, 198, 52, 62 };
    const int c = juce::jmin (juce::jmax (n, 4), 6);
    return { 975 - 19 * c + 38 * (i % c), 207 + 54 * (i / c), 36, 54 };
}

GrooveBrowser::SlotPlace GrooveBrowser::takeSlotPlace (int slot) const
{
    const auto b = takeSlotBounds (slot);
    // The width is what tells the large layout from the small one, so changing the 52 in
    // takeSlotBounds means changing it here too.
    const bool big = b.getWidth() == 52;
    SlotPlace place { { (float) b.getX() + (big ? 26.0f : 18.0f), (float) b.getY() + (big ? 26.0f : 18.0f) }, big ? 22.0f : 14.0f };
    if (overlay == nullptr)
        return place;
    const float o = openMotion.value;
    const auto origin = slot < (int) takeSlotOrigins.size() ? takeSlotOrigins[(size_t) slot] : juce::Rectangle<float>();
    if (origin.getWidth() <= 0.0f || origin.getHeight() <= 0.0f)
    {
        place.alpha = o;
        return place;
    }
    const auto from = origin.getCentre();
    // An origin 44 wide stands for a radius of 22. A slot coming from one 22 wide starts at radius
    // 11 and, in the large layout, reaches 16.5 halfway and 22 when open.
    const float fromScale = origin.getWidth() / 44.0f, toScale = place.radius / 22.0f;
    place.centre = from + (place.centre - from) * o;
    place.radius = 22.0f * (fromScale + (toScale - fromScale) * o);
    return place;
}

juce::Rectangle<int> GrooveBrowser::newTakeSlotBounds() const
{
    return canKeep ? takeSlotBounds ((int) takeSlots.size()) : juce::Rectangle<int>();
}

void GrooveBrowser::resized()
{
    updateLayout();
}

void GrooveBrowser::updateLayout()
{
    const bool showOverlay = overlay != nullptr;
    const bool still = open && ! openMotion.running;
    // The body takes its full height as soon as expanding is asked for and keeps it until a
    // collapse has quite finished, so the moving edge does not run past what is drawn.
    body.setSize (getWidth(), expanded || expandMotion.value > 0.0f ? 564 : 278);
    search.setBounds (21 + 30, juce::roundToInt (slideOffset()) + 19 + 1, 176 - 56, 30 - 2);
    search.setVisible (isVisible() && ! showOverlay);
    // While the panel slides, clicks pass the field by; the overlay below also waits for the
    // expand motion to end.
    search.setInterceptsMouseClicks (still && ! showOverlay, still && ! showOverlay);
    if (overlay != nullptr)
    {
        const int h = juce::roundToInt (panelHeight()) - 34;
        overlay->setBounds (0, juce::roundToInt (slideOffset()), 850, h < 1 ? 0 : h);
        overlay->setVisible (isVisible());
        const bool clicks = still && ! expandMotion.running;
        overlay->setInterceptsMouseClicks (clicks, clicks);
    }
    placePaperCover();
}

void GrooveBrowser::placePaperCover()
{
    // Only right over the browser does it stand for what the browser paints: nothing the parent
    // placed between them may be hidden.
    auto* parent = getParentComponent();
    // The cover redraws the browser with a plain offset and full opacity, so under a transform or
    // with some transparency it would show something else.
    const bool shown = parent != nullptr && cover.getParentComponent() == parent && isVisible() && isStill() && ! isTransformed()
                    && getAlpha() >= 1.0f && parent->getIndexOfChildComponent (&cover) == parent->getIndexOfChildComponent (this) + 1;
    if (shown)
        cover.setBounds (hiddenArea() + getPosition());
    cover.setVisible (shown && ! cover.getBounds().isEmpty());
}

GrooveBrowser::PaperCover::PaperCover (GrooveBrowser& b) : browser (b)
{
    setOpaque (true);
    setInterceptsMouseClicks (false, false);
    setAccessible (false);
}

void GrooveBrowser::PaperCover::paint (juce::Graphics& g)
{
    // Both components share a parent, so the difference of their positions puts the browser's
    // drawing exactly where the browser itself lies.
    g.setOrigin (browser.getPosition() - getPosition());
    browser.paintEntireComponent (g, false);
}

// Marks the whole cached body as out of date besides asking for a repaint. A change to what the
// body shows needs both; a bare repaint leaves the cached body unmarked.
void GrooveBrowser::invalidate()
{
    body.dirty.add ({ 0, 0, body.width, body.height });
    repaint (0, 0, getWidth(), drawnHeight());
}

// ---- open, close and expand ----

void GrooveBrowser::setOpen (bool on)
{
    // The picture is taken before the motion is set off, on closing as well as on opening.
    if (captureBand)
        bandPicture = captureBand();
    open = on;
    openMotion.set (on);
    if (on)
    {
        // Closing may have halted this motion partway, so it is aimed at the wanted state again.
        expandMotion.set (expanded);
        // Visibility comes before the layout, because updateLayout shows the search field and the
        // overlay according to it.
        setVisible (true);
        updateLayout();
        // The body is drawn before the first frame of the slide, not during it.
        const float scale = juce::jlimit (0.5f, 8.0f, juce::Component::getApproximateScaleFactorForComponent (this));
        body.render (body.scale > 0.0f ? body.scale : scale);
    }
    else
    {
        pressed = {};
        // Holds the panel's height where it is while the panel slides away.
        expandMotion.running = false;
        draggingOut = false;
        // Otherwise keys would go on reaching a field that is sliding out of sight.
        if (search.hasKeyboardFocus (true))
            search.giveAwayKeyboardFocus();
        if (overlay != nullptr && overlay->hasKeyboardFocus (true))
            overlay->giveAwayKeyboardFocus();
        updateLayout();
    }
    placePaperCover();
    clock.start();
}

void GrooveBrowser::setExpanded (bool on)
{
    if (on == expanded)
        return;
    act ({ expandToggle, -1 });
}

// Moves both motions on and returns whether the clock should keep running. The browser stays
// visible through the whole closing slide and is hidden here once it ends, not in setOpen.
bool GrooveBrowser::stepAnimation (float dtMs)
{
    openMotion.step (dtMs, 340.0f, 300.0f);
    expandMotion.step (dtMs, 340.0f, 300.0f);
    const bool moving = openMotion.running || expandMotion.running;
    if (! moving && ! open)
        setVisible (false);
    updateLayout();
    if (onOpenProgress)
        onOpenProgress (openMotion.value);
    const int h = drawnHeight();
    // When the panel shrinks, the strip it has just left must be repainted too, so the deeper of
    // this frame and the last one counts.
    repaint (0, 0, getWidth(), juce::jmax (h, lastRepaintHeight));
    lastRepaintHeight = h;
    return moving;
}

void GrooveBrowser::finishAnimations()
{
    openMotion.set (open);
    expandMotion.set (expanded);
    // A step this long carries both motions to their ends at once; the zero step after it then
    // does the usual layout and repaint for the final state.
    openMotion.step (1.0e6f, 340.0f, 300.0f);
    expandMotion.step (1.0e6f, 340.0f, 300.0f);
    stepAnimation (0.0f);
    clock.stop();
    if (onOpenProgress)
        onOpenProgress (openMotion.value);
    setVisible (open);
    updateLayout();
    invalidate();
}

// Closing is left to the onClose callback. The key counts as used whenever the browser is open,
// even if no callback is set.
bool GrooveBrowser::escapePressed()
{
    if (! open)
        return false;
    if (onClose)
        onClose();
    return true;
}

void GrooveBrowser::anchorDisc (bool on)
{
    if (on == anchor.on)
        return;
    if (on)
    {
        // The place and scale must be read while anchor.on is still false, since afterwards both
        // functions answer from the anchor itself.
        const auto c = discPlacement();
        const float z = discScale();
        anchor.x = c.x;
        anchor.y = c.y;
        anchor.scale = z;
        anchor.openAt = openMotion.value;
        // Far enough to lift the whole disc above the top edge, with 4 pixels to spare, and at
        // least as far as the panel moves. Caught fully open and collapsed, the disc needs about
        // 237, so the panel's 278 wins and the two leave together.
        anchor.travel = juce::jmax (c.y + 101.0f * z + 4.0f, shownHeight());
    }
    anchor.on = on;
}
} // namespace dusker
