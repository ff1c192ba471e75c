#pragma once
// What every section of the window is to the shell: a member called in the shell's fixed order
// for its share of the tick, the notices, Escape and the keys. Each hook does nothing unless the
// section has a share there. The shell's own steps stand between the points and rounds below,
// so the window does everything in one order whichever section does it.
#include <juce_gui_basics/juce_gui_basics.h>
#include <initializer_list>

namespace dusker
{
class OverlayChain;

namespace editor
{
// What changed, for the notices every section hears.
enum class What : unsigned
{
    none = 0,
    session = 1u << 0,         // the session or the take is another (a take loaded, undo, redo)
    sessionReplaced = 1u << 1, // the processor replaced the session: what was armed for the old one ends
};

constexpr What operator| (What a, What b) noexcept { return (What) ((unsigned) a | (unsigned) b); }
constexpr bool has (What set, What one) noexcept { return ((unsigned) set & (unsigned) one) != 0; }

// The points of the tick where the sections take their share, in the tick's order.
enum class TickPoint
{
    start,     // first, before the finished clips are dropped
    rested,    // after the text fields' rest, before the window takes the focus
    views,     // the pages' views follow the clock
    landed,    // after the drops and the library's desk
    played,    // after the lane titles and the start by itself
    lit,       // after the mute dim, the pad lights and a stray note
    bands,     // after the bounce and the header
    last       // after the settings' fade
};
constexpr int tickPointCount = (int) TickPoint::last + 1;

// Some points of the tick.
struct TickPoints
{
    constexpr TickPoints (std::initializer_list<TickPoint> points = {}) noexcept
    {
        for (const auto at : points)
            mask |= 1u << (unsigned) at;
    }
    constexpr bool has (TickPoint at) const noexcept { return (mask & (1u << (unsigned) at)) != 0; }
    unsigned mask = 0;
};

// The rounds of Escape, in the order they close things; the first step that closes one ends it.
enum class EscapeRound
{
    learning,  // listening for MIDI stops before anything closes
    runs,      // a run shown over a page
    // (the overlays close here)
    sheets,    // the account panel and the welcome tour
    browsers,  // the browsers' own steps
    recording, // an armed recording steps back
    sidePanel, // inside the side panel
    // (the side panel closes here)
    modes,     // the pages' modes
    page       // the page's own, once nothing else is open
};

// The rounds of the keys, in the order they see a key; the first that takes it ends it.
enum class KeyRound
{
    page,      // the open page over the others takes every key first
    panel,     // the open side panel's own keys
    commands,  // one-key commands (transport, recorder, pads' face)
    // (undo and redo here; the shell keeps the held pad keys)
    chops,     // a pad key plays a chop
    pads,      // a pad key hits its pad
    // (off the pattern page nothing goes on)
    pattern    // the pattern page's keys
};

class Section
{
public:
    virtual ~Section() = default;

    // The section's share of the tick at one point; dt in ms since the last tick, now the tick's
    // clock. The shell calls it only at the points the section names.
    virtual void tick (TickPoint, int /*dt*/, double /*now*/) {}
    // The points it has a share at, asked once when the window is made.
    virtual TickPoints tickPoints() const noexcept { return {}; }
    // A notice every section hears.
    virtual void changed (What) {}
    // The section's overlays join what Escape closes, each at its rank.
    virtual void overlays (OverlayChain&) {}
    // True when the section closed something in this round of Escape.
    virtual bool escape (EscapeRound) { return false; }
    // True when the section took the key in this round.
    virtual bool key (const juce::KeyPress&, KeyRound) { return false; }

protected:
    Section() = default;
    Section (const Section&) = delete;
    Section& operator= (const Section&) = delete;
};
} // namespace editor
} // namespace dusker
