#pragma once
// The scrolling content of the sequencer panel: the lane rows, the marquee over them, and the
// gestures of the lane area as a whole: reordering lanes by dragging their cards, sounds, chops
// and files dropped on the lanes, and the add-lane bar under the last row with its kind picker.
// It keeps no model of its own: it reads the panel's pattern and reports through the panel's
// callbacks.
#include "core/Role.h"
#include <juce_gui_basics/juce_gui_basics.h>

namespace dusker
{
class PadCard;
class SequencerPanel;

class LaneDeck : public juce::Component,
                 public juce::DragAndDropTarget,
                 public juce::FileDragAndDropTarget,
                 private juce::Timer
{
public:
    static constexpr int margin = 24;   // the rows start here
    static constexpr int pitch = 37;    // a row's height
    static constexpr int moveMs = 220;  // rows making room or springing back

    explicit LaneDeck (SequencerPanel& panel);
    ~LaneDeck() override;

    // The row under a y of the deck, -1 when none.
    int rowAt (int y) const;
    // A row's drawn top: its place, the reorder drag and the rows making room.
    int rowTop (int lane) const;

    // A card reports its reorder drag here.
    void takeReorder (PadCard& card);
    // Reordering by a card: press and drag positions are y within that lane's row.
    void beginReorder (int lane, int y);
    void moveReorder (int lane, int y);
    void endReorder (int lane);
    int draggedLane() const noexcept { return dragLane; }
    int reorderSlot() const noexcept { return dragSlot; }
    bool rowsMoving() const noexcept { return moveProgress < 1.0f; }
    // The panel's own slide takes over from the rows making room.
    void stopRowMove() noexcept { moveProgress = 1.0f; }

    // The add-lane bar and its picker.
    juce::Rectangle<int> addBar() const;
    bool addBarTakes() const noexcept { return addBarActive > 0.9f; }
    float addBarLevel() const noexcept { return addBarActive; }
    void openLanePicker();
    void closeLanePicker();
    void hoverKind (int item);
    bool pickerIsOpen() const noexcept { return pickerOpen; }
    int hoverLaneKind() const noexcept { return pickerHover; }
    std::vector<std::pair<Role, juce::Rectangle<int>>> lanePickerItems() const;
    int lanePickerItemAt (juce::Point<int> p) const;

    // Lane selection by dragging in the left margin.
    bool isGutterSelecting() const noexcept { return gutterSelecting; }
    int hoveredGutterRow() const noexcept { return hoverGutterRow; }

    // Drop highlights: a lane's card (-1 none) and the add-lane bar.
    void setDropLane (int lane);
    int dropLane() const noexcept { return dropHighlight; }
    void setAddBarDropHover (bool on);
    bool addBarDropHovered() const noexcept { return addBarDropHover; }

    // After the panel took a pattern: the bar follows the lane count.
    void rowsChanged();
    // One step of the deck's animations (its 60 Hz timer runs it).
    void advance();

    juce::Rectangle<int> marquee;

    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;

    bool isInterestedInDragSource (const SourceDetails&) override;
    void itemDragEnter (const SourceDetails&) override;
    void itemDragMove (const SourceDetails&) override;
    void itemDragExit (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override;

    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void fileDragEnter (const juce::StringArray& files, int x, int y) override;
    void fileDragMove (const juce::StringArray& files, int x, int y) override;
    void fileDragExit (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;

private:
    void timerCallback() override { advance(); }
    void startRowMove();
    int restingTop (int lane) const;
    int rowCount() const;
    bool rackFull() const;
    juce::Point<int> inPanel (juce::Point<int> p) const;
    void selectGutterRange (int row);

    SequencerPanel& panel;
    int dragLane = -1, dragSlot = -1, dragGrabY = 0, dragY = 0;
    std::vector<int> moveFrom;          // row tops when the rows began to move
    float moveProgress = 1.0f;
    float addBarActive = 1.0f, pickerFade = 0.0f;
    bool pickerOpen = false, addBarDropHover = false;
    int pickerHover = -1, dropHighlight = -1;
    bool gutterSelecting = false;
    int gutterAnchor = -1, hoverGutterRow = -1;
    unsigned gutterBase = 0;
};
} // namespace dusker
