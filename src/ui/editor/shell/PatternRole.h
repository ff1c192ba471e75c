#pragma once
// What the pattern section answers the rest of the window: the loop's lanes, pads and take row,
// the generator band, the feel dials and the grooves on the lanes.
// The section implements it; the others reach it through the shell's pattern().
#include "core/SoundKind.h"
#include "ui/editor/shell/EditorTickState.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <vector>

namespace dusker
{
struct GroovePreset;
struct Take;
namespace editor
{
class PatternRole
{
public:
    virtual ~PatternRole() = default;

    // Its refreshes: the sound band, the generator band, the meters' focus.
    virtual void refreshSoundBand() = 0;
    virtual void refreshBand() = 0;
    virtual void publishMeterFocus() = 0;
    // The selected lane.
    virtual int selectedLaneNow() const noexcept = 0;
    virtual void selectLane (int lane) = 0;
    // What the pattern section offers: the generator band, the sequencer panel and page, the take
    // row, the pattern page's widgets the drawers move and paint, the takes, the knob gesture
    // clearing ends first, the pads' face and the steps tool strip's MIDI out key.
    virtual void showTakeMenu (int take, juce::Rectangle<int> anchor) = 0;
    virtual void saveTake (int take, juce::Rectangle<int> anchor, const juce::String& crate) = 0;
    virtual void loadSavedTake (const juce::String& path) = 0;
    virtual void setLaneKind (const juce::String& packId, const juce::String& sampleId, SoundKind kind) = 0;
    virtual void rememberRollKnobs() = 0;
    virtual const editor::KnobGesture& knobGesture() const noexcept = 0;
    virtual void endKnobGesture() = 0;
    virtual bool followFeelDials() = 0;
    virtual void clearSequencer() = 0;
    virtual void clearOtherTakes() = 0;
    virtual bool isPadsView() const noexcept = 0;
    virtual bool isMidiOutMode() const noexcept = 0;
    virtual juce::Rectangle<int> midiOutKeyArea() const noexcept = 0;
    virtual void choosePadMap (int map) = 0;
    // The band's SEND key lit while the row's takes are on the pack card; the genre chip and
    // picker the tour points at (in the window); the roll's colour the mixer deck switches; the
    // lanes' solo and mute as the mixer's keys press them; the top bar's feel dials dragged,
    // reset or changed; a take pack's take kept in the row.
    virtual void showTakesSending (bool sending) = 0;
    virtual juce::Rectangle<int> genreChipArea() = 0;
    virtual void openGenrePicker() = 0;
    virtual bool isGenrePickerShown() const noexcept = 0;
    virtual juce::Rectangle<int> genrePickerPanel (int extraWidth, int height) const = 0;
    virtual void dismissGenrePicker() = 0;
    virtual void setRollColour (bool on) = 0;
    virtual juce::StringArray chosenRollKeys() const = 0;
    virtual void toggleRollWith (const juce::String& key) = 0;
    virtual void toggleLaneSolo (int lane, bool exclusive) = 0;
    virtual void toggleLaneMute (int lane) = 0;
    virtual void beginFeelDrag (bool humanize) = 0;
    virtual void dragFeel (bool humanize, float dy, bool fine) = 0;
    virtual void resetFeel (bool humanize) = 0;
    virtual bool readFeelDials() = 0;
    virtual bool keepPackTake (const juce::String& packId, int packTake, int slot) = 0;
    // The take row as the saved takes and the grooves use it; a groove loaded on the lanes;
    // the lanes pushed down under the groove panel; the band and its vinyl as the panel shows them.
    virtual Take captureTake() const = 0;
    virtual bool hasCurrentTake() const noexcept = 0;
    virtual void selectTake (int index, bool storeFirst) = 0;
    virtual void loadTake (Take take, int index, const juce::String& caption, bool ownTempo = false) = 0;
    virtual int putInRow (Take& take, int slot) = 0;
    virtual void requestNewTake() = 0;
    virtual void loadGroove (const GroovePreset& groove) = 0;
    virtual void loadGroovePreset (int index) = 0;
    virtual int lastGroovePreset() = 0;
    virtual juce::String loadedGrooveName() = 0;
    virtual void lowerLanes (int push) = 0;
    virtual void putFaceSwitchBehind (juce::Component& layer) = 0;
    virtual void setBandOverlaid (bool overlaid) = 0;
    virtual juce::Image bandPicture() = 0;
    virtual juce::Image bandBackdrop() = 0;
    virtual juce::Rectangle<int> takeDiscArea (int take) = 0;
    virtual void paintVinylInto (juce::Graphics& g, juce::Rectangle<float> square) = 0;
    virtual void setVinylCovered (bool covered) = 0;
    virtual bool isVinylMoving() const = 0;
    // The lanes as the other sections ask of them: the lanes selected, lanes and pads flashed or
    // redrawn, the page's top edge and its place among the window's layers, a lane scrolled to, the
    // cards a drag may land on, the note grid and the view rewound with the transport.
    virtual unsigned selectedLaneMask() const noexcept = 0;
    virtual void flashLanes (const std::vector<int>& lanes) = 0;
    virtual void flashPad (int lane, float velocity) = 0;
    virtual void refreshLane (int lane) = 0;
    virtual int sequencerTop() const noexcept = 0;
    virtual int sequencerPanelLayer() = 0;
    virtual void scrollToLane (int lane) = 0;
    virtual void setCardDrops (const juce::String& instance, int sounds, int chops) = 0;
    virtual float noteGrid() const noexcept = 0;
    virtual void rewindSequencerView() noexcept = 0;

protected:
    PatternRole() = default;
    PatternRole (const PatternRole&) = delete;
    PatternRole& operator= (const PatternRole&) = delete;
};
} // namespace editor
} // namespace dusker
