#pragma once
// The chop panel that takes the sound band's wave well while a recorded take is chopped: ready
// to record, recording, and the take with its chops to keep, move, make, remove, hear or drag
// out, with a zoomable view and a footer that decides what the sound becomes. The panel never
// changes the take or its chops: it asks through its on... members and its owner hands back a
// whole new state. Laid out in the editor's design space; the panel subtracts its seat's corner.
#include "core/SampleData.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace dusker
{
class ChopPanel : public juce::Component
{
public:
    struct State
    {
        bool shown = false;
        juce::String caption;
        juce::String layerCaptions[3];
        int stage = 0; // 0 not chopping, 1 ready to record, 2 recording, 3 chopping
        float progress = 0.0f;
        float inputLevel = 0.0f;
        juce::String micLabel { "MAC MIC" };
        bool listening = true;
        bool phoneSource = false;
        bool phoneReady = false;
        bool recordAnything = false;
        bool canFindChops = false;
        std::shared_ptr<const SampleData> take;
        std::vector<float> chopStarts, chopEnds;
        std::vector<bool> chopKept;
        std::vector<float> chopGains;
        bool sorting = false;
        juce::StringArray chopColumns;
        std::vector<juce::uint32> chopColumnColours;
        std::vector<bool> chopFiled;
        int takeId = 0;
        std::vector<float> levelHistory;
        double recordedSeconds = 0.0;
        // The sound as its look and effects make it, for the band's before and after well.
        std::shared_ptr<const SampleData> afterSound;
    };

    enum Zone
    {
        recordZone = 38,
        stopZone = 39,
        findZone = 40,
        leftKey = 41,
        rightKey = 42,
        middleKey = 43,
        chopBody = 44,
        chopTab = 45,
        chopEdge = 46,
        zoomStrip = 47,
        zoomStartHandle = 48,
        zoomEndHandle = 49,
        emptyWave = 50,
        micZone = 54
    };
    struct Hit
    {
        int zone = 0;
        int index = -1;
        bool operator== (const Hit& o) const noexcept { return zone == o.zone && index == o.index; }
    };

    struct Footer
    {
        juce::Rectangle<int> left, middle, right;
        juce::String leftText, middleText, rightText;
        bool rightIsButton = false;
    };

    ChopPanel();

    // Replaces the whole state; a new take, or leaving the chopping stage, shows the whole take
    // again with nothing focused.
    void setState (State&& next);
    const State& state() const noexcept { return panel; }
    void setCursor (float fraction);

    // Layout, in editor design coordinates.
    static constexpr float seatX = 464.0f, seatY = 501.0f;
    bool isWide() const noexcept { return panel.shown && panel.stage == 3; }
    // Whether the panel paints the whole well rather than leaving the band's wave under it.
    bool coversWell() const noexcept { return panel.shown && panel.stage != 0; }
    // Its find key sits on the legend line of the wave under it.
    bool offersFind() const noexcept { return panel.shown && panel.stage == 0 && panel.canFindChops; }
    int wellWidth() const noexcept { return isWide() ? 598 : 288; }
    juce::Rectangle<float> chopArea() const;
    float waveLeft() const noexcept { return 474.0f; }
    float waveRight() const noexcept { return seatX + (float) wellWidth() - 10.0f; }
    float waveCentre() const noexcept { return 518.0f + halfHeight(); }
    float halfHeight() const noexcept { return isWide() ? 22.0f : 26.0f; }
    float chopX (float p) const;
    double chopViewPosAt (float x) const;
    float chopEnd (int chop) const;
    int chopCount() const noexcept { return (int) panel.chopStarts.size(); }
    bool isChopKept (int chop) const;
    int keptChopCount() const;
    int onlyKeptChop() const;
    juce::Rectangle<float> chopTabBounds (int chop) const;
    juce::Rectangle<float> chopBodyBounds (int chop) const;
    int chopEdgeAt (juce::Point<float> p) const;
    juce::Rectangle<float> chopZoomStrip() const;
    juce::Rectangle<float> chopViewHandle (bool end) const;
    Footer chopFooter() const;
    juce::Rectangle<float> findChopsButtonBounds() const;
    juce::Rectangle<float> micButtonBounds() const;
    juce::Rectangle<float> recordButtonBounds() const;
    juce::Rectangle<float> stopButtonBounds() const;
    std::optional<Hit> chopZoneAt (juce::Point<float> p) const;
    juce::String focusedCaption() const;

    int focused() const noexcept { return focusedChop; }
    double viewStart() const noexcept { return chopViewStart; }
    double viewWidth() const noexcept { return chopViewWidth; }
    double minChopViewWidth() const;
    void setChopViewStart (double s);
    void zoomChopViewBy (double factor, float x);

    void paint (juce::Graphics&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

    // Requests; an empty one is skipped.
    std::function<void()> onRecordTake, onStopTake, onFindChops, onClearChops, onSplitChops, onSortChops;
    std::function<void (int chop)> onUseChop, onHearChop, onToggleChop, onRemoveChop, onDragChopOut;
    std::function<void (int chop, bool isEnd, float position)> onChopEdgeChange;
    std::function<int (float start, float end)> onMakeChop;
    std::function<void (juce::Rectangle<int> anchor)> onMicMenu;
    // The help line of what the pointer is over, sent when that changes (empty when nothing).
    std::function<void (const juce::String&)> onHoverText;
    juce::String hoverTextFor (const Hit& hit) const;

    // The shown lane's colour; red when there is no lane or its colour is fully transparent.
    void setLaneColour (juce::Colour c);
    juce::Colour laneColour() const noexcept { return lane; }

    // The drag under way, in the numbering the band's gestures use (0 none, 17 an edge, 18 a
    // new chop, 19 the view, 20 and 21 the view's ends, 22 a chop about to be dragged out).
    int dragMode() const noexcept { return drag; }
    float newChopFrom = 0.0f, newChopTo = 0.0f;

private:
    juce::Point<float> design (const juce::MouseEvent& e) const;
    void paintChopView (juce::Graphics&) const;
    void paintWave (juce::Graphics&, juce::Colour colour) const;
    void paintFooter (juce::Graphics&) const;
    void paintRecordStages (juce::Graphics&) const;
    void paintChopWaiting (juce::Graphics&, juce::Rectangle<float> well, juce::Rectangle<float> row) const;
    void paintChopRecording (juce::Graphics&, juce::Rectangle<float> well, juce::Rectangle<float> row) const;
    float gainAt (double position, float scale) const;
    void setHover (std::optional<Hit> h);
    void resize();

    State panel;
    juce::Colour lane { 0xffe04a30 };
    int focusedChop = -1;
    double chopViewStart = 0.0, chopViewWidth = 1.0;
    bool chopEdgeIsEnd = false;
    float chopCursor = -1.0f;
    Hit hover;
    int drag = 0, dragChop = -1;
    bool pressMoved = false;
    juce::Point<float> pressPoint;
    double anchor = 0.0;
    float grabOffset = 0.0f;
};
} // namespace dusker
