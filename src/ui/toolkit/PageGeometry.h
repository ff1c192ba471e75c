#pragma once
// Hit areas, key rectangles and small value mappings that a page's paint, mouse and layout code
// all call, so what is drawn and what is clicked never disagree. Each takes the page state it
// needs; rectangles are in the page's own coordinates.
#include "core/Role.h"
#include <juce_graphics/juce_graphics.h>
#include <array>
#include <optional>
#include <vector>

namespace dusker
{
// A row of text tabs in the bold 12 px face, each its text width + 19, from the area's left.
std::vector<juce::Rectangle<int>> layoutTabs (const juce::StringArray& texts, juce::Rectangle<int> area);
// A key's width for its label: the label in the bold 12 px face + 26.
int labelTabWidth (const juce::String& text);

namespace chopgeom
{
// Modes of the chop strip.
enum Mode { idle = 0, recorded = 1, chopped = 2, message = 3, waitingForPhone = 4, recording = 5, readyToRecord = 6 };

juce::Rectangle<int> waveArea (int stripWidth, int mode, float recordedToggle, float reveal);
// The visible sample range; without a selected chop (chopLength < 0) the whole break.
std::pair<double, double> visibleRange (double wholeSamples, double chopLength, double viewCentre, double zoomDivisor,
                                        float zoomAmount);
double zoomSpan (double chopLength, double zoomDivisor);
float xForSample (double sample, std::pair<double, double> range, juce::Rectangle<int> wave);
juce::Rectangle<int> trimKeyBounds (juce::Rectangle<int> column);
// The zoom view's keys: DONE and RESET, side by side at the wave's top right.
std::pair<juce::Rectangle<int>, juce::Rectangle<int>> zoomKeyBounds (juce::Rectangle<int> wave);
int keyWidth (const juce::String& text);

struct SourceKeys
{
    juce::Rectangle<int> title, caption, recordKey, browseKey, retryKey, hoverArea;
};
SourceKeys sourceKeyBounds (int stripWidth, int mode, bool fileDraggedOver, const juce::String& status,
                            const juce::String& caption, const juce::String& retryText);
} // namespace chopgeom

namespace bandgeom
{
juce::Rectangle<int> tabBounds (int i, bool alternateMode, juce::Point<int> bandPosition);
juce::Rectangle<int> waveBounds (bool wideLayout, juce::Point<int> bandPosition);

struct WaveView
{
    double start = 0.0, width = 1.0; // fractions of the trimmed sound
};
struct WaveGeometry
{
    double left = 0, right = 0, sampleRate = 0, rateFactor = 1, trimmedFraction = 1;
    bool valid() const noexcept { return right > left && sampleRate > 0 && rateFactor > 0 && trimmedFraction > 0; }
};
// Zooms by factor (> 0) round the pointer x; the view unchanged without a valid geometry.
WaveView zoomWaveBy (WaveView view, double factor, double px, const WaveGeometry& geometry);

// The blend of a lane's three layers from three weights; held layers keep their amounts.
std::array<float, 3> layerBlend (const std::array<float, 3>& weights, const std::array<bool, 3>& inUse,
                                 const std::array<bool, 3>& held, const std::array<float, 3>& present);
} // namespace bandgeom

// A place a dragged sound can go: 0 replace, 1 layer into, 2 load, 3 new lane.
struct SoundDropTarget
{
    juce::Rectangle<int> bounds;
    bool round = false;
    int kind = 0;
    int lane = -1;
    int layer = 0;
    juce::String reason;
    bool enabled = true;
};

struct SoundDropLayout
{
    juce::Rectangle<int> chopArea;
    std::optional<SoundDropTarget> chopTarget;
    juce::Rectangle<int> mainArea;
    std::vector<SoundDropTarget> mainTargets;
    struct Group
    {
        juce::Rectangle<int> bounds;
        std::vector<SoundDropTarget> targets;
    };
    std::vector<Group> laneGroups;
};
// The first target under the point, or none.
const SoundDropTarget* dropTargetAt (const SoundDropLayout& layout, juce::Point<int> p);

namespace takesgeom
{
// Columns of the saved-takes grid: the count whose card width is nearest 112.
int gridColumns (int gridWidth);
// Content height of the grid for a number of cards.
int gridContentHeight (int gridWidth, int cards);

struct ScrollRanges
{
    bool valid = false;            // false: the grid or the crate list has no size
    int gridScroll = 0, gridBarMax = 0;
    int crateScroll = 0, crateBarMax = 0;
};
// The grid's and the crate list's scroll positions clamped to their content, and the ranges of
// their bars; extra is 1 when the browser shows its extra card.
ScrollRanges scrollRanges (juce::Rectangle<int> grid, juce::Rectangle<int> crateList, int takesShown, int extra,
                           int gridScroll, int crates, int crateScroll);
} // namespace takesgeom

namespace mixgeom
{
// The "UPDATE <NAME>" key of the mix preset card in user-preset mode with a name, else empty;
// it ends 8 px before the "CANCEL" key, which ends 8 px left of the buttons.
juce::Rectangle<int> updateKeyBounds (bool userPresetMode, const juce::String& presetName, juce::Rectangle<int> panel,
                                      juce::Rectangle<int> buttons);
} // namespace mixgeom

namespace tourgeom
{
struct Arrow
{
    juce::Point<float> tip, base;
    bool shown = false;
    bool fromRight = false;
};
// side 0: bubble left of the target; 2: right of it; other: above or below.
Arrow aimArrow (juce::Rectangle<float> bubble, juce::Rectangle<float> target, int side);
} // namespace tourgeom

namespace fxgeom
{
juce::Rectangle<int> bodyBounds (juce::Rectangle<int> panel, bool hasLane, int effectKind, bool kindHasGraph);
} // namespace fxgeom

// The group of a lane role in the roll fingerprint.
int rollGroupOf (Role role) noexcept;

void paintDiscAt (juce::Graphics&, juce::Point<float> centre);
void paintFloorShadow (juce::Graphics&, juce::Point<float> position, float size, float lift);
void paintGraphScreen (juce::Graphics&, juce::Rectangle<float>);
} // namespace dusker
