#pragma once
// The interface scale steps of the editor and the rules for moving between them and for keeping
// the window on its screen.
#include <juce_graphics/juce_graphics.h>

namespace dusker::editorscale
{
constexpr float steps[] = { 1.0f, 1.25f, 1.5f, 1.75f };
constexpr float minScale = 1.0f, maxScale = 2.0f;

float clampScale (float scale) noexcept;
// The step nearest the scale (the smaller on a tie), then the previous (smaller) or next one,
// wrapping at both ends.
float nextStep (float scale, bool smaller) noexcept;

// The window's scales: the interface's own (the user's step), the host's factor under it, and
// their product the window was last laid out at (0 before the first layout).
struct Scales
{
    float ui = 1.5f, host = 1.0f, lastEffective = 0.0f;
};

// The room the window may take on its screen, in pixels of the interface at scale 1.0 (screen
// pixels divided by the host's factor); negative when nothing is known of the screen.
struct Room
{
    float width = -1.0f, height = -1.0f;
};

// Where the window stands, in screen pixels: its display's work area, its outer bounds (frame
// included; empty while it is not on screen), the editor's bounds inside it, and the screen
// pixels per pixel of the interface at scale 1.0 (the host's factor and any above it).
struct Placement
{
    juce::Rectangle<float> workArea, window, editor;
    float outer = 1.0f;
};

// The room the window leaves the editor: the work area less what the window adds around the
// editor, from the window's top-left corner on when it grows from there (as the grip grows it).
// The window's border is taken as wide on the right and at the bottom as on the left, its top
// holding the title bar, so the room holds while the window is being sized from outside.
Room roomOf (const Placement& placement, bool fromWindowCorner) noexcept;

// The largest scale at which the editor fits the room, below minScale when not even that fits;
// unlimited when the room is unknown.
float largestFitting (Room room) noexcept;
// The scale a window opens at: the stored one when it fits, else the largest step that does,
// the smallest step when none does.
float openingScale (float stored, Room room) noexcept;
// The scale that makes a size (in pixels of the interface at scale 1) set from outside, to a
// rounding's two pixels: the current one when it makes that size, else a scale of two decimals
// that does, else the largest at which the interface fits the size.
float scaleOfSize (float width, float height, float current) noexcept;
// A scale asked for by the grip or by a size set from outside, kept to 1..2 and to the room
// (the smallest scale when not even that fits).
float fittedScale (float wanted, Room room) noexcept;
} // namespace dusker::editorscale
