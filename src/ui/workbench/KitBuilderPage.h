/*
 * Turns mouse, drag and keyboard input on one open kit into callbacks that carry column ids, sound
 * ids and insertion indexes. The column list is a snapshot that borrows the project's sounds, so
 * paint calls refresh before it reads them. Point lookups such as columnAt and dropLocation turn a
 * position into a column and index, and both the drag feedback and the final drop use them. One
 * name field serves three kinds of edit: editMode and editTargetId say which, and commit or cancel
 * clears both before calling out.
 */
#pragma once
// The kit workbench page: the kit project the kit builder has open, as a fixed RECORDINGS
// column and a scrolling strip of category columns with their sound tiles. It keeps view state
// only (scrolls, hover, the name edit, drags, the armed removal) and reports every decision
// through its callbacks; the editor carries them out on the kit builder.
#include "kitbuilder/KitBuilderService.h"
#include "ui/toolkit/Motion.h"
#include "ui/workbench/WorkbenchGeometry.h"
#include "ui/workbench/WorkbenchPeaks.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <map>

namespace dusker
{
class KitBuilderPage : public juce::Component,
                       public juce::FileDragAndDropTarget,
                       public juce::DragAndDropTarget,
                       public juce::TextEditor::Listener
{
public:
    // One column as last read from the project. The sounds are borrowed pointers, so a copy of a
    // Column is good only while the project's own sound objects stay in place.
    struct Column
    {
        // The id is the key for list scrolling and for the callbacks; kind completes the slot
        // label, as in "NEW " + kind.
        juce::String id, name, kind;
        // Passed straight to juce::Colour, so it is read as ARGB and needs its alpha bits set to
        // be seen.
        std::uint32_t colour = 0;
        std::vector<const kit::BuiltSound*> sounds;
        int audibleCount = 0;
        // Set for the column that is painted apart from the strip, takes no chops and cannot be
        // renamed.
        bool isRecordings = false;
    };

    // A single instance is reused for sounds, columns and new sounds, so showField sets font,
    // colours and text afresh for every edit.
    class NameField : public juce::TextEditor
    {
    public:
        bool keyPressed (const juce::KeyPress&) override;
        void focusLost (FocusChangeType) override;
        std::function<bool()> tabHandler;
        std::function<void()> onFocusLost;
    };

    // Held in editMode as a plain int and compared for equality. editNone belongs with a hidden
    // field; commitEdit and cancelEdit set the two together.
    enum Edit { editNone = 0, editSound = 1, editColumn = 2, editNew = 4 };

    KitBuilderPage();
    ~KitBuilderPage() override;

    // Operations the editor calls.
    void refresh (bool force);
    void setSelectedSound (const juce::String& id);
    void setRecordingSound (const juce::String& id);
    void revealSound (const juce::String& id);
    void confirmRemoval (const juce::String& id, bool byClick);
    void clearHint();
    void tickRemoval();
    void startRenameColumn (const juce::String& columnId);
    void startRenameSound (const juce::String& soundId);
    void startNewSound (const juce::String& columnId);

    // Scrolling.
    void layoutColumns();
    void setScroll (float x);
    void scrollTo (float x);
    void revealColumn (int index);
    void setListScroll (int column, int offset);
    void scrollListBy (int column, float delta);
    bool tick (float elapsedMs);

    // Read by the editor and the tests.
    const std::vector<Column>& getColumns() const noexcept { return columns; }
    int categoryCount() const noexcept;
    int getExportableCount() const noexcept { return exportableCount; }
    const juce::String& getSelectedSound() const noexcept { return selectedSoundId; }
    int getHoverCode() const noexcept { return hoverCode; }
    int getEditMode() const noexcept { return editMode; }
    const juce::String& getSuggestedName() const noexcept { return suggestedName; }
    NameField& nameEditor() noexcept { return nameField; }
    float getScroll() const noexcept { return scrollPos; }
    int getScrollX() const noexcept { return scrollX; }
    float listScrollOf (const juce::String& columnId) const;
    juce::Rectangle<int> columnBounds (int index) const;
    // The callers take an empty rectangle to mean that there is no tile to place things on.
    juce::Rectangle<int> tileBounds (const juce::String& soundId) const;
    juce::Rectangle<int> exportButton() const;
    juce::Rectangle<int> newCategoryButton() const;
    workbench::Rail rail() const;
    libmotion::Clock& animationClock() noexcept { return clock; }
    // Negative when no column lies under the point, so test the result before using it as an
    // index.
    int columnAt (juce::Point<int> p) const;
    juce::String soundAt (juce::Point<int> p) const;
    std::pair<int, int> dropLocation (juce::Point<int> p) const;
    juce::String resolvedName() const;
    // Not const because a miss stores the new peaks in peakCache.
    workbench::Peaks wavePeaks (const kit::BuiltSound& sound, bool isTake);

    // May be null: the drag, naming and painting code tests it before use.
    kit::KitBuilderService* service = nullptr;
    // Where the browser's head names the kit, over the page: only the hint reads it.
    juce::Rectangle<int> kitNameBox;
    // The tile with this id shows the REMOVE pill instead of its dots and badges.
    juce::String armedRemovalId;
    // The sound that left the page as an outgoing drag. The drag's text carries just a marker
    // number, so a drop back on the page takes the id from here.
    juce::String outgoingDragId;
    // Index of the column framed during a file or tile drag, or -1. Chops have their own fields,
    // chopDropColumn and its neighbours.
    int dropColumn = -1;
    // Tests step the removal's clock by hand.
    std::function<juce::uint32()> nowMs = [] { return juce::Time::getMillisecondCounter(); };

    // Callbacks.
    std::function<void (const juce::String& columnId, const juce::String& name)> onCreateSound;
    std::function<void (const juce::String& soundId)> onSelectSound;
    std::function<void (const juce::String& soundId, juce::Rectangle<int> anchorInParent)> onSoundMenu;
    std::function<void (const juce::String& soundId)> onRemoveSound;
    std::function<void()> onNameEditEnded;
    std::function<void (const juce::String& columnId, juce::Rectangle<int> headInParent)> onColumnMenu;
    std::function<void()> onAddCategory;
    std::function<void (const juce::String& columnId, const juce::StringArray& paths)> onDropFiles;
    std::function<void (juce::Rectangle<int> buttonInParent)> onExportKit;
    // The name arrives trimmed and not empty, but not yet made unique.
    std::function<void (const juce::String& soundId, const juce::String& name)> onRenameSound;
    std::function<void (const juce::String& columnId, const juce::String& nameInUpperCase)> onRenameColumn;
    // The index is counted with the moved sound still in its list, which matters for a move within
    // one column.
    std::function<void (const juce::String& soundId, const juce::String& columnId, int index)> onMoveSound;
    std::function<void()> onRecordTake;
    // The image is drawn at twice the tile's size, while imageOffset (pointer to tile corner, so
    // negative) and tileRect are in page units.
    std::function<void (const juce::String& soundId, const juce::Image& dragImage, juce::Point<int> imageOffset,
                        juce::Rectangle<int> tileRect)> onDragSoundOut;
    // With blankSoundId set, the chop is meant for that tile and index is 0 without meaning a
    // position. With it empty, index is the place to insert.
    std::function<void (int chopIndex, const juce::String& columnId, int index, const juce::String& blankSoundId)> onDropChop;
    // An empty text clears the hint.
    std::function<void (const juce::String& text)> onHint;

    // Component.
    bool hitTest (int x, int y) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;

    // Drops.
    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void fileDragEnter (const juce::StringArray&, int x, int y) override;
    void fileDragMove (const juce::StringArray&, int x, int y) override;
    void fileDragExit (const juce::StringArray&) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;
    bool isInterestedInDragSource (const SourceDetails&) override;
    void itemDragMove (const SourceDetails&) override;
    void itemDragExit (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override;

    // "tolva-kitchop:<serial>:<index>".
    static bool parseKitChopDrag (const juce::var& description, int& serial, int& chopIndex);
    std::tuple<int, int, juce::String> chopDropTarget (juce::Point<int> p) const;
    juce::Image makeDragImage (const kit::BuiltSound& sound, juce::Rectangle<int> r);

    // Listener.
    void textEditorTextChanged (juce::TextEditor&) override;
    void textEditorReturnKeyPressed (juce::TextEditor&) override;
    void textEditorEscapeKeyPressed (juce::TextEditor&) override;

    // notifyEnd is false when one edit closes because another opens, so onNameEditEnded does not
    // run in between.
    void commitEdit (bool notifyEnd);
    void commitNewSound (bool notifyEnd, bool useSuggestion);
    void cancelEdit (bool notifyEnd);

private:
    void rebuild();
    // The result points into columns and is null for an unknown id; do not keep it across a
    // rebuild.
    const Column* columnOfSound (const juce::String& id, int* index = nullptr, int* position = nullptr) const;
    int categoryIndexOf (int column) const;
    juce::String hintAt (juce::Point<int> p);
    void setHover (int code, int column, const juce::String& soundId, const juce::String& hint);
    void say (const juce::String& text) { if (onHint) onHint (text); }
    juce::Rectangle<int> inParent (juce::Rectangle<int> r) const { return r + getPosition(); }
    void endOpenEdit();
    void placeNameField();
    void showField (int mode, const juce::String& target, const juce::String& text, bool boxed, juce::Font font);
    void updateNameHint();
    juce::Rectangle<int> slotBounds (int column) const;
    juce::Rectangle<int> makeItButton (int column) const;
    void stopAnimations();
    void repaintStrip();

    // Painting (KitBuilderPagePaint.cpp).
    void paintRecordings (juce::Graphics&, const Column&, int index);
    void paintCategory (juce::Graphics&, const Column&, int index);
    void paintSoundTile (juce::Graphics&, const Column&, const kit::BuiltSound&, juce::Rectangle<int> r);
    void paintPlaceholders (juce::Graphics&, const Column&, juce::Rectangle<int> c, bool dark);
    void paintOverflow (juce::Graphics&, const Column&, juce::Rectangle<int> c, juce::Colour colour, float x);

    std::vector<Column> columns;
    std::uint64_t seenRevision = 0;
    int exportableCount = 0;
    juce::String selectedSoundId, recordingSoundId;

    // Horizontal strip and lists.
    bool scrollable = false;
    // A glide runs from scrollPos towards scrollTarget. Code that places the strip directly must
    // set both, as the thumb drag does, or the old target remains.
    float scrollPos = 0.0f, scrollTarget = 0.0f;
    int scrollX = 0;
    bool wheelGliding = false;
    double lastWheelMs = 0.0;
    bool tweening = false;
    float tweenFrom = 0.0f, tweenTo = 0.0f, tweenProgress = 0.0f;
    bool thumbDragging = false;
    float grabScroll = 0.0f;
    int grabX = 0;
    // Keyed by column id rather than index, so an offset stays with its column when the order
    // changes.
    std::map<juce::String, float> listScroll, listScrollTarget;

    juce::uint32 armedAtMs = 0;
    bool armedByClick = false;
    // Runs from 0 to 1; painting clamps and eases it.
    float pillProgress = 0.0f;
    // As painting reads the codes: 1 export, 4 column head, 5 or 9 the slot, 6 to 8 a tile (7 its
    // dots, 8 its cross), 10 new category, 11 the rail. Slot and head codes count together with
    // hoverColumn.
    int hoverCode = 0, hoverColumn = -1;
    juce::String hoverSoundId;

    int chopDropColumn = -1, chopDropIndex = 0;
    juce::String chopDropSoundId;
    double lastAutoScrollMs = 0.0;
    // Empty means that no tile is held, and mouseDrag then does nothing beyond the thumb.
    juce::String pressedSoundId;
    juce::Point<int> pressPoint, dragPoint;
    // draggingTile turns true once the pointer has left the click distance; chopHintShown keeps
    // the hint to one showing per press.
    bool draggingTile = false, chopHintShown = false;

    NameField nameField;
    int editMode = editNone;
    juce::String editTargetId, suggestedName;
    std::map<juce::String, workbench::Peaks> peakCache;
    libmotion::Clock clock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KitBuilderPage)
};
} // namespace dusker
