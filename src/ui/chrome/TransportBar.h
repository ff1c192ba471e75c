#pragma once
// The transport bar at the foot of the editor: transport keys, SYNC, tempo, playback speed,
// click, undo and redo, the master section with its meter, and the EXPORT key. It reads and
// sets the processor's transport and master parameters itself and asks the editor for the rest
// through its callbacks; the editor's tick calls tick() and fills the extras.
#include "ui/chrome/MasterMeter.h"
#include "ui/chrome/TransportLayout.h"
#include "ui/shared/HeldParameter.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

namespace dusker
{
class DuskerProcessor;

// Everything the bar paints, read from the processor and the editor.
struct TransportView
{
    bool standalone = false, followsHost = false, running = false, internalRunning = false, pastStart = false;
    bool recording = false;
    bool noAudioOutput = false; // the standalone program has no output device: nothing can play
    int countIn = 0;
    bool clickOn = false;
    float clickLevel = 0.0f;
    int clickDivision = 0;
    double positionBeats = 0.0, tempo = 92.0;
    double timeMultiplier = 1.0;
    bool muted = false, fxBypassed = false;
    float balance = 0.5f, masterGainDb = 0.0f;
    bool undoAvailable = false, redoAvailable = false;
    bool exportSheetShowing = false, exportHovered = false;
    int chromeHover = 0, activeDrag = 0, hoverDrag = 0;
    MeterHold meter;
};

// What the editor adds to the processor's state: the export sheet and the kit workbench's own
// history while it is open.
struct TransportExtras
{
    bool exportSheetShowing = false, exportHovered = false;
    bool workbenchOpen = false;
    int workbenchUndoCount = 0, workbenchRedoCount = 0;
    juce::String workbenchUndoLabel, workbenchRedoLabel;
};

void paintTransportBar (juce::Graphics&, juce::Rectangle<int> bar, const TransportLayout&, const TransportView&);
// The key face that other keys of the editor share.
void paintTransportKey (juce::Graphics&, juce::Rectangle<float>, bool active, bool hovered);
void paintSwitchPill (juce::Graphics&, juce::Rectangle<int>, const juce::String& label, bool on, bool hovered,
                      juce::Colour colour);
// The click pill's flash, 1 right on a click and decaying until the next.
float clickFlash (const TransportView&) noexcept;

class TransportBar final : public juce::Component
{
public:
    TransportBar (DuskerProcessor&, bool standalone);

    struct Callbacks
    {
        std::function<void (const juce::String&)> onCaption; // a result or refusal for the status caption
        std::function<void (const juce::String&)> onHint;    // the hover line; empty takes it away
        std::function<void()> onUndo, onRedo;
        std::function<void()> onOpenMixer;                    // the meter: close the side panel, show the mixer
        std::function<void (juce::Rectangle<int>)> onExport;  // the EXPORT key, with its segment in this bar
        std::function<void (bool)> onTransportChanged;        // whether the internal transport now runs
        std::function<void()> onRewound;                      // stop and rewind: page back to the first bar
        std::function<void()> onLoopEdited;                   // the speed box committed an edit of the loop
        std::function<void()> onSyncChanged;
        std::function<void()> onMasterChanged;                // gain, balance, FX: refresh the mixer page
        std::function<void()> onMuteChanged;                  // the whole editor dims while muted
        std::function<void (int, juce::Rectangle<int>)> onMidiLinkMenu; // slot, anchor in this bar
        std::function<float()> getNoteGrid;                   // the sequencer's note grid, 0 when none
    };
    Callbacks callbacks;
    TransportExtras extras;

    // The editor's 60 Hz tick: the meters and what the bar shows; repaints what changed.
    void tick (double elapsedMs);
    // Set by the standalone program's window while it has no audio output device: the bar
    // then shows where to choose one in place of its master section. While a silent device
    // keeps the clock (clockRuns), the loop still plays and stops as asked; with no clock at
    // all, play is refused.
    void setAudioOutputMissing (bool missing, bool clockRuns = false);
    bool audioOutputMissing() const noexcept { return outputMissing; }
    bool refusesPlay() const noexcept { return outputMissing && ! silentClock; }
    const TransportLayout& getLayout() const noexcept { return layout; }
    const TransportView& getView() const noexcept { return view; }
    const MeterHold& getMeter() const noexcept { return view.meter; }
    int getHoverMask() const noexcept { return view.chromeHover; }
    int getActiveDrag() const noexcept { return view.activeDrag; }
    juce::String hoverHelpAt (juce::Point<int>) const;

    void resized() override;
    void paint (juce::Graphics&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;

private:
    void readView();
    void setHover (int mask);
    void say (const juce::String& caption);
    void transportChanged();

    DuskerProcessor& processor;
    HeldParameter tempoValue, gainValue; // read on every frame
    // The three master values the bar shows, read alone: the whole master section is fourteen
    // parameters, each a cache line of its own.
    HeldParameter muteValue, bypassValue, panValue;
    const bool standalone;
    bool outputMissing = false, silentClock = false;
    TransportLayout layout;
    TransportView view;
    float dragStartValue = 0.0f;
    bool gestureOpen = false;
};
} // namespace dusker
