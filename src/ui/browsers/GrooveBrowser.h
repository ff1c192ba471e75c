#pragma once
// The groove browser: the panel that slides down over the pattern page with the built-in
// grooves by family and the saved takes by crate, searched and filtered, beside a head with a
// large disc of the groove on the lanes and the session's take slots. It owns no model: the
// editor pushes in what it shows and hears back every decision through the callbacks.
#include "core/PatternModel.h"
#include "ui/browsers/GrooveDiscImages.h"
#include "ui/toolkit/CachedLayer.h"
#include "ui/toolkit/Motion.h"
#include "ui/toolkit/Overlays.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

namespace dusker
{
class GrooveBrowser : public juce::Component, public juce::DragAndDropTarget
{
public:
    struct Section
    {
        juce::String id;   // "tolva:" + family id, "user:" + crate name
        juce::String name; // shown as given
        std::uint32_t colour = 0xff77705b;
        std::vector<int> grooves; // into the groove list; indices past it are skipped
        bool yours = false;
        juce::String genre;
        int inLibrary = 0;
    };
    struct Groove
    {
        juce::String id; // a built-in preset id or "take:" + a saved take's path
        juce::String name, sectionName, sectionId;
        double bpm = 90.0;
        PatternModel pattern;
        bool yours = false, liked = false;
    };
    struct TakeSlot
    {
        juce::String label;
        int number = 0;
        PatternModel pattern;
    };
    struct Row
    {
        juce::String title, subtitle, id;
        PatternModel pattern;
        float position = 0.0f;
        bool playing = false;
    };
    struct Cell
    {
        int index = -1;
        juce::Rectangle<int> bounds;
    };
    enum Region
    {
        none = 0, sidebarItem, clearSearch, genreChip, backToCrates, closeButton, expandToggle, newTakeSlot, takeSlot,
        packCard, grooveCard, groupHeader, packChip, discCentre, scrollBar
    };
    // Where a take slot's disc is drawn: its centre, its radius and how visible it is. With the
    // saved takes shown a slot flies in from the band's disc it stands for.
    struct SlotPlace
    {
        juce::Point<float> centre;
        float radius = 14.0f, alpha = 1.0f;
    };
    struct Hit
    {
        int region = none, index = -1;
        bool operator== (const Hit& o) const noexcept { return region == o.region && index == o.index; }
        bool operator!= (const Hit& o) const noexcept { return ! operator== (o); }
    };

    GrooveBrowser();
    ~GrooveBrowser() override;

    // Callbacks; an empty one is not called. Rectangles are in the browser's coordinates.
    std::function<void (float)> onOpenProgress;
    std::function<juce::Image()> captureBand;
    std::function<void (juce::Graphics&, juce::Rectangle<float>)> paintPlayingDisc;
    std::function<void (const juce::String&)> onAudition;
    std::function<void()> onPlayPause, onClose, onKeepAsTake;
    std::function<void (int)> onLoadTake;
    std::function<void (const juce::String&, int, int)> onTakePackDrop;
    std::function<void (int, juce::Rectangle<int>)> onTakeMenu;
    std::function<void (const juce::String&, juce::Rectangle<int>)> onGrooveMenu;
    std::function<void (const juce::String&, const juce::Image&)> onDragGroove;
    std::function<void (juce::String)> onHint;

    // What the editor supplies.
    void setSections (std::vector<Section>&&, std::vector<Groove>&&);
    void setRecentGrooves (const juce::StringArray&);
    void setNowPlaying (const Row&);
    void setTakeSlots (std::vector<TakeSlot>&&, int currentTake, bool canKeep);
    void setPlayhead (float position, bool playing);
    void setOverlay (juce::Component*);
    void setView (int view);
    void openSection (const Section&, bool byUser);
    void revealGroove (const juce::String& grooveId);
    void setOpen (bool);
    void setExpanded (bool);
    void anchorDisc (bool);
    void finishAnimations();
    bool escapePressed();
    void setTakeSlotOrigins (std::vector<juce::Rectangle<float>>&&);
    void setDiscHome (float x, float y);
    juce::Rectangle<int> discRepaintBounds() const;
    // The head's turning record alone: what a play step changes.
    juce::Rectangle<int> recordRepaintBounds() const;
    juce::Rectangle<int> newTakeSlotBounds() const;

    // Reading back; the layout results are rebuilt by refilter.
    bool isOpen() const noexcept { return open; }
    bool isExpanded() const noexcept { return expanded; }
    bool isStill() const noexcept;
    int currentView() const noexcept { return view; }
    const juce::String& openSectionName() const noexcept { return openSectionId; }
    const juce::String& genreFilterNow() const noexcept { return genreFilter; }
    const std::vector<Section>& shownSections() const noexcept { return sections; }
    const std::vector<Groove>& shownGrooves() const noexcept { return grooves; }
    const std::vector<Cell>& packCardCells() const noexcept { return packCards; }
    const std::vector<Cell>& grooveCardCells() const noexcept { return grooveCards; }
    const std::vector<Cell>& groupHeaderCells() const noexcept { return groupHeaders; }
    const std::vector<Cell>& packChipCells() const noexcept { return packChips; }
    const juce::StringArray& genreChipLabels() const noexcept { return genreChips; }
    const std::vector<juce::Rectangle<int>>& genreChipRects() const noexcept { return genreChipBounds; }
    const juce::String& titleText() const noexcept { return title; }
    const juce::String& resultCountText() const noexcept { return resultCounts; }
    const juce::String& sectionInfoText() const noexcept { return sectionInfo; }
    const juce::String& headGrooveId() const noexcept { return headId; }
    int listTopNow() const noexcept { return listTop; }
    int contentHeightNow() const noexcept { return contentHeight; }
    int scrollNow() const noexcept { return scroll; }
    bool canKeepNow() const noexcept { return canKeep; }
    int visibleHeight() const;
    // Where the band's picture shows below the panel's edge, inside the panel (empty without
    // one, or once the panel is open), and how far down a frame is drawn.
    juce::Rectangle<int> bandPictureArea() const;
    int drawnHeight() const;
    // What the panel hides completely while it shows: its paper above the rounded foot and the
    // band's picture under it, both opaque; empty while it is hidden.
    juce::Rectangle<int> hiddenArea() const;
    float openAmount() const noexcept { return openMotion.value; }
    juce::TextEditor& searchField() noexcept { return search; }
    juce::Component& dragSource() noexcept { return dragSourceChild; }
    // Stands over the open, still panel's paper as the browser's next sibling: opaque, so a
    // repaint there (the head's record every frame) paints nothing of what the paper hides, and
    // draws the browser there as the browser draws itself. Its parent places it.
    juce::Component& paperCover() noexcept { return cover; }
    // Where a content cell lies in the panel, for the card under the pointer.
    juce::Rectangle<int> panelBoundsOf (const Cell&) const;
    juce::Rectangle<int> takeSlotBounds (int slot) const;
    SlotPlace takeSlotPlace (int slot) const;
    const CachedLayer& bodyLayer() const noexcept { return body; }
    int recordGroundDraws = 0; // how often the panel's picture under the head's record was drawn
    int recordGroundLays = 0;  // and how many frames laid it instead of drawing the panel
    juce::Rectangle<int> sidebarRowBounds (int row) const;
    juce::Rectangle<int> closeButtonBounds() const;
    juce::Rectangle<int> expandToggleBounds() const;
    juce::Point<float> discPlacement() const;
    Hit hitAt (juce::Point<int>) const;
    static juce::String hintFor (const GrooveBrowser&, const Hit&);

    // Matching the search: every word of the query is in the candidate, ignoring case.
    static bool searchMatches (const juce::String& candidate, const juce::String& query);
    static juce::String grooveGenreLabel (const juce::String& genre);
    static std::uint64_t patternHash (const PatternModel&);

    // juce::Component
    bool hitTest (int x, int y) override;
    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    bool keyPressed (const juce::KeyPress&) override;
    // juce::DragAndDropTarget
    bool isInterestedInDragSource (const SourceDetails&) override;
    void itemDragEnter (const SourceDetails&) override;
    void itemDragMove (const SourceDetails&) override;
    void itemDragExit (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override;

    // The clock's step, public so tests can step the panel by hand.
    bool stepAnimation (float dtMs);

private:
    void refilter (bool resetScroll);
    void placeGrooveCards (const std::vector<int>& list, int& y, int showSectionValue);
    void layoutGenreChips();
    void clampScroll();
    void invalidate();
    void updateLayout();
    void placePaperCover();
    void setHover (Hit);
    void clearHover();
    void auditionGroove (const juce::String& id);
    void act (const Hit&);
    int dropSlotAt (juce::Point<int>) const;
    int listBottom() const noexcept { return expanded ? 530 : 244; }
    float panelHeight() const noexcept { return 278.0f + 286.0f * expandMotion.value; }
    float shownHeight() const noexcept { return panelHeight() * openMotion.value; }
    float slideOffset() const noexcept { return -panelHeight() * (1.0f - openMotion.value); }
    float discScale() const;
    juce::String queryText() const { return search.getText().trim(); }
    std::vector<int> viewSections (int forView) const;
    std::vector<int> viewGrooves (int forView) const;
    int firstGrooveWithId (const juce::String& id) const;
    bool sectionHoldsHead (const Section&) const;

    // Drawing (GrooveBrowserPaint.cpp).
    void paintBody (juce::Graphics&);
    void paintSidebar (juce::Graphics&);
    void paintHead (juce::Graphics&);
    void paintList (juce::Graphics&);
    void paintGrooveCard (juce::Graphics&, const Cell&, bool hovered, int showSectionValue);
    void paintSectionCover (juce::Graphics&, const Section&, juce::Rectangle<float>, float corner);
    // The panel under its children, what is drawn over them below the disc, the disc's face, and
    // what lies over that: the record, its hover ring and marker.
    void paintPanel (juce::Graphics&);
    void paintPanelTop (juce::Graphics&);
    void paintDiscFace (juce::Graphics&);
    void paintDiscTop (juce::Graphics&);
    juce::AffineTransform discTransform() const;
    // A frame that repaints the head's turning record alone lays the panel's pixels under it
    // from a picture kept at the device's pixels instead of drawing the panel again; false
    // when this frame must draw the panel (GrooveRecordGround.cpp).
    bool layRecordGround (juce::Graphics&);
    void paintTakeSlots (juce::Graphics&);
    void paintExpandToggle (juce::Graphics&);
    // The ring picture of a pattern as a disc of radius r at centre, turned by angle, with its label.
    void paintPatternRings (juce::Graphics&, const PatternModel&, juce::Point<float> centre, float r, float angle, bool glyph,
                            bool playing);
    juce::Image thumbnail (int groove, int pixels);

    std::vector<Section> sections;
    std::vector<Groove> grooves;
    juce::StringArray recentIds;
    Row nowPlaying;
    std::vector<TakeSlot> takeSlots;
    int currentTake = -1;
    bool canKeep = false;
    PatternModel headPattern;
    juce::String headId;

    int view = 1;
    juce::String openSectionId, genreFilter;

    std::vector<Cell> packCards, grooveCards, groupHeaders, packChips;
    std::vector<int> groupCounts, showSection;
    juce::StringArray genreChips;
    std::vector<juce::Rectangle<int>> genreChipBounds;
    juce::Rectangle<int> backButtonBounds;
    juce::String title, resultCounts, sectionInfo;
    int listTop = 48, contentHeight = 0, scroll = 0;

    bool open = false, expanded = false;
    libmotion::Toggle openMotion, expandMotion;
    Hit hover, pressed;
    juce::Point<int> mouseDownPos;
    bool draggingOut = false, scrollDragging = false;
    int scrollAtPress = 0, mouseYAtPress = 0;
    int dropSlot = -2;
    bool discDropHover = false;
    int lastRepaintHeight = 0;
    struct Anchor
    {
        bool on = false;
        float x = 0, y = 0, scale = 1, openAt = 0, travel = 0;
    } anchor;
    juce::Point<float> discHome { 1008.0f, 70.0f };
    std::vector<juce::Rectangle<float>> takeSlotOrigins;
    juce::Component::SafePointer<juce::Component> overlay;
    juce::Component dragSourceChild;
    juce::Image bandPicture;
    CachedLayer body;
    // The panel's pixels under the head's record: its device rectangle less the panel's device
    // origin, at that scale; drawn again once a paint over it has gone by.
    struct RecordGround
    {
        juce::Image image;
        juce::Rectangle<int> area;
        juce::Point<float> origin;
        float scale = 0.0f;
        bool stale = true, opaque = false;
    } recordGround;
    bool recordFrame = false;
    GrooveDiscImages discImages;
    float displayScale = 1.0f;
    libmotion::SearchField search;
    libmotion::Clock clock;
    struct PaperCover : juce::Component
    {
        explicit PaperCover (GrooveBrowser&);
        void paint (juce::Graphics&) override;
        GrooveBrowser& browser;
    } cover { *this };
};
} // namespace dusker
