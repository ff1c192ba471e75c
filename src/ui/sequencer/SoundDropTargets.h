#pragma once
// The layer shown over the editor while a sound or an audio file is dragged: where the sound
// can land (a new lane, a row of targets over each visible lane, the sound band's layers) and
// a card beside the pointer saying what a drop there does. It lays out and paints; the editor
// gives it the scene and acts on the drop. A sound or chop dragged inside the window drops on
// the layer itself; a file from outside goes to the editor's own file drop.
#include "core/PatternModel.h"
#include "ui/sequencer/SoundPlacement.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <optional>

namespace dusker
{
class SoundDropTargets : public juce::Component, public juce::DragAndDropTarget, private juce::Timer
{
public:
    struct Area
    {
        juce::Rectangle<int> bounds;
        SoundPlacement placement;
        juce::String label;
        bool enabled = true;
        bool light = false;  // paper-coloured with ink text
        juce::String glyph;  // not empty: a round button
    };
    struct LaneRow
    {
        juce::Rectangle<int> bounds, visible, zone;
        std::uint32_t colour = 0;
        std::vector<Area> areas;
    };
    // What the sound band tells about its layers when it is shown.
    struct BandSpots
    {
        std::array<bool, 3> acceptsLayerDrop { false, false, false };
        std::array<juce::Point<float>, 3> blendCorner;
        std::array<float, 3> rowOffset { 0.0f, 0.0f, 0.0f };
        int layerRowCount = 0;
    };
    // Everything the layout reads, in the editor's coordinates.
    struct Scene
    {
        const PatternModel* pattern = nullptr;
        juce::Rectangle<int> bounds;        // the editor
        int topBand = 44;                   // kept free of targets
        juce::Rectangle<int> laneList, addLaneKey;
        std::vector<juce::Rectangle<int>> rowBounds, stepsBounds; // per lane
        std::optional<Role> role;           // the dragged sound's, when known
        int selectedLane = -1;
        std::optional<BandSpots> band;      // the sound band, when shown
    };
    // The card's state while a file is dragged.
    struct Card
    {
        bool showing = false, loading = false;
        juce::String defaultAction;
        juce::Rectangle<int> chopZone;
        juce::Point<int> pointer;
        juce::String fileName, kindText;
        bool analysing = false, problem = false;
        float spinner = 0.0f;
    };

    SoundDropTargets();
    ~SoundDropTargets() override;

    void layout (const Scene& scene);
    // The enabled target under a point, or none.
    const Area* targetAt (juce::Point<int> p) const;
    juce::Rectangle<int> cardBounds() const;
    // The card's title and detail line for its state and the target under the pointer.
    juce::String cardTitle() const;
    juce::String cardDetail() const;
    void setShowing (bool showing);
    void dismiss();

    // A sound or chop dragged inside the window: the descriptions of the editor's instance the
    // layer takes, and the lists' sizes. The layer catches the pointer over the lanes and the
    // band only, and a drop on an enabled target goes to the callback of its kind.
    void followInternalDrag (const juce::String& instance, int sounds, int chops);
    bool isFollowingInternalDrag() const noexcept { return internal.on; }
    std::function<void (int sound, SoundPlacement)> onSoundDrop;
    std::function<void (int chop, SoundPlacement)> onChopDrop;
    // What a drop under the pointer would do; empty when the drag leaves the layer.
    std::function<void (const juce::String&)> onHint;
    // The hint for a point: the target's label (a disabled target's says why), else the choice.
    juce::String hintAt (juce::Point<int> p) const;

    bool hitTest (int x, int y) override;
    bool isInterestedInDragSource (const SourceDetails&) override;
    void itemDragEnter (const SourceDetails&) override;
    void itemDragMove (const SourceDetails&) override;
    void itemDragExit (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override;

    void paint (juce::Graphics&) override;
    void paintCard (juce::Graphics&);
    void paintTarget (juce::Graphics&, const Area& target, juce::Colour accent);

    std::vector<LaneRow> rows;
    Area addLaneArea;
    std::vector<Area> bandAreas;
    juce::Rectangle<int> laneClip, bandClip;
    Card card;

private:
    struct InternalDrag
    {
        bool on = false;
        juce::String instance;
        int sounds = 0, chops = 0;
    };
    InternalDrag internal;
    bool pointerLive() const noexcept { return card.showing || internal.on; }
    void timerCallback() override;
    void updateSpinner();
};
} // namespace dusker
