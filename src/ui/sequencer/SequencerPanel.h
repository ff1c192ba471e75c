#pragma once
// The sequencer page's body: one row per lane of the live loop (a pad card and a step grid)
// under a header with the bar ruler and the play-head. It never edits the model: the rows'
// gestures leave through its callbacks, which the editor fills with its handlers, and the
// editor hands the edited lanes back. Rows hold lane indices; a new pattern rebinds them.
#include "ui/sequencer/PadCard.h"
#include "ui/sequencer/StepGrid.h"
#include "ui/sequencer/LaneDeck.h"
#include "ui/sequencer/LaneIdentity.h"
#include <juce_gui_basics/juce_gui_basics.h>

namespace dusker
{
class SequencerPanel : public juce::Component, private juce::Timer
{
public:
    static constexpr int headerHeight = 28;
    static constexpr int rowHeight = 37;
    static constexpr int cardWidth = 206;
    static constexpr int gridGap = 8;
    static constexpr int inset = 24;

    SequencerPanel();
    ~SequencerPanel() override;

    void setPattern (const PatternModel* pattern);
    void refreshLane (int lane);
    void refreshPads();
    void setFeel (float swing, float humanize, std::uint64_t seed, const Feel& feel);
    void setGrid (float steps);
    float getGrid() const noexcept { return grid; }
    // Shows one or two bars; animate morphs the view from the window it shows now.
    void setVisibleBars (int bars, bool animate = false);
    int getVisibleBars() const noexcept { return visibleBars; }
    // The shown window in loop steps: while the view morphs, its eased position, else the page.
    float animatedFirstStep() const noexcept;
    float animatedStepCount() const noexcept;
    bool isMorphing() const noexcept { return morphProgress >= 0.0f; }
    static constexpr float growSeconds = 0.34f, shrinkSeconds = 0.3f;
    // Pages to the bar page holding the bar; animate marks a page the user asked for, which
    // holds the view there for a while.
    void showBar (int bar, bool animate);
    int getFirstBar() const noexcept { return firstBar; }
    // The editor's tick gives the playing step; the view pages after it unless the user works
    // in the panel or did so in the last 1500 ms.
    void setPlayStep (int step, bool playing);
    // What lies over the page and hides it (a panel, the opaque band below pushed-down lanes), in
    // the panel's coordinates: the play-head's moves repaint none of it.
    void setHiddenArea (const juce::RectangleList<int>& area) { hidden = area; }
    // The transport stopped and rewound: the view goes back to bar 1 when step 0 comes.
    void rewindView() noexcept { rewindPending = true; }
    // Times the play-head's follow read the clock to see whether the view pages.
    std::uint64_t playheadClockReads() const noexcept { return clockReads; }
    bool isUserEngaged() const;
    bool isViewHeld() const;
    static constexpr double viewHoldMs = 1500.0;
    // The panel's clock; the editor hands it its own, which tests step by hand.
    std::function<double()> clockMs = [] { return juce::Time::getMillisecondCounterHiRes(); };
    void markStep (int lane, int step);
    void flashLanes (const std::vector<int>& lanes);
    void updateSoloDim();
    void setSlicing (bool on);
    bool isSlicing() const noexcept { return slicing; }
    void setGlide (const RollGlide* glide);
    void repaintGrids();

    // Selection of lanes and hits.
    void setSelectedLane (int lane);
    int getCurrentLane() const noexcept { return currentLane; }
    unsigned selectedLaneMask() const noexcept;
    LaneSelection laneSelection() const noexcept;
    void setSelectedNotes (const NoteRefs& notes);
    const NoteRefs& getNoteSelection() const noexcept { return notes; }
    void clearSelection();
    // Back to no chosen lane: the feel dials and lane edits act on the whole loop again.
    void clearLaneSelection();

    juce::Rectangle<int> hitBounds (int lane, int step) const;
    juce::Rectangle<int> padCardBounds (int lane) const;
    // The bar overview strip under the ruler (loops of two or more bars) and its cells.
    juce::Rectangle<int> overviewStripBounds() const;
    juce::Rectangle<int> barCellBounds (int bar) const;
    // The bar of the overview strip under a point; -1 off it.
    int barAt (juce::Point<int> p) const;
    int getHoverBar() const noexcept { return hoverBar; }
    // The add-lane bar, in the panel's coordinates.
    juce::Rectangle<int> addLaneBounds() const;
    // A lane click: Ctrl toggles it in the selection, Shift selects the range to it.
    void clickLane (int lane, juce::ModifierKeys mods);
    // The note grid's label at the header's right end; a click asks for the snap menu.
    juce::Rectangle<int> gridLabelBounds() const;
    int rowCount() const noexcept { return (int) rows.size(); }

    // The header's controls right of the ruler and left of it (SequencerHeader.cpp): the one-
    // and two-bar view keys, the loop length with its halve and double keys, the note-slicing
    // toggle, and the step ruler a click seeks on, with the hover marker.
    int visibleBarCount() const noexcept;
    juce::Rectangle<int> viewButtonBounds (int bars) const;
    juce::Rectangle<int> loopButtonBounds (bool grow) const;
    juce::Rectangle<int> loopLengthBounds() const;
    juce::Rectangle<int> slicingToggleBounds() const;
    juce::Rectangle<int> rulerBounds() const;
    // The loop step under a point of the ruler; -1 off the ruler.
    int stepAt (juce::Point<int> p) const;
    int getHoverStep() const noexcept { return hoverStep; }
    bool isScrubbing() const noexcept { return scrubbing; }
    std::function<void (int delta)> onLoopLength; // -1 halve, +1 double
    std::function<void (int bars)> onShowBars;    // the one- or two-bar key was clicked
    StepGrid* gridOf (int lane) const;
    PadCard* cardOf (int lane) const;

    // Hit callbacks (the editor's handlers fill them).
    std::function<void (int lane, int step, float velocity, float offset, bool followsFeel)> onAddHit;
    std::function<HitLocation (int lane, int step, int hit, HitEdit kind, float value)> onEditHit;
    std::function<void (int lane, int step, float velocity)> onStepVelocity;
    std::function<void (int lane, int step, float length)> onNoteLength;
    std::function<void (int lane, int step, float start)> onTrimStep;
    std::function<void (int lane, int step, int count)> onSetRoll;
    std::function<void (int lane, int step)> onClearStep;
    std::function<void (int lane, int step)> onOpenNoteEditor;
    std::function<void (GroupKind kind, const NoteRefs& notes)> onGroupEdit;
    std::function<void (float offset, bool feelTrue, float grid)> onMoveNotes;
    std::function<void (float factor)> onScaleVelocity;
    std::function<void (bool commit)> onNoteGestureEnd;
    std::function<void (const NoteRefs& notes, float ratio)> onNotesVelocity;
    std::function<void()> onEditGesture;
    std::function<void (int lane)> onLayAmbiance;
    std::function<void (int lane)> onClearAmbiance;
    std::function<void (int lane, float level)> onAmbianceLevel;
    // Lane callbacks.
    std::function<void (int lane)> onToggleLock;
    std::function<void (int lane)> onToggleMute;
    std::function<void (int lane, bool exclusive)> onToggleSolo;
    std::function<void (int lane, juce::Rectangle<int> area)> onLaneMenu;
    std::function<void (int lane, juce::Rectangle<int> area)> onLockMenu;
    std::function<void (int bar, juce::Rectangle<int> area)> onBarMenu;
    std::function<void (int lane)> onLaneClicked;
    // The add-lane bar under the rows asks for a lane of its kind.
    std::function<void (Role role)> onAddLane;
    std::function<void (unsigned mask)> onLaneSelectionChanged;
    std::function<void (int step)> onSeek;
    std::function<void (juce::Rectangle<int> area)> onSnapMenu;
    std::function<void (const juce::String&)> onHoverHelp;
    std::function<void (bool down)> onPointer;

    // The lane deck: reordering lanes, drops on the lanes and the add-lane picker (the drop
    // callbacks are the cards' below).
    friend class LaneDeck;
    LaneDeck& laneDeck() noexcept { return *deck; }
    // A lane's row, its step grid and the scrolling lane list, in the panel's coordinates.
    juce::Rectangle<int> laneRowBounds (int lane) const;
    juce::Rectangle<int> laneStepsBounds (int lane) const;
    juce::Rectangle<int> laneListBounds() const { return viewport.getBounds(); }
    // Fires onPlaceSound with the lane, or -1 (a new lane) past the last row.
    void placeSoundOnLane (int sound, int lane);
    std::function<void (int from, int to)> onMoveLane;
    // Pad cards: their faces, flashes, roll die and scrolling, and the callbacks of what a card
    // asks beyond the lane keys (PadCardWiring.cpp).
    void setPadsFace (bool on);
    bool isPadsFace() const noexcept { return padsFace; }
    void flashPad (int lane, float velocity);
    void spinRollDie (int lane);
    bool isRollDieSpinning (int lane) const;
    void scrollToLane (int lane);
    void toggleLayers (int lane);
    void ensureTimer();
    // The drags of this editor the cards take: its instance and the sizes of the two lists.
    void setCardDrops (const juce::String& instance, int sounds, int chops);
    std::function<void (int lane)> onRollLane;
    // A card's previous (-1) or next (+1) sound arrow; the flag steps through all of the role.
    std::function<void (int lane, int direction, bool allOfRole)> onStepSound;
    std::function<void (int lane, float db)> onLaneGain;
    std::function<void (int lane)> onLaneCardClicked;
    std::function<void (int lane)> onLaneFeel;
    std::function<void (int sound, int lane)> onPlaceSound;
    std::function<void (int lane, int chop)> onDropKitChop;
    // A groove dragged from the groove browser onto the lanes becomes the loop.
    std::function<void (const juce::String& grooveId)> onDropGroove;
    // A take of a kept take pack dragged onto the lanes is kept as a take and plays.
    std::function<void (const juce::String& packId, int take)> onDropTakePack;
    std::function<void (int lane, const juce::String& path)> onFileDroppedOnLane;
    std::function<bool (const juce::String& path)> canDropFile;
    std::function<void (const juce::StringArray& files, bool entering)> onFileDragHover;
    std::function<void (const juce::StringArray& files, juce::Point<int> position)> onFileDragMove;
    std::function<bool (const juce::StringArray& files, juce::Point<int> position)> onFilesDropped;
    std::function<bool (int lane)> isLaneSoundMissing;
    std::function<juce::File (int lane)> onLaneAudioFile;
    std::function<juce::File (int lane)> onLaneMidiFile;

    // Row motion: rows slide to their new places after a pattern change and a removed lane's
    // row collapses before the lane goes (SequencerPanelMotion.cpp).
    static constexpr int relayoutDuration = 220;
    void beginLaneRemoval (int lane);
    int removingLane() const noexcept { return removalLane; }
    bool rowsRelayouting() const noexcept { return relayoutActive; }
    // The row's height: 37, or 52 / 64 while it shows two or three sound layers.
    int rowHeightOf (int lane) const;
    // How many of the lane's layers hold a sound and are on (1 for an unknown lane).
    int layerCount (int lane) const;
    // One 60 Hz step of every animation; false when nothing moves any more.
    bool advanceAnimations();
    std::function<void (int lane)> onRemoveLane;

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;

private:
    bool headerMouseDown (const juce::MouseEvent&);
    juce::Rectangle<int> rulerGrid() const;
    void paintHeaderControls (juce::Graphics&) const;
    void setHoverStep (int step);
    void hoverHelp (const juce::String& text);
    int hoverStep = -1, hoverBar = -1;
    int hoverView = 0, hoverLoop = -1;
    bool scrubbing = false, barDragging = false;
    void setHoverBar (int bar);
    void paintOverview (juce::Graphics&) const;
    void paintRuler (juce::Graphics&) const;
    float stepX (int step) const;
    // The view morph, timed by clockMs so the editor's tick can step it.
    struct ViewWindow
    {
        float first = 0.0f, count = 16.0f;
    };
    ViewWindow morphFrom, morphTo;
    float morphProgress = -1.0f, morphSeconds = growSeconds;
    double morphStartMs = 0.0;
    bool stepViewMorph();
    double touchTime = -viewHoldMs;
    bool rewindPending = false;
    std::uint64_t clockReads = 0;
    void followPlayhead (int step, bool isPlaying);
    struct Row
    {
        std::unique_ptr<juce::Component> holder;
        std::unique_ptr<PadCard> card;
        std::unique_ptr<StepGrid> grid;
        LaneIdentity identity;
        float fromY = 0.0f, fromHeight = 0.0f;
    };
    void startRelayout (const std::vector<juce::Rectangle<int>>& before, const std::vector<int>& match, int oldRows);
    void followRemoval (const std::vector<int>& match);
    bool stepMotion();
    void paintRow (juce::Graphics& g, int lane, juce::Rectangle<int> bounds) const;
    std::vector<int> rowTops;
    int relayoutElapsed = relayoutDuration;
    bool relayoutActive = false;
    float fromContentHeight = 0.0f;
    int removalLane = -1;
    float removalProgress = 0.0f;
    LaneIdentity removalIdentity;
    int contentHeight = 0;
    void timerCallback() override;
    void wireLane (Row& row, int lane);
    void wireCard (Row& row, int lane);
    bool stepCards();
    void layoutRows();
    void marqueeSelect (int lane, juce::Point<int> position, int phase, bool shift);
    int stepCount() const noexcept;
    juce::Rectangle<int> gridsArea() const;
    juce::Rectangle<float> playMarkerArea (int step) const;

    const PatternModel* pattern = nullptr;
    std::vector<std::unique_ptr<Row>> rows;
    std::unique_ptr<LaneDeck> deck;
    juce::Viewport viewport;
    float grid = 1.0f;
    int visibleBars = 1, firstBar = 0;
    float slide = -1.0f;
    int playStep = -1;
    bool playing = false, slicing = false;
    juce::RectangleList<int> hidden;
    int currentLane = 0;
    bool laneChosen = false;
    unsigned laneMask = 0;
    NoteRefs notes, marqueeBase;
    juce::Point<int> marqueeStart, marqueeEnd;
    int marqueeLane = -1;
    const RollGlide* glide = nullptr;
    std::vector<int> glowLanes;
    float glow = -1.0f;
    bool padsFace = false;
    juce::String cardDragInstance;
    int cardSounds = 0, cardChops = 0;
};
} // namespace dusker
