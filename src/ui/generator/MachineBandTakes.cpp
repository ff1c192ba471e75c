// The take row's list, glides, cross-fades and the reorder drag.
#include "ui/generator/MachineBand.h"
#include "ui/toolkit/Motion.h"
#include <array>
#include <cmath>

namespace dusker
{
namespace
{
// Moves a glide on by dt milliseconds, 160 in full. The position is worked out from start and
// target each time, not added up, so rounding errors do not build up. From 0 to 56, an eased value
// of 0.5 gives 28.
void advance (MachineBand::Glide& g, float dt)
{
    g.elapsed = std::min (g.elapsed + dt, 160.0f);
    const float k = standardEase().apply (g.elapsed / 160.0f);
    g.nowX = g.startX + (g.targetX - g.startX) * k;
    g.nowY = g.startY + (g.targetY - g.startY) * k;
}

void retarget (MachineBand::Glide& g, float x, float y)
{
    // An unchanged target leaves the glide running. layoutTakeDiscs calls this on every drag move,
    // and a restart each time would keep the disc from arriving. A new target starts from the
    // present position, so the disc does not jump.
    if (std::abs (g.targetX - x) < 0.01f && std::abs (g.targetY - y) < 0.01f)
        return;
    g.startX = g.nowX;
    g.startY = g.nowY;
    g.targetX = x;
    g.targetY = y;
    g.elapsed = 0.0f;
}

// The wobble's ease for each whole step the row takes (0 to 34 ms), worked out once rather
// than on every tick.
const std::array<float, 35> wobbleRate = []
{
    std::array<float, 35> r {};
    // Index 0 gives 0, 16 gives about 0.30 and 34 about 0.53. The size must match the limit on
    // step in tickTakeRow, which indexes this table.
    for (size_t i = 0; i < r.size(); ++i)
        r[i] = 1.0f - std::exp (-(float) i / 45.0f);
    return r;
}();

// The same discs: names, numbers and the loops' fingerprints, one by one.
bool sameDiscs (const std::vector<MachineBand::TakeDisc>& a, const std::vector<MachineBand::TakeDisc>& b)
{
    // The form of std::equal with both ends also returns false when the lists differ in length.
    return std::equal (a.begin(), a.end(), b.begin(), b.end(), [] (const auto& x, const auto& y) {
        return x.name == y.name && x.number == y.number && x.fingerprint == y.fingerprint;
    });
}
} // namespace

// Takes over a new list and turns to the page of the current take, or to the first page when there
// is none. An index out of range becomes -1. Discs that changed slot keep their motion, and slots
// whose take changed begin a cross-fade.
void MachineBand::setTakes (std::vector<TakeDisc> list, int currentTake)
{
    const int oldPage = page;
    const int newCurrent = currentTake >= 0 && currentTake < (int) list.size() ? currentTake : -1;
    // Every refresh hands the row its list again: the same list repaints nothing.
    if (newCurrent == current && sameDiscs (list, takes))
        return;
    const int newPage = std::max (newCurrent, 0) / 4;
    const bool carry = reordering || std::any_of (glides.begin(), glides.end(), [] (const Glide& g) { return g.running(); });
    std::array<Glide, 4> next;
    for (int s = 0; s < 4; ++s)
    {
        const int oldIndex = oldPage * 4 + s, newIndex = newPage * 4 + s;
        const TakeDisc* oldTake = oldIndex < (int) takes.size() ? &takes[(size_t) oldIndex] : nullptr;
        const TakeDisc* newTake = newIndex < (int) list.size() ? &list[(size_t) newIndex] : nullptr;
        next[(size_t) s] = Glide::at (0.0f, 0.0f);
        if (carry && newPage == oldPage && newTake != nullptr && newTake->pattern != nullptr)
            for (int k = 0; k < 4; ++k)
            {
                const int i = oldPage * 4 + k;
                if (i < (int) takes.size() && takes[(size_t) i].number == newTake->number)
                {
                    auto g = glides[(size_t) k];
                    // Glide positions are offsets from a slot's home, and homes are 56 apart. A
                    // disc going from slot 0 to slot 2 gets -112, so it stays where it is on
                    // screen, and layoutTakeDiscs then lets it glide home.
                    const float shift = (float) ((k - s) * 56);
                    g.nowX += shift;
                    g.startX += shift;
                    g.targetX += shift;
                    next[(size_t) s] = g;
                    break;
                }
            }
        const int oldNumber = oldTake != nullptr ? oldTake->number : -1;
        const int newNumber = newTake != nullptr ? newTake->number : -1;
        // Take numbers decide, not positions in the list. While reordering there is no fade, since
        // the discs slide to their places instead.
        if (oldNumber != newNumber && ! reordering)
        {
            previous[(size_t) s] = oldTake != nullptr ? *oldTake : TakeDisc {};
            slotFade[(size_t) s] = 0.0f;
        }
    }
    // oldTake points into takes, so the list may be replaced only after the loop. Glides and page
    // must be in place before layoutTakeDiscs reads them.
    takes = std::move (list);
    glides = next;
    page = newPage;
    current = newCurrent;
    layoutTakeDiscs();
    resized();
    repaintEditor ({ 572, 44, 528, 140 });
}

void MachineBand::setReordering (bool on)
{
    if (reordering == on)
        return;
    reordering = on;
    wobblePhase = 0.0f;
    if (! on)
        endTakeDrag();
    repaintEditor ({ 572, 44, 528, 140 });
}

void MachineBand::endTakeDrag()
{
    // Cleared before the layout call, so that each disc, the dragged one included, is sent back to
    // its own slot. pressNumber is kept, and takeAt still uses it to settle ties.
    pressIndex = dropIndex = -1;
    dragging = false;
    layoutTakeDiscs();
    repaint();
}

// Gives a disc's centre relative to the band, with its glide included. A take on another page gets
// the plain home of its slot, and an index outside the list gives the origin.
juce::Point<float> MachineBand::takeDiscPosition (int take) const
{
    const int s = take - page * 4;
    if (take < 0 || take >= (int) takes.size())
        return {};
    const int slot = ((take % 4) + 4) % 4;
    auto home = slotHomeBand (slot);
    if (s >= 0 && s < 4)
        home += { glides[(size_t) s].nowX, glides[(size_t) s].nowY };
    return home;
}

// Sends each visible disc to its slot, making room for the dragged one. With take 0 held over slot
// 2, takes 1 and 2 each get a target of -56 and take 3 stays. When the drag is outside the row,
// dropIndex is -1 and the gap closes.
void MachineBand::layoutTakeDiscs()
{
    for (int s = 0; s < 4; ++s)
    {
        const int i = page * 4 + s;
        if (dragging && dropIndex >= 0 && i == pressIndex)
            continue;
        int r = i;
        if (dragging && dropIndex >= 0)
        {
            if (pressIndex < i && i <= dropIndex)
                r = i - 1;
            else if (dropIndex <= i && i < pressIndex)
                r = i + 1;
        }
        retarget (glides[(size_t) s], (float) (((r % 4) - s) * 56), 0.0f);
    }
    if (dragging && dropIndex >= 0)
    {
        const auto home = slotHomeBand (dropIndex % 4);
        retarget (marker, home.x, home.y);
    }
}

juce::Rectangle<int> MachineBand::takeBadgeRect (int take) const
{
    if (take < 0 || take >= (int) takes.size())
        return {};
    const auto c = takeDiscPosition (take) + getPosition().toFloat();
    return juce::Rectangle<float> (c.x - 28.0f, c.y - 28.0f, 24.0f, 24.0f).getSmallestIntegerContainer();
}

void MachineBand::setVersion (int v)
{
    if (version == v)
        return;
    version = v;
    repaintEditor ({ 595, 88, 180, 30 });
}

void MachineBand::setSending (bool on)
{
    if (sending == on)
        return;
    sending = on;
    repaint (band (takeControl (2)).expanded (4));
}

// Finds the visible take under an editor point, or -1. Gliding discs can overlap, so the nearest
// centre wins, and within 0.1 pixel the take last pressed is preferred.
int MachineBand::takeAt (juce::Point<int> p) const
{
    const auto q = (p - getPosition()).toFloat();
    int best = -1;
    float bestDistance = 0.0f;
    for (int i = page * 4; i < std::min ((int) takes.size(), page * 4 + 4); ++i)
    {
        const auto c = takeDiscPosition (i);
        const auto box = discBoxAt (c.roundToInt());
        const bool badge = reordering && juce::Rectangle<float> (c.x - 28.0f, c.y - 28.0f, 24.0f, 24.0f).contains (q);
        if (! box.toFloat().contains (q) && ! badge)
            continue;
        const float d = c.getDistanceFrom (q);
        if (best < 0 || d < bestDistance - 0.1f
            || (std::abs (d - bestDistance) <= 0.1f && takes[(size_t) i].number == pressNumber))
        {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

// Records a press without starting a drag. The number is kept beside the index so dragTake can
// tell if the list changed, and grabOffset keeps the disc from jumping to the pointer.
void MachineBand::pressTake (int take, juce::Point<int> editorPoint)
{
    if (take < 0 || take >= (int) takes.size())
        return;
    pressIndex = dropIndex = take;
    pressNumber = takes[(size_t) take].number;
    pressPoint = (editorPoint - getPosition()).toFloat();
    dragCentre = takeDiscPosition (take);
    grabOffset = dragCentre - pressPoint;
    const auto home = slotHomeBand (take % 4);
    marker = Glide::at (home.x, home.y);
    dragging = false;
}

bool MachineBand::dragTake (juce::Point<int> editorPoint)
{
    // setTakes can replace the list during a press. If the index no longer holds the same take,
    // the drag ends here.
    if (pressIndex < 0 || pressIndex >= (int) takes.size() || takes[(size_t) pressIndex].number != pressNumber)
    {
        endTakeDrag();
        return false;
    }
    const auto p = (editorPoint - getPosition()).toFloat();
    if (! dragging && p.getDistanceFrom (pressPoint) < 5.0f)
        return false;
    dragging = true;
    dragCentre = p + grabOffset;
    const int slot = pressIndex - page * 4;
    if (slot >= 0 && slot < 4)
    {
        const auto home = slotHomeBand (slot);
        // Pins the slot's glide to the pointer, so takeDiscPosition follows the drag and the disc
        // glides home from there when let go.
        glides[(size_t) slot] = Glide::at (dragCentre.x - home.x, dragCentre.y - home.y);
    }
    const int first = page * 4, last = std::min ((int) takes.size(), page * 4 + 4) - 1;
    const float left = slotHomeBand (0).x - 46.0f, right = slotHomeBand (last - first).x + 46.0f;
    const float top = 98.0f - (float) getY(), bottom = 196.0f - (float) getY();
    if (dragCentre.x >= left && dragCentre.x <= right && dragCentre.y >= top && dragCentre.y <= bottom)
    {
        const float o = (dragCentre.x + (float) getX() - 616.0f) / 56.0f;
        const int d = juce::jlimit (first, last, page * 4 + juce::roundToInt (o));
        const float at = (float) (dropIndex - page * 4);
        // A new slot must be passed by 6 pixels beyond the halfway point, which stops flicker at
        // the border. From slot 1 the drop moves to slot 2 once o exceeds about 1.607, not 1.5.
        // After leaving the row, any slot is taken at once.
        if (dropIndex < 0 || (d < dropIndex && o < at - 0.5f - 6.0f / 56.0f) || (d > dropIndex && o > at + 0.5f + 6.0f / 56.0f))
            dropIndex = d;
    }
    else
        dropIndex = -1;
    layoutTakeDiscs();
    repaint();
    return true;
}

bool MachineBand::releaseTake (juce::Point<int> editorPoint)
{
    if (pressIndex < 0)
        return false;
    const bool wasDragging = dragging;
    // Updates dropIndex to the release point. This may cancel the drag, which leaves pressIndex at
    // -1, hence the test of from below.
    if (wasDragging)
        dragTake (editorPoint);
    // Copied before endTakeDrag clears them. The callback runs after that, so it finds no drag in
    // progress if it calls setTakes.
    const int from = pressIndex, to = dropIndex;
    endTakeDrag();
    if (! wasDragging || from < 0 || to < 0 || from == to)
        return false;
    if (onReorderTakes)
        onReorderTakes (from, to);
    return true;
}

bool MachineBand::tickTakeRow (int ms)
{
    bool repainted = false;
    if (reordering)
    {
        wobblePhase = std::fmod (wobblePhase + (float) ms, 100000.0f);
        repainted = true;
    }
    // Limits glides and wobble to 34 ms a tick, so a long pause does not make the discs leap. The
    // slot fades below use the full time.
    const int step = juce::jlimit (0, 34, ms);
    const float dt = (float) step;
    bool anyRunning = false;
    for (int s = 0; s < 4; ++s)
    {
        auto& g = glides[(size_t) s];
        if (! g.running() || (dragging && page * 4 + s == pressIndex))
            continue;
        advance (g, dt);
        anyRunning = true;
        repainted = true;
    }
    if (dragging && marker.running())
    {
        advance (marker, dt);
        repainted = true;
    }
    // The wobble grows only while reordering with nothing dragged or gliding, and otherwise eases
    // back to 0. A 16 ms tick closes about 30% of the distance.
    const float goal = reordering && ! dragging && ! anyRunning ? 1.0f : 0.0f;
    wobble += wobbleRate[(size_t) step] * (goal - wobble);
    for (auto& f : slotFade)
        if (f < 1.0f)
        {
            f = std::min (1.0f, f + (float) ms / 180.0f);
            repainted = true;
        }
    if (repainted)
        repaintEditor ({ 572, 44, 528, 140 });
    return repainted;
}
} // namespace dusker
