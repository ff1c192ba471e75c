/*
 * Keeps the view state of one lane and derives from it the pixel geometry used for finding hits.
 * The owner's calls set the lane, page, snap and feel; layoutBlocks then turns the lane's hits, or
 * the frame of a running glide, into placed blocks. hitTest, hitsInRange and sliceAt all work from
 * those blocks, so a pointer position is matched against the layout with its feel offsets. Until
 * setLane supplies a valid lane the layout is empty and the queries find nothing. A sliding page
 * or a free span changes how much the play-head has to repaint.
 */
#pragma once
// One lane of the loop as a row of steps: hits drawn as bars whose height follows their
// velocity, the play-head, the snap grid, the hover ghost, the selection and a marked step.
// The grid reads the lane and never changes it: every edit leaves through a callback, the
// owner changes the pattern and hands the lane back.
#include "core/Feel.h"
#include "core/PatternModel.h"
#include "ui/sequencer/HitEdits.h"
#include "ui/sequencer/RollGlide.h"
#include "ui/sequencer/SequencerEdits.h"
#include "ui/shared/NoteRef.h"
#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>

namespace dusker
{
// Whether the lane's layer (0..2) has a sound in use, and how many of them are heard.
bool laneHasLayer (const Lane& lane, int layer) noexcept;
int audibleLayerCount (const Lane& lane) noexcept;

class StepGrid : public juce::Component
{
public:
    // The part decided by hitTest from the pointer's distance to the block's edges. Narrow blocks
    // have no startEdge.
    enum class HitPart : int
    {
        none = 0,
        body = 1,
        startEdge = 2,
        endEdge = 3
    };
    // The defaults mean a miss, so test hit for a negative value before using the rest. blockX is
    // the block's left edge in pixels.
    struct HitSpot
    {
        int step = -1;
        int hit = -1;
        HitPart part = HitPart::none;
        float blockX = 0.0f;
    };
    // One hit ready to draw: step and hit index into the lane, x and width are pixels from the
    // page's left edge. level already includes the feel's scaling and lies within 0.05 to 1; scale
    // is the glide's opacity and 1 for the lane's own hits.
    struct HitBlock
    {
        int step = 0;
        int hit = 0;
        float x = 0.0f;
        float width = 0.0f;
        float level = 0.0f;
        float chance = 1.0f;
        float scale = 1.0f;
    };
    enum class DragMode : int
    {
        idle,
        pending,
        velocity,
        moveSnapped,
        moveFree,
        length,
        start,
        marquee,
        group,
        ambianceLevel
    };
    // position is the cut in steps from the loop's start, already snapped, not a distance from the
    // hit.
    struct SlicePlace
    {
        int step = -1;
        int hit = -1;
        float position = 0.0f;
    };

    StepGrid();

    // Owner calls; each repaints only when its value changed.
    // The lane is looked up in the pattern at every use, so a new lane list never leaves the
    // grid pointing into freed lanes.
    void setLane (const PatternModel* pattern, int laneIndex);
    // Held within 16 to 64 steps.
    void setStepCount (int steps);
    // Held to one or two bars. The columns are laid out again, since their width depends on it.
    void setVisibleBars (int bars);
    // With animate the page changes at once and only the slide is recorded; the owner then drives
    // setSlideProgress from 0 to 1.
    void setFirstBar (int bar, bool animate);
    void setSlideProgress (float progress);
    void setViewSpan (float first, float steps);
    // A negative step stands for no play-head, and no column is repainted for it.
    void setPlayStep (int step);
    // The part of the grid a panel over it hides: the play-head's moves leave it unrepainted.
    void setHiddenArea (const juce::RectangleList<int>& area) { hidden = area; }
    void setPlaying (bool on);
    void setMarkedStep (int step);
    int getMarkedStep() const noexcept { return markedStep; }
    void setSoloDimmed (bool on);
    void setRingOut (bool on);
    // The grid's size in steps, 0 for free placement.
    void setSnap (float steps);
    void setSlicing (bool on);
    // While the roll's glide runs its frame is drawn instead of the lane's hits.
    void setGlide (const RollGlide* glide);
    void setFeel (float swing, float humanize, std::uint64_t seed, const Feel& feel);
    void setReveal (float progress);
    void setSelection (const NoteRefs& notes);

    const Lane* getLane() const noexcept { return lane(); }
    int getLaneIndex() const noexcept { return laneIndex; }
    // The step at the left edge of the page, a multiple of 16.
    int getFirstStep() const noexcept { return firstStep; }
    int getShownSteps() const noexcept { return shownSteps; }
    bool isSliding() const noexcept { return slideFrom >= 0; }
    const NoteRefs& getSelection() const noexcept { return selection; }

    // Geometry and layout.
    float stepWidth() const noexcept;
    // Rounds down to the cell under x and stays within the page and the loop, so the result can be
    // used to find a step.
    float positionToStep (float x, bool alt) const noexcept;
    // Rounds to the nearest line with no limits; callers check the range themselves, as sliceAt
    // does.
    float snapValue (float v, bool alt) const noexcept;
    float effectiveSnap (bool alt) const noexcept;
    // In steps, to be added to the hit's written position; 0 without a lane.
    float feelOffsetOf (int step, int hit) const noexcept;
    float feelVelocityScale (int group, int step, bool followsFeel) const noexcept;
    std::vector<HitBlock> layoutBlocks (float pageStart) const;
    juce::Rectangle<float> barOf (const HitBlock& block) const noexcept;
    HitSpot hitTest (juce::Point<int> point) const;
    NoteRefs hitsInRange (float x1, float x2) const;
    std::optional<SlicePlace> sliceAt (juce::Point<float> p, bool alt) const;
    // Empty for a step that is not on the page.
    juce::Rectangle<int> columnBounds (int step) const;
    // A negative gate means the hit rings out.
    static juce::String gateCaption (float gate);

    // Callbacks, in the order the page wires them.
    std::function<void (int lane)> onLayAmbiance;
    std::function<void (int lane)> onRemoveAmbiance;
    std::function<void (int lane, float level)> onAmbianceLevel;
    std::function<void (int lane, int step, float velocity, float offset, bool followsFeel)> onAddHit;
    // Returns a location, unlike the other callbacks. Calling an empty std::function throws, so it
    // has to be set, or tested, before use.
    std::function<HitLocation (int lane, int step, int hit, HitEdit kind, float value)> onEditHit;
    std::function<void (int lane, int step, float velocity)> onStepVelocity;
    std::function<void (int lane, int step)> onOpenStep;
    std::function<void (int lane, int step)> onEraseStep;
    std::function<void (int lane, int step, float length)> onStepLength;
    std::function<void (int lane, int step, int count)> onRollCount;
    std::function<void (int lane, int step, float offset)> onStepOffset;
    std::function<void (const juce::String&)> onCaption;
    std::function<void (bool down)> onPointer;
    std::function<void (juce::Point<int> position, int phase, bool shift)> onMarquee;
    std::function<void (int step, int hit)> onToggleHit;
    std::function<void()> onClearSelection;
    std::function<void (GroupKind kind, int step, int hit)> onGroupBegin;
    std::function<void (float deltaSteps, bool free, float snap)> onGroupMove;
    std::function<void (float ratio)> onGroupVelocity;
    std::function<void (bool moved)> onGroupEnd;
    std::function<void (int step, int hit, float ratio)> onSelectionVelocity;
    std::function<void()> onWheelEdit;

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

private:
    const Lane* lane() const noexcept;
    // While true, layoutBlocks reads the glide's frame instead of the lane, and hitsInRange
    // returns nothing.
    bool gliding() const noexcept { return glide != nullptr && glide->isRunning(); }
    bool isAmbiance() const noexcept;
    bool isDim() const noexcept;
    bool hasBed() const;
    float viewSteps() const noexcept;
    void caption (const juce::String& text);
    void layoutColumns();
    bool isSelected (int step, int hit) const;

    void repaintPlayColumn (int step);
    void paintPage (juce::Graphics& g, float pageStart);
    void paintBackground (juce::Graphics& g, float pageStart);
    void paintHit (juce::Graphics& g, const HitBlock& block, float pageStart);
    void paintHitBlock (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour colour, float chance, bool dim);

    void beginVelocityDrag (float v);
    float loudestVelocity (int step) const;
    void beginGroupDrag (int step, int hit, bool copy);
    void dragMove (const juce::MouseEvent& e);
    void dragGroup (const juce::MouseEvent& e, int dx, int dy);
    void eraseAt (juce::Point<int> p);
    void ambianceMouseDown (const juce::MouseEvent& e);
    void wheelRoll (const juce::MouseEvent& e, float delta);
    void wheelVelocity (const juce::MouseEvent& e, float delta);

    // Neither pattern nor glide is owned: each must outlive the grid or be replaced through its
    // setter before it is destroyed.
    const PatternModel* pattern = nullptr;
    const RollGlide* glide = nullptr;
    int laneIndex = 0;
    int stepCount = 16;
    float snap = 1.0f;
    bool ringOut = false, soloDimmed = false, slicing = false;
    float swing = 0.0f, humanize = 0.0f;
    std::uint64_t feelSeed = 0;
    Feel feel;

    // slideFrom is the step the sliding page left, and -1 means no slide. slideDirection is 1
    // towards later bars and -1 towards earlier ones.
    int shownSteps = 16, firstStep = 0, slideFrom = -1, slideDirection = 1;
    // spanSteps above zero switches viewSteps, and with it stepWidth, from the page to the free
    // span.
    float slideProgress = 0.0f, spanFirst = 0.0f, spanSteps = 0.0f;
    // Room for the two bars a page can show at most; entries past shownSteps are empty rectangles.
    std::array<juce::Rectangle<int>, 32> columns;

    int playStep = -1;
    bool playing = false;
    // In the grid's own coordinates, subtracted from the repaints of the play-head and of a page
    // change.
    juce::RectangleList<int> hidden;
    int markedStep = -1;
    float reveal = -1.0f;
    NoteRefs selection;

    int hoverStep = -1, hoverHit = -1;
    float hoverPos = 0.0f;
    bool hoverSnapped = true;
    HitPart hoverPart = HitPart::none;
    juce::Point<float> slicePointer { -1.0f, -1.0f };
    bool sliceAlt = false;
    float wheelAccumulator = 0.0f;

    DragMode mode = DragMode::idle;
    juce::Point<int> pressPosition;
    bool dragStarted = false;
    int dragStep = -1, dragHit = -1, pressedHit = -1;
    HitSpot pressSpot;
    int originStep = -1;
    float originOffset = 0.0f, currentOffset = 0.0f;
    float blockPosPressed = 0.0f, blockPosAligned = 0.0f;
    float visualShift = 0.0f;
    bool followsFeelDrag = true, crossGrid = false, dragPinned = false;
    bool addedOnPress = false, shiftPending = false, eraseDrag = false;
    float startLevel = 1.0f, feelScale = 1.0f;
    bool groupCopy = false, groupStarted = false;
    GroupKind groupKind = GroupKind::move;
    int anchorStep = -1, anchorHit = -1;
    float anchorPos = 0.0f, anchorLevel = 1.0f;
    bool anchorSnaps = false;
    float ambianceStartLevel = 0.8f;
};
} // namespace dusker
