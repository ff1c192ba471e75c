#pragma once
// A lane's header card to the left of its step grid: colour strip, title and tags, the roll
// die (or, while it is away, the previous and next sound arrows), lock, mute, solo, level dial and
// options, the sound-layers toggle, and a target for sounds
// dropped on it. Its body drags to reorder (alt-drag: the sound out); in the pads face the whole
// card drags the lane's MIDI out. The card never edits the lane: every action is a callback
// carrying the lane index.
#include "core/PatternModel.h"
#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>

namespace dusker
{
// A layer in use that stands in for a sound the user does not have.
bool isStandInLayer (const Lane& lane, int layer) noexcept;
bool hasStandIn (const Lane& lane) noexcept;

class PadCard : public juce::Component, public juce::FileDragAndDropTarget, public juce::DragAndDropTarget
{
public:
    enum class Region
    {
        none = 0,
        lock = 1,
        rollDie = 2,
        solo = 4,
        mute = 5,
        options = 6,
        previousSound = 7,
        nextSound = 8,
        dragMidi = 9,
        volume = 10,
        layers = 11,
        body = 12
    };

    // Looked up in the pattern at every use, so a freed lane is never read.
    void setLane (const PatternModel* pattern, int laneIndex);
    int getLaneIndex() const noexcept { return laneIndex; }
    void setReplaceTarget (bool on);
    void setPadsFace (bool on);
    bool isPadsFace() const noexcept { return padsFace; }
    void setSelected (bool on);
    void setSoundMissing (bool missing);
    void showRollDie();
    // One animation tick; false when nothing animates.
    bool animateDie (int ms);
    bool isDieShown() const noexcept { return dieTimeLeft > 0 || dieVisibility > 0.0f; }

    // The owner's flash and hover fade (0.2..1 raised by a hit; the owner's timer lowers it).
    void flash (float velocity);
    bool fade (float amount);
    float getFlashLevel() const noexcept { return flashLevel; }
    // Moves the hover emphasis toward the hover flag; false once it rests.
    bool stepHoverEmphasis (float amount);
    bool layersShown = false;
    // The drags other parts of this editor may drop here: descriptions carry this instance and
    // an index below these counts (no sound list or chop list means none is taken).
    juce::String dragInstance;
    int soundCount = 0, chopCount = 0;

    Region regionAt (juce::Point<int> p) const;
    juce::Rectangle<int> regionBounds (Region region) const;
    Region getHoverRegion() const noexcept { return hoverRegion; }
    bool isDragHover() const noexcept { return dragHover; }
    bool isReordering() const noexcept { return reordering; }
    juce::String titleText (int maxWidth) const;
    // The help line of a region of this card's lane.
    juce::String helpText (Region region) const;

    std::function<void (int lane, juce::String path)> onReplaceWithFile;
    std::function<void (const juce::StringArray& files, bool entered)> onFileDragHover;
    std::function<void (const juce::StringArray& files, juce::Point<int> position)> onFileDragMove;
    std::function<bool (const juce::StringArray& files, juce::Point<int> position)> onFileDrop;
    std::function<void (int lane, int sound)> onSoundDropped;
    std::function<void (int lane, int chop)> onChopDropped;
    std::function<bool (const juce::String& path)> acceptsFile;
    std::function<void (int lane)> onToggleLock;
    std::function<void (int lane)> onRollLane;
    std::function<void (int lane)> onToggleMute;
    std::function<void (int lane, bool alt)> onSolo;
    std::function<void (int lane)> onShapeSound;
    std::function<void (int lane)> onCardClick;
    std::function<void (int lane, int direction, bool shift)> onStepSound;
    std::function<void (int lane, juce::Rectangle<int> anchor)> onLaneOptions;
    std::function<void (int lane)> onLockMenu;
    std::function<void (int lane, juce::ModifierKeys mods, bool onBody)> onSelectLane;
    std::function<void (int lane)> onLaneFeel;
    std::function<void (int lane, float levelDb)> onLevel;
    std::function<void (juce::String)> onCaption;
    std::function<void (int lane, int pressY)> onReorderBegin;
    std::function<void (int lane, int y)> onReorderMove;
    std::function<void (int lane)> onReorderEnd;
    std::function<juce::File (int lane)> soundFileForDrag;
    std::function<juce::File (int lane)> midiFileForDrag;
    std::function<void()> onAnimate;
    std::function<void (int lane)> onToggleLayers;

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;

    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void fileDragEnter (const juce::StringArray& files, int x, int y) override;
    void fileDragMove (const juce::StringArray& files, int x, int y) override;
    void fileDragExit (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;
    bool isInterestedInDragSource (const SourceDetails&) override;
    void itemDragEnter (const SourceDetails&) override;
    void itemDragExit (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override;

    // The caption of a level change: "KICK · LEVEL — +1.5 DB".
    static juce::String levelCaption (const juce::String& laneName, float levelDb);

private:
    const Lane* lane() const noexcept;
    void layout();
    void setDragHover (bool on);
    void caption (const juce::String& text);
    void restartDie (bool relayout);
    void paintSteps (juce::Graphics&, const Lane&);
    void paintPads (juce::Graphics&, const Lane&);
    void paintCommon (juce::Graphics&, const Lane&, bool withTag);
    void paintDie (juce::Graphics&, juce::Rectangle<float> bounds, bool enabled, float visibility);

    const PatternModel* pattern = nullptr;
    int laneIndex = 0;
    bool selected = false, soundMissing = false;
    bool replaceTarget = false, dragHover = false, padsFace = false, hovered = false;
    Region hoverRegion = Region::none, pressedRegion = Region::none;
    bool reordering = false, exporting = false;
    juce::Point<int> pressPosition;
    float levelAtPress = -6.0f;
    float flashLevel = 0.0f, hoverEmphasis = 0.0f;
    int dieTimeLeft = 0;
    float dieVisibility = 0.0f, dieSpin = 0.0f;
    juce::Rectangle<int> dieBounds, lockBounds, muteBounds, soloBounds, volumeBounds, optionsBounds, nameBounds,
        layersBounds, dragMidiBounds, previousSoundBounds, nextSoundBounds;
};
} // namespace dusker
