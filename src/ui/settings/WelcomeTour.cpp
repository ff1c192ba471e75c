/*
 * Runs a guided tour as an overlay that dims its parent, leaves holes over the lit areas and shows
 * a card with a pointer. goTo() enters a step and refreshTargets() measures the lights and places
 * the card; a 60 Hz timer repeats that measuring so the overlay follows what moves beneath it.
 * Motion is never stored frame by frame: each moving part keeps a start value, an end value and a
 * start time, and the drawn...() methods work out the present state from clock(). Clicks go
 * through hitTest(), buttonAt() and press(), which lead to next(), goTo() or dismiss().
 */
#include "ui/settings/WelcomeTour.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Glyphs.h"
#include "ui/toolkit/Icons.h"
#include "ui/toolkit/Motion.h"
#include "ui/toolkit/Surfaces.h"

namespace dusker
{
namespace
{
const juce::Colour ink { 0xff191309 }, dimInk { 0xff15100a }, red { 0xffe04a30 }, light { 0xffefe6cf };

// Times are in milliseconds. The clamp keeps the ease's input within 0 to 1, so a start time of
// -1e9 counts as a motion finished long ago.
float eased (double elapsed, double length)
{
    return standardEase().apply ((float) juce::jlimit (0.0, 1.0, elapsed / length));
}

float width (const juce::Font& font, const juce::String& text)
{
    return (float) fonts::textWidth (font, text);
}

// The 8 px margin means a card must keep clear of a light, not merely avoid covering it.
bool overlapsAny (juce::Rectangle<float> card, const std::vector<WelcomeTour::Light>& lights)
{
    for (const auto& l : lights)
        if (card.intersects (l.area.expanded (8.0f)))
            return true;
    return false;
}
} // namespace

WelcomeTour::WelcomeTour()
{
    setVisible (false);
    setWantsKeyboardFocus (false);
    // The overlay takes clicks itself and passes none to children; hitTest() then decides which
    // points really belong to it.
    setInterceptsMouseClicks (true, false);
}

WelcomeTour::~WelcomeTour() = default;

// Resets all that an earlier run left behind, then enters the given step, which need not be the
// first. Clearing laidOut makes the first card appear in place instead of gliding from its old
// spot.
void WelcomeTour::open (Mode m, Step s)
{
    mode = m;
    openNow = true;
    closing = noteShowing = libraryOpened = skipToEnd = false;
    installedKit.clear();
    currentLights.clear();
    fromLights.clear();
    laidOut = false;
    // For lights and card, -1e9 means no motion is running. For the pointer it is also the mark by
    // which refreshTargets() knows to start its first flight.
    lightsMovedAt = pointerMovedAt = cardMovedAt = -1e9;
    openedAt = dimStartedAt = clock();
    dimFrom = 0.0f;
    setVisible (true);
    toFront (false);
    goTo (s);
}

void WelcomeTour::goTo (Step s)
{
    const double now = clock();
    // The present dim level has to be read before step changes, as dimLevel() takes its goal from
    // step. Starting from that level lets a fade cut short go on without a jump.
    dimFrom = dimLevel (now);
    dimStartedAt = stepStartedAt = now;
    step = s;
    hover = -1;
    noteShowing = false;
    // Leaving the kits step clears the flag, so coming back can open the library again.
    if (s != kits)
        libraryOpened = false;
    // The listener runs once the new step is set but before the targets are measured, so layout
    // changes it makes at once are already counted in refreshTargets().
    if (onStep)
        onStep (s);
    toFront (false);
    refreshTargets (true);
    startTimerHz (60);
    repaint();
}

// Moves one step on, or closes the tour after the last one. It does not ask nextEnabled():
// buttonAt() does that for the mouse, and a note that runs out moves on regardless.
void WelcomeTour::next()
{
    if (! openNow)
        return;
    switch (step)
    {
        case intro: return goTo (pickGenre);
        case pickGenre: return goTo (kits);
        // With skipToEnd set, the kits step is the last one, reached by declining the tour without
        // having a kit.
        case kits: return skipToEnd ? dismiss() : goTo (hitDie);
        case hitDie: return goTo (done);
        case done: return dismiss();
    }
}

// Closes in two stages. openNow drops at once, so clicks pass through and a second call does
// nothing, while closing keeps the timer painting a 240 ms fade before the component is hidden.
void WelcomeTour::dismiss()
{
    if (! openNow)
        return;
    openNow = false;
    closing = true;
    noteShowing = false;
    closingAt = clock();
    hover = -1;
    startTimerHz (60);
    // Called at the start of the fade, not its end, and after the state is set, so the listener
    // already finds the tour closed.
    if (onClose)
        onClose (mode);
}

// Replaces the card's text for the given milliseconds, after which timerCallback() goes to the
// next step. A second note during the first is ignored, and the intro and last steps take none.
void WelcomeTour::flashNote (const juce::String& text, int ms)
{
    if (! openNow || noteShowing || step == intro || step == done)
        return;
    noteShowing = true;
    note = text;
    noteMs = ms;
    noteStartedAt = clock();
    startTimerHz (60);
    refreshTargets (false);
    repaint();
}

// A missing kitReady callback counts as having a kit, and so does a first kit still on its way.
// nextEnabled() is stricter and waits until that download is over.
bool WelcomeTour::hasKit() const
{
    return ! kitReady || kitReady() || (downloadingFirstKit && downloadingFirstKit());
}

bool WelcomeTour::nextEnabled() const
{
    if (step != kits)
        return true;
    if (downloadingFirstKit && downloadingFirstKit())
        return false;
    return ! kitReady || kitReady();
}

// The order of the checks is the order of importance: a running note beats all else, then a
// download, then a kit just installed, and last the general hints. layOut() measures these same
// texts, so a change here also changes the card's size.
WelcomeTour::Texts WelcomeTour::stepText() const
{
    if (noteShowing)
        return { note, {} };
    switch (step)
    {
        case intro: return { "First time here?", "Take the 30-second tour." };
        case pickGenre: return { "Pick your genre", "Tap one to keep going." };
        case hitDie: return { "Now hit the die!", {} };
        case done: return { "That's it. Go cook.", {} };
        case kits: break;
    }
    const bool downloading = downloadingFirstKit && downloadingFirstKit();
    if (hasKit() && downloading)
        return { "Downloading your first kit", "It's ready in a moment." };
    if (hasKit() && installedKit.isNotEmpty())
        return { installedKit + " is installed", "Press NEXT when you're ready." };
    // Without an online service the library holds only what is installed: nothing to download.
    if (! canDownload)
        return hasKit() ? Texts { "Grab some kits", "They live in here." }
                        : Texts { "No kits yet", "This build can't download kits." };
    if (hasKit())
        return { "Grab some kits", browserWasOpen ? "Download more, or go on." : "They live in here." };
    return { "Pick your first kit", browserWasOpen ? "Download one. The die needs it." : "They live in here." };
}

juce::StringArray WelcomeTour::buttonLabels() const
{
    // Indexed by the button constants, so the labels must stay in their order.
    return { "SHOW ME AROUND", "NO THANKS", "NEXT", skipToEnd && step == kits ? "NOT NOW" : "SKIP TOUR", "LET'S COOK" };
}

bool WelcomeTour::showsDots() const
{
    return step >= pickGenre && step <= hitDie && ! layout.compact && ! (skipToEnd && step == kits) && ! noteShowing;
}

// ---- layout ----

WelcomeTour::CardLayout WelcomeTour::layOut (juce::Rectangle<float> t, float titleSize, bool compact) const
{
    // Builds the card with its corner at 0, 0 and 16 px of padding; place() shifts the result
    // afterwards. Buttons that don't belong to the step keep an empty rectangle, which painting
    // and hit testing take as absent.
    CardLayout l;
    l.titleSize = titleSize;
    l.targetArea = t;
    l.compact = compact;
    const auto texts = stepText();
    const auto titleFont = fonts::untracked (titleSize, 800);
    const float lineHeight = titleSize * 1.3f;
    const float titleWidth = width (titleFont, texts.title);
    const auto labels = buttonLabels();
    const auto buttonFont = fonts::bold (12.0f);
    l.title = { 16.0f, 16.0f, titleWidth, lineHeight };

    if (compact)
    {
        // The compact card is a single row without body text or skip button. At title size 16 the
        // line is 20.8 high in a row of 30, so the title moves down by 4.6 and the card is 62
        // high.
        float right = 16.0f + titleWidth, contentHeight = juce::jmax (30.0f, lineHeight);
        l.title = l.title.withY (16.0f + (contentHeight - lineHeight) / 2.0f);
        if (! noteShowing && step >= pickGenre && step <= hitDie)
        {
            const float w = width (buttonFont, labels[nextButton]) + 43.0f;
            l.buttons[nextButton] = { right + 18.0f, 16.0f + (contentHeight - 30.0f) / 2.0f, w, 30.0f };
            right += 18.0f + w;
        }
        l.card = { 0.0f, 0.0f, right + 16.0f, contentHeight + 32.0f };
        return l;
    }

    // Stacks title, body and buttons downwards. At title size 20 with a body, the title ends at
    // 42, the body at 68, the 30 px buttons at 112, and the card is 128 high.
    float bottom = 16.0f + lineHeight, widest = titleWidth;
    if (texts.body.isNotEmpty())
    {
        const float bodyWidth = width (fonts::untracked (14.0f, 600), texts.body);
        l.body = { 16.0f, bottom + 6.0f, bodyWidth, 20.0f };
        bottom = l.body.getBottom();
        widest = juce::jmax (widest, bodyWidth);
    }
    if (! noteShowing)
    {
        std::vector<int> row;
        switch (step)
        {
            case intro: row = { showMe, noThanks }; break;
            case done: row = { letsCook }; break;
            default: row = { nextButton, skipButton }; break;
        }
        const float h = step == intro ? 32.0f : step == done ? 36.0f : 30.0f;
        float x = 16.0f;
        const float y = bottom + 14.0f;
        for (size_t i = 0; i < row.size(); ++i)
        {
            const int b = row[i];
            // The room beside the label is wider for the first button of a row, since that one is
            // painted with an arrow.
            const float extra = b == letsCook ? 67.0f : i == 0 ? 43.0f : 26.0f;
            const float w = width (buttonFont, labels[b]) + extra;
            l.buttons[b] = { x, y, w, h };
            x += w + 8.0f;
        }
        // x has run one gap too far and began at the padding, so both come off. The dots add a 16
        // px gap and 33 px: two steps of 13 plus a last dot 7 wide. The condition must agree with
        // showsDots(), or the dots would run over the card's edge.
        float rowWidth = x - 8.0f - 16.0f;
        if (step >= pickGenre && step <= hitDie && ! (skipToEnd && step == kits))
            rowWidth += 16.0f + 33.0f;
        widest = juce::jmax (widest, rowWidth);
        bottom = y + h;
    }
    l.card = { 0.0f, 0.0f, widest + 32.0f, bottom + 16.0f };
    return l;
}

// Without a target the card is centred. Otherwise the sides are tried in turn, then a spot inside
// the largest light, and at last a compact card in the bottom right corner. Only a card placed at
// a side gets a pointer base and tip.
WelcomeTour::CardLayout WelcomeTour::place() const
{
    const auto t = target ? target (step) : juce::Rectangle<float>();
    const auto bounds = getLocalBounds().toFloat();
    const auto area = bounds.reduced (20.0f);
    const auto moved = [] (CardLayout l, juce::Point<float> topLeft)
    {
        const auto d = topLeft - l.card.getPosition();
        l.card += d;
        l.title += d;
        l.body += d;
        for (auto& b : l.buttons)
            if (! b.isEmpty())
                b += d;
        return l;
    };
    const auto clampInto = [&area] (juce::Rectangle<float> card)
    {
        // The inner maximum keeps the upper limit from falling below the lower one when the card
        // is larger than the area; such a card goes to the top left edge.
        return juce::Point<float> (juce::jlimit (area.getX(), juce::jmax (area.getX(), area.getRight() - card.getWidth()), card.getX()),
                                   juce::jlimit (area.getY(), juce::jmax (area.getY(), area.getBottom() - card.getHeight()), card.getY()));
    };

    if (t.isEmpty())
    {
        auto l = layOut (t, 22.0f, false);
        return moved (l, { std::round ((bounds.getWidth() - l.card.getWidth()) / 2.0f), std::round ((bounds.getHeight() - l.card.getHeight()) / 2.0f) });
    }

    auto l = layOut (t, 20.0f, false);
    enum Side { right, below, belowRight, left, besideFirstKit };
    std::vector<Side> sides;
    if (step == kits)
        // One place before and after the library opens under the chooser, right of its first
        // kit card: the card never moves under the pointer, nor covers the kit it speaks of.
        sides = { besideFirstKit, below, right };
    else
        sides = { right, below };
    const float cw = l.card.getWidth(), ch = l.card.getHeight();
    for (auto side : sides)
    {
        juce::Point<float> at;
        switch (side)
        {
            case right:
                at = { t.getRight() + (step == hitDie ? 46.0f : 30.0f),
                       step == hitDie ? t.getCentreY() - l.title.getHeight() / 2.0f - 4.0f : t.getY() + juce::jmin (46.0f, 0.2f * t.getHeight()) - 8.0f };
                break;
            case below:
            {
                // Where the target lies inside a larger light, the card goes under that whole
                // light rather than under the target alone.
                float lowest = t.getBottom();
                for (const auto& light : currentLights)
                    if (light.area.contains (t.getCentre()))
                        lowest = juce::jmax (lowest, light.area.getBottom());
                at = { t.getCentreX() - 0.3f * cw, lowest + 24.0f };
                break;
            }
            case belowRight: at = { t.getCentreX() + 24.0f, t.getBottom() + 31.5f }; break;
            case left: at = { t.getX() - 30.0f - cw, t.getY() + 30.0f }; break;
            case besideFirstKit: at = { t.getRight() + 80.0f, t.getBottom() + 31.5f }; break;
        }
        auto card = juce::Rectangle<float> (at.x, at.y, cw, ch);
        card.setPosition (clampInto (card));
        // Checked after clamping, because pushing a card back into the window can slide it over a
        // light.
        if (! area.contains (card) || overlapsAny (card, currentLights))
            continue;
        auto placed = moved (l, card.getPosition());
        placed.hasPointer = true;
        const auto& title = placed.title;
        if (side == right || side == left)
        {
            placed.pointerOnRight = side == left;
            placed.pointerBase = side == right ? juce::Point<float> (title.getX() - 6.0f, title.getCentreY() + 2.0f)
                                               : juce::Point<float> (title.getRight() + 6.0f, title.getCentreY() + 2.0f);
            // The tip stops 9 px short of the target and at least 12 px inside its ends. For a
            // target only 20 px high both limits become its top plus 12, which keeps them in
            // order.
            placed.pointerTip = { side == right ? t.getRight() + 9.0f : t.getX() - 9.0f,
                                  juce::jlimit (t.getY() + 12.0f, juce::jmax (t.getY() + 12.0f, t.getBottom() - 12.0f), placed.pointerBase.y) };
        }
        else
        {
            placed.pointerBase = { title.getX() + juce::jmin (0.18f * title.getWidth(), 30.0f), title.getY() - 6.0f };
            placed.pointerTip = { juce::jlimit (t.getX() + 12.0f, juce::jmax (t.getX() + 12.0f, t.getRight() - 12.0f), placed.pointerBase.x),
                                  placed.pointerBase.y > t.getBottom() ? t.getBottom() + 9.0f : t.getY() - 9.0f };
        }
        return placed;
    }

    const Light* largest = nullptr;
    for (const auto& light : currentLights)
        if (largest == nullptr || light.area.getWidth() * light.area.getHeight() > largest->area.getWidth() * largest->area.getHeight())
            largest = &light;
    // The spare room covers the insets used below: 28 px on the right leaves over 20 on the left,
    // and 64 px at the bottom leaves over 16 above.
    if (largest != nullptr && largest->area.getWidth() > cw + 48.0f && largest->area.getHeight() > ch + 80.0f)
    {
        auto card = juce::Rectangle<float> (largest->area.getRight() - cw - 28.0f, largest->area.getBottom() - ch - 64.0f, cw, ch);
        return moved (l, clampInto (card));
    }
    auto compact = layOut (t, 16.0f, true);
    return moved (compact, { area.getRight() - compact.card.getWidth(), bounds.getHeight() - 12.0f - compact.card.getHeight() });
}

// Measures everything anew and decides for lights, card and pointer whether to glide or to follow
// at once. Large moves glide from where the part is drawn now; small ones, such as slow scrolling,
// would lag behind if each restarted a glide. force makes changes glide whatever their size, as on
// a new step.
void WelcomeTour::refreshTargets (bool force)
{
    const double now = clock();
    auto next = (step >= pickGenre && step <= hitDie && lights) ? lights (step) : std::vector<Light>();
    if (next != currentLights)
    {
        // A different number of lights keeps this huge value and so counts as a large move.
        // Otherwise the first light that differs speaks for all.
        float moved = 1e9f;
        if (next.size() == currentLights.size())
            for (size_t i = 0; i < next.size(); ++i)
                if (! (next[i] == currentLights[i]))
                {
                    const auto a = currentLights[i].area, b = next[i].area;
                    moved = juce::jmax (a.getTopLeft().getDistanceFrom (b.getTopLeft()), std::abs (a.getBottom() - b.getBottom()));
                    break;
                }
        if (! force && moved < 48.0f)
            lightsMovedAt = -1e9;
        else
        {
            // drawnLights() reads currentLights and lightsMovedAt, so it must run before either
            // takes its new value.
            fromLights = drawnLights (now);
            lightsMovedAt = now;
        }
        currentLights = std::move (next);
    }
    // Has to be read before place(), because the card's text and thus its size depend on it.
    browserWasOpen = browserOpen && browserOpen();

    const auto next2 = place();
    const auto card = next2.card;
    if (! laidOut)
    {
        cardFrom = card;
        cardMovedAt = -1e9;
    }
    else if (card != layout.card)
    {
        // A new height always glides, since the card's contents have changed. A small shift during
        // a glide only moves its end point, and after the glide the card simply jumps along.
        const bool big = force || card.getTopLeft().getDistanceFrom (layout.card.getTopLeft()) >= 40.0f
                      || ! juce::approximatelyEqual (card.getHeight(), layout.card.getHeight());
        if (big)
        {
            cardFrom = drawnCard (now);
            cardMovedAt = now;
        }
        else if (now - cardMovedAt >= 340.0)
            cardFrom = card;
    }

    const auto tip = next2.hasPointer ? next2.pointerTip : card.getTopLeft().translated (-4.0f, -6.0f);
    // First flight since open(): the pointer comes in from 70 px right of and 90 px below its
    // goal.
    if (pointerMovedAt <= -1e8)
    {
        pointerFrom = tip.translated (70.0f, 90.0f);
        pointerTo = tip;
        pointerMovedAt = now;
    }
    else if (tip.getDistanceFrom (pointerTo) > 0.5f)
    {
        if (force || tip.getDistanceFrom (pointerTo) >= 40.0f)
        {
            pointerFrom = drawnPointer (now);
            pointerMovedAt = now;
        }
        else if (now - pointerMovedAt >= 620.0)
            pointerFrom = tip;
        pointerTo = tip;
    }
    // Stored only now, as drawnCard() and drawnPointer() above still needed the old layout.
    layout = next2;
    laidOut = true;
    repaint();
}

// Pairs old and new lights by index, and the shorter list repeats its last entry: going from one
// light to three, all three start at the one and spread out. If one list is empty, the lights grow
// from or shrink into their own centres.
std::vector<WelcomeTour::Light> WelcomeTour::drawnLights (double now) const
{
    const float t = eased (now - lightsMovedAt, 340.0);
    if (t >= 1.0f || (fromLights.empty() && currentLights.empty()))
        return currentLights;
    const auto zero = [] (const Light& l) { return Light { juce::Rectangle<float>().withPosition (l.area.getCentre()), l.round }; };
    const size_t n = juce::jmax (fromLights.size(), currentLights.size());
    std::vector<Light> out;
    for (size_t i = 0; i < n; ++i)
    {
        const auto& to = currentLights.empty() ? zero (fromLights[i]) : currentLights[juce::jmin (i, currentLights.size() - 1)];
        const auto from = fromLights.empty() ? zero (to) : fromLights[juce::jmin (i, fromLights.size() - 1)];
        const auto& a = from.area;
        const auto& b = to.area;
        out.push_back ({ { a.getX() + (b.getX() - a.getX()) * t, a.getY() + (b.getY() - a.getY()) * t,
                           a.getWidth() + (b.getWidth() - a.getWidth()) * t, a.getHeight() + (b.getHeight() - a.getHeight()) * t },
                         t < 0.5f ? from.round : to.round });
    }
    return out;
}

juce::Rectangle<float> WelcomeTour::drawnCard (double now) const
{
    const float t = eased (now - cardMovedAt, 340.0);
    const auto& b = layout.card;
    const auto& a = cardFrom;
    return { a.getX() + (b.getX() - a.getX()) * t, a.getY() + (b.getY() - a.getY()) * t, a.getWidth() + (b.getWidth() - a.getWidth()) * t,
             a.getHeight() + (b.getHeight() - a.getHeight()) * t };
}

juce::Point<float> WelcomeTour::drawnPointer (double now) const
{
    const float t = eased (now - pointerMovedAt, 620.0);
    auto at = pointerFrom + (pointerTo - pointerFrom) * t;
    if (t >= 1.0f && layout.hasPointer)
    {
        // Once there, it bobs towards the tip.
        const auto direction = layout.pointerTip - layout.pointerBase;
        // Counted from arrival, so the bob starts at zero. The sine runs 0.7 times a second and
        // its negative half is cut off: about 0.7 s out and back by up to 5 px, then as long at
        // rest.
        const double seconds = (now - pointerMovedAt - 620.0) / 1000.0;
        const float offset = juce::jmax (0.0f, 5.0f * (float) std::sin (juce::MathConstants<double>::twoPi * 0.7 * seconds));
        // The lower bound of 1 avoids dividing by zero when tip and base coincide.
        at += direction * (offset / juce::jmax (1.0f, direction.getDistanceFromOrigin()));
    }
    return at;
}

// ---- input ----

int WelcomeTour::buttonAt (juce::Point<float> p) const
{
    // A disabled NEXT reports -1 like empty space, which takes away its hand cursor, hover and
    // click together.
    if (noteShowing || ! openNow)
        return -1;
    for (int b = 0; b < 5; ++b)
        if (layout.buttons[b].contains (p))
            return b == nextButton && ! nextEnabled() ? -1 : b;
    return -1;
}

bool WelcomeTour::hitTest (int x, int y)
{
    // Returning false hands the click to whatever lies beneath. The card comes first, even over a
    // light; lit areas let clicks through, and the dimmed rest swallows them.
    if (! openNow)
        return false;
    const juce::Point<float> p ((float) x, (float) y);
    if (layout.card.contains (p))
        return true;
    for (const auto& l : currentLights)
    {
        if (l.round ? l.area.getCentre().getDistanceFrom (p) <= l.area.getWidth() / 2.0f : l.area.contains (p))
            return false;
    }
    return true;
}

void WelcomeTour::mouseMove (const juce::MouseEvent& e)
{
    const int found = buttonAt (e.position);
    setMouseCursor (found >= 0 ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
    if (found != hover)
    {
        hover = found;
        repaint();
    }
}

void WelcomeTour::mouseExit (const juce::MouseEvent&)
{
    hover = -1;
    repaint();
}

void WelcomeTour::mouseDown (const juce::MouseEvent& e)
{
    press (buttonAt (e.position));
}

// Carries out a button whatever found it, so it checks the open state and the step again instead
// of relying on buttonAt().
void WelcomeTour::press (int button)
{
    if (! openNow || noteShowing)
        return;
    switch (button)
    {
        case showMe:
            if (step != intro)
                return;
            if (onIntroChoice)
                onIntroChoice (true);
            return next();
        case noThanks:
            if (step != intro)
                return;
            if (onIntroChoice)
                onIntroChoice (false);
            // Declining ends the tour only if a kit is there or on its way. Otherwise the kits
            // step follows as a last stop, where skipping reads "NOT NOW".
            if (hasKit())
                return dismiss();
            skipToEnd = true;
            return goTo (kits);
        case nextButton: return next();
        case skipButton:
        case letsCook: return dismiss();
        default: return;
    }
}

// ---- time ----

void WelcomeTour::timerCallback()
{
    const double now = clock();
    // Closing is handled first because openNow is already false then; the check below would stop
    // the timer before the fade has ended.
    if (closing)
    {
        if (now - closingAt >= 240.0)
        {
            closing = false;
            stopTimer();
            setVisible (false);
        }
        repaint();
        return;
    }
    if (! openNow)
        return stopTimer();
    // While a note shows, targets are not measured again, so the card holds still until the note
    // runs out.
    if (noteShowing)
    {
        if (now - noteStartedAt >= noteMs)
            next();
        repaint();
        return;
    }
    // A sibling added or raised later would cover the tour, so it moves back on top, without
    // taking keyboard focus.
    if (auto* parent = getParentComponent(); parent != nullptr && parent->getChildComponent (parent->getNumChildComponents() - 1) != this)
        toFront (false);
    refreshTargets (false);
    // Gives the user 1.3 s to read the card before the library opens. The flag is set before the
    // call and even if the library was open already, so this happens once per visit to the step.
    if (step == kits && ! libraryOpened && now - stepStartedAt >= 1300.0)
    {
        libraryOpened = true;
        if (! browserWasOpen && openLibrary)
            openLibrary();
    }
}

float WelcomeTour::dimLevel (double now) const
{
    const float to = step == intro ? 0.2f : step == done ? 0.12f : 0.26f;
    return dimFrom + (to - dimFrom) * eased (now - dimStartedAt, 340.0);
}

// ---- painting ----

void WelcomeTour::paint (juce::Graphics& g)
{
    const double now = clock();
    const float alpha = closing ? 1.0f - eased (now - closingAt, 240.0) : 1.0f;
    if (alpha <= 0.0f || (! openNow && ! closing))
        return;
    // One layer around everything lets shade, card and pointer fade out as a whole. The early
    // return stays above it, since each layer begun must also be ended.
    g.beginTransparencyLayer (alpha);

    if (const float dim = dimLevel (now); dim > 0.001f)
    {
        juce::Path shade;
        shade.addRectangle (getLocalBounds().toFloat());
        for (const auto& l : drawnLights (now))
            if (l.area.getWidth() > 0.0f && l.area.getHeight() > 0.0f)
            {
                const float r = l.round ? juce::jmin (l.area.getWidth(), l.area.getHeight()) / 2.0f : 6.0f;
                shade.addRoundedRectangle (l.area, juce::jmin (r, l.area.getWidth() / 2.0f, l.area.getHeight() / 2.0f));
            }
        // With the even-odd rule, a light drawn within the full rectangle becomes a hole in the
        // shade.
        shade.setUsingNonZeroWinding (false);
        g.setColour (dimInk.withAlpha (dim));
        g.fillPath (shade);
    }

    // The card waits 160 ms after opening and then fades in over 300 ms. The times count from
    // openedAt, so later steps don't repeat this.
    if (laidOut && now - openedAt >= 160.0)
    {
        const float cardAlpha = eased (now - openedAt - 160.0, 300.0);
        g.beginTransparencyLayer (cardAlpha);
        const bool allRound = step == done;
        const auto shown = drawnCard (now);
        juce::Path card;
        // The top corner on the pointer's side stays square; on the last step, which has no
        // pointer, all four are round.
        card.addRoundedRectangle (shown.getX(), shown.getY(), shown.getWidth(), shown.getHeight(), 10.0f, 10.0f,
                                  allRound || layout.pointerOnRight, allRound || ! layout.pointerOnRight, true, true);
        g.setColour (ink.withAlpha (0.32f));
        g.fillPath (card, juce::AffineTransform::translation (0.0f, 4.0f));
        g.setColour (red);
        g.fillPath (card);
        // The contents ride with the card while it moves.
        {
        juce::Graphics::ScopedSaveState save (g);
        // The clip is set before the shift because the card's path is already at its drawn place.
        // It keeps text inside while the card is still changing size.
        g.reduceClipRegion (card);
        g.addTransform (juce::AffineTransform::translation (shown.getPosition() - layout.card.getPosition()));

        const auto texts = stepText();
        g.setColour (light);
        g.setFont (fonts::untracked (layout.titleSize, 800));
        g.drawText (texts.title, layout.title, juce::Justification::centredLeft, false);
        if (! noteShowing)
        {
            g.setColour (light.withAlpha (0.86f));
            g.setFont (fonts::untracked (14.0f, 600));
            g.drawText (texts.body, layout.body, juce::Justification::centredLeft, false);
            const auto labels = buttonLabels();
            for (int b = 0; b < 5; ++b)
            {
                if (layout.buttons[b].isEmpty())
                    continue;
                const bool primary = b == showMe || b == nextButton || b == letsCook;
                const bool enabled = b != nextButton || nextEnabled();
                IconPainter arrow;
                if (primary)
                    arrow = [] (juce::Graphics& gg, juce::Rectangle<float> r, juce::Colour c) { paintIcon (gg, 52, r, c); };
                paintPressButton (g, layout.buttons[b], primary ? 3 : 0, labels[b], hover == b ? 1.0f : 0.0f, arrow, enabled);
            }
            if (showsDots())
            {
                const auto anchor = layout.buttons[skipButton].isEmpty() ? layout.buttons[nextButton] : layout.buttons[skipButton];
                for (int i = 0; i < 3; ++i)
                {
                    // Takes the step's value less one as the bright dot, so the three dotted steps
                    // must keep the values 1 to 3.
                    g.setColour (light.withAlpha (i == (int) step - 1 ? 1.0f : 0.38f));
                    g.fillEllipse (anchor.getRight() + 16.0f + 13.0f * (float) i, anchor.getCentreY() - 3.5f, 7.0f, 7.0f);
                }
            }
        }
        }
        g.endTransparencyLayer();
    }

    // Drawn outside the card's layer, so the pointer is already flying while the card still waits
    // to appear.
    if (step != done && laidOut)
    {
        const auto tip = drawnPointer (now);
        juce::Path pointer;
        pointer.startNewSubPath (3.0f, 2.2f);
        for (auto p : { juce::Point<float> (3.0f, 20.6f), { 7.6f, 16.4f }, { 10.9f, 23.6f }, { 14.1f, 22.2f }, { 10.9f, 15.2f }, { 17.2f, 15.2f } })
            pointer.lineTo (p);
        pointer.closeSubPath();
        // The outline's first point is moved to 0, 0 before scaling, so the arrow's point lands
        // exactly on the tip at any scale.
        pointer.applyTransform (juce::AffineTransform::translation (-3.0f, -2.2f).scaled (1.35f).translated (tip));
        g.setColour (ink.withAlpha (0.3f));
        g.fillPath (pointer, juce::AffineTransform::translation (1.5f, 2.5f));
        g.setColour (ink);
        g.fillPath (pointer);
        g.setColour (juce::Colours::white);
        g.strokePath (pointer, juce::PathStrokeType (1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
    g.endTransparencyLayer();
}
} // namespace dusker
