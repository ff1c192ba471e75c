#pragma once
// What the window gives each of its sections: the one way a section reaches the rest of the
// window. A section reaches the processor through its operations and every other section only
// through this, so a file of one section cannot touch another's widgets or state.
#include "core/Role.h"
#include "core/SoundKind.h"
#include "processor/ChopBank.h"
#include "ui/editor/shell/EditorLayout.h"
#include "ui/editor/shell/EditorTickState.h"
#include "ui/sound/SoundBand.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <map>
#include <vector>
#include <memory>

namespace dusker
{
class CaptionChip;
class ChopStrip;
class EditorLibrary;
class ExportSheet;
class FxPanel;
class GenrePicker;
class GrooveBrowser;
class InkMenu;
class MachineBand;
class OverlayChain;
class PadView;
class RollSettingsOps;
struct SampleRef;
class SavedTakesBrowser;
class SequencerPage;
class SequencerPanel;
class SettingsOverlay;
class SoundBand;
class SoundBrowserPage;
class SoundDropTargets;
struct SoundPlacement;
struct Take;
class TakePacksView;
class TakeRowOps;
class TopBar;
class TransportBar;
class VinylDisc;
class WelcomeTour;
namespace editor
{
class FaceSwitch;
}
namespace kit
{
class CaptureSource;
}

class EditorShell
{
public:
    virtual ~EditorShell() = default;

    // The window itself: its children, coordinates and focus, drags started from it, its regions,
    // scale and scrim, and the tick's record and clock.
    virtual juce::Component& window() noexcept = 0;
    virtual juce::DragAndDropContainer& dragContainer() noexcept = 0;
    virtual const editorlayout::Regions& layoutRegions() const noexcept = 0;
    // The tick's record, which each area's share of the tick keeps up (what each was last fed
    // from, its counters), and the held knobs.
    virtual const editor::TickState& tickState() const noexcept = 0;
    virtual editor::TickState& tickState() noexcept = 0;
    virtual const editor::TickParameters& heldParameters() const noexcept = 0;
    // The tick's clock, which tests replace.
    virtual double nowMs() = 0;
    // Whether the window is on screen, for what waits until the user can see it.
    virtual bool isWindowOnScreen() = 0;
    virtual void applyUiScale (float scale, bool remember) = 0;
    virtual float interfaceScale() const noexcept = 0;
    virtual void layoutOverlays() = 0;
    virtual void hideScrim() = 0;
    // The window's floating layers brought back over the workbench's page and band.
    virtual void raiseOverWorkbench() = 0;
    virtual const juce::String& takeTitle() const noexcept = 0;
    // The saved take the loop was loaded from (its full path); empty when none.
    virtual juce::String& loadedTakeFile() noexcept = 0;
    // The pad keys held down are let go (the pads face changed, repeat went off).
    virtual void releaseHeldPadKeys() noexcept = 0;
    // A MIDI note's name.
    virtual juce::String noteName (unsigned note) const = 0;
    // Files dragged over the chop strip: the window's drop layer decides where they land.
    virtual void externalFileDrag (const juce::StringArray& files) = 0;
    virtual void probeDroppedFiles (const juce::StringArray& files, juce::Point<int> position) = 0;
    virtual bool dropSoundFiles (const juce::StringArray& files, juce::Point<int> position) = 0;
    virtual const SoundDropTargets& dropTargets() const noexcept = 0;
    virtual void endExternalDrag() = 0;
    virtual bool placeSound (const SampleRef& ref, Role role, const juce::String& name, SoundPlacement& placement) = 0;
    virtual void showAddLaneMenu (juce::Rectangle<int> anchor) = 0;

    // Captions and hover help; the caption showing, so a recording clears only the caption it gave.
    virtual void showCaption (const juce::String& text) = 0;
    virtual void showHoverHelp (const juce::String& text) = 0;
    virtual CaptionChip& caption() noexcept = 0;
    // The caption and hover help are cleared.
    virtual void clearCaption() = 0;

    // Overlays and menus: the one menu, what Escape closes, naming in place.
    virtual InkMenu& inkMenu() noexcept = 0;
    virtual OverlayChain& overlayChain() noexcept = 0;
    virtual void dismissOverlays (const juce::Component* except) = 0;
    virtual bool closeTopOverlay() = 0;
    virtual void raiseFloatingLayers() = 0;
    virtual void nameInline (juce::Rectangle<int> anchor, const juce::String& text,
                             std::function<void (juce::String)> onName, juce::Rectangle<int> within = {}) = 0;
    virtual void showMidiLinkMenu (int slot, juce::Rectangle<int> anchor) = 0;

    // Pages and side panels.
    virtual void setPage (int page) = 0;
    virtual int pageNow() const noexcept = 0;
    virtual void setPanel (int mode) = 0;
    virtual int panelModeNow() const noexcept = 0;
    virtual void finishPageTransition() = 0;

    // Refresh notices: the loop, the session or the take changed.
    virtual void patternChanged() = 0;
    virtual void refreshAfterEdit (bool rebuildDisc) = 0;
    virtual void sessionChanged() = 0;
    virtual bool undo() = 0;
    virtual bool redo() = 0;
    virtual void reportExportWritten (const juce::File& file) = 0;
    virtual void refreshSoundBand() = 0;
    virtual void refreshBand() = 0;
    virtual void refreshMixer() = 0;
    virtual void refreshMixerDeck() = 0;
    virtual void refreshSavedTakes (bool revealNew) = 0;
    virtual void refreshTakePacks (bool force) = 0;
    virtual void syncSoundBrowser() = 0;
    virtual void publishMeterFocus() = 0;
    virtual void feedSoundBand() = 0;
    virtual void feedSoundStatus (int lanesSelected) = 0;

    // The selected lane, the transport, kits and MIDI learn.
    virtual int selectedLaneNow() const noexcept = 0;
    virtual void selectLane (int lane) = 0;
    virtual void showFocusInPanels (int lane) = 0;
    virtual void togglePlay() = 0;
    virtual void ensurePlaying() = 0;
    virtual bool useLibraryKit (int index) = 0;
    virtual juce::String shownKitName() const = 0;
    virtual void stopMidiLearn() = 0;
    // A lane listens for its MIDI note (the learn strip says so).
    virtual void listenForPadNote (int lane) = 0;

    // The library: its shelf, the sound browser's model, the drawer in a mode, its downloads
    // (none before the library syncs), the sounds it fetches and refreshes, its menus and the
    // phone it sends to.
    virtual EditorLibrary& libraryDesk() noexcept = 0;

    // What the pattern section offers: the generator band, the sequencer panel and page, the take
    // row, the roll's settings (the deck key switches the roll's colour, which the deck row
    // follows), the pattern page's widgets the drawers move and paint, the takes, the knob gesture
    // clearing ends first, the pads' face and the steps tool strip's MIDI out key.
    virtual MachineBand& machineBand() noexcept = 0;
    virtual SequencerPanel& sequencerPanelComponent() noexcept = 0;
    virtual SequencerPage& sequencerPageOps() noexcept = 0;
    virtual TakeRowOps& takeRowOps() noexcept = 0;
    virtual class RollSettingsOps& rollSettingsOps() noexcept = 0;
    virtual VinylDisc& vinylDisc() noexcept = 0;
    virtual PadView& padViewComponent() noexcept = 0;
    virtual editor::FaceSwitch& faceSwitchComponent() noexcept = 0;
    // What the welcome tour points at: the genre chooser.
    virtual GenrePicker& genrePicker() noexcept = 0;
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

    // What the chrome section offers: the top bar and the transport bar (its EXPORT key), and a
    // run of wheel steps on a control folding into one undo step.
    virtual TopBar& topBarComponent() noexcept = 0;
    virtual TransportBar& transportBarComponent() noexcept = 0;
    virtual void setWheelGesture() = 0;

    // What the mixer section offers: the effect panel the workbench opens on a built sound, the
    // master's values it shows, and an open master panel following a controller.
    virtual FxPanel& fxPanelView() noexcept = 0;
    virtual std::map<juce::String, float> masterEffectValues() const = 0;
    virtual void followMasterEffects() = 0;

    // What the sound section offers: the band, the break's chop strip (which covers the band's
    // record while open) and recorder, which record from the source the workbench chooses; the
    // ambiance well; the chop strip's bank handed to the chop voices; the workbench's chop
    // panel: its focused chop, heard.
    virtual SoundBand& soundBandView() noexcept = 0;
    virtual ChopStrip& breakStrip() noexcept = 0;
    virtual bool isChopStripOpen() const noexcept = 0;
    virtual void openBreakRecorder (bool phone) = 0;
    virtual void importBreakFile (const juce::File& file, const juce::String& name, int source, bool openStrip) = 0;
    virtual bool isAmbianceArmed() const noexcept = 0;
    virtual void setAmbianceArmed (bool armed) = 0;
    virtual int armedAmbianceLaneNow() const noexcept = 0;
    virtual bool isAmbianceRecording() const noexcept = 0;
    virtual void armAmbiance (int lane) = 0;
    virtual void refreshAmbianceRecording() = 0;
    virtual bool isBlankAmbianceLane (int lane) const = 0;
    virtual void adoptChopBank (std::shared_ptr<const ChopBank::Bank> bank) = 0;
    virtual int focusedWorkbenchChop() = 0;
    virtual void hearWorkbenchChop (int chop) = 0;
    // The chop panel follows the workbench's band and the sound selected there (each tick).
    virtual void followWorkbenchChops (SoundBand& band, const juce::String& soundId, bool inWorkbench) = 0;

    // What the library section offers: the sound browser (its page, its workbench mode and its
    // layout notice), the grooves, the saved takes (their names and the browser's bounds in the
    // window, where a name field stays), the roll's pick and where the new-take popover opens
    // (empty: the band's slot).
    virtual SoundBrowserPage& soundBrowserPage() noexcept = 0;
    virtual void setBrowserWorkbench (bool on) = 0;
    virtual void followBrowserLayout (std::function<void (bool moving)> follow) = 0;
    virtual GrooveBrowser& grooveBrowser() noexcept = 0;
    virtual SavedTakesBrowser& savedTakesBrowser() noexcept = 0;
    virtual juce::String savedTakeName (const juce::File& file) const = 0;
    virtual juce::Rectangle<int> savedTakesArea() = 0;
    virtual void pickRollKitsInBrowser() = 0;
    virtual juce::Rectangle<int> newTakeAnchor() const noexcept = 0;

    // What the workbench section offers: whether it is open, an edit of the effect panel open on
    // a built sound, the recording sources the break and the ambiance record from (the mic and
    // the phone), its answers to its chop panel (its record key, mic menu and sound list), and
    // throwing a built kit away.
    virtual bool isInWorkbench() const noexcept = 0;
    virtual void commitKitEffect() = 0;
    virtual bool micReady (std::function<void()> afterGrant) = 0;
    virtual std::unique_ptr<kit::CaptureSource> makeMicCapture() = 0;
    virtual bool phoneReady (bool captionWhenNot) = 0;
    virtual bool waitsForPhone() = 0;
    virtual void followPhoneWaits (bool landedChanged) = 0;
    virtual void recordAmbianceOnPhone() = 0;
    virtual bool ambianceOnPhone() const noexcept = 0;
    // Stops waiting for an ambiance from the phone; true when one was awaited.
    virtual bool endAmbianceOnPhone() = 0;
    virtual void showPhoneWell (SoundBand::WellState& state) = 0;
    virtual bool layerRecordArmed() const noexcept = 0;
    virtual void kitRecord (bool newSound) = 0;
    virtual void showKitMicMenu (juce::Rectangle<int> anchor) = 0;
    virtual void revealKitSound (const juce::String& soundId) = 0;
    virtual void deleteBuiltKit (const juce::String& kitId) = 0;

    // What the takes section offers: the take packs, the export sheet, the kit cards and the
    // built kit's export, a kit name not yet taken, and the artist name.
    virtual TakePacksView& takePacksView() noexcept = 0;
    virtual ExportSheet& exportSheetComponent() noexcept = 0;
    virtual juce::String takesPackTitle() const = 0;
    virtual void openTakePackCard (std::vector<Take> takes, bool fromRow, const juce::String& title,
                                   juce::Rectangle<int> anchor) = 0;
    virtual void showBuiltKitCard (bool focusArtist, juce::Rectangle<int> anchor, bool isNew) = 0;
    virtual void exportBuiltKit (juce::Rectangle<int> anchor) = 0;
    virtual juce::String freeKitName (const juce::String& wanted, const juce::String& kitId = {}) const = 0;
    virtual void setArtistName (const juce::String& name, bool announce) = 0;

    // What the settings section offers: the settings overlay, the welcome tour and its cheer, the
    // phone page.
    virtual SettingsOverlay& settingsOverlay() noexcept = 0;
    virtual WelcomeTour& welcomeTour() noexcept = 0;
    virtual void tourCheer() = 0;
    virtual void openPhonePage() = 0;

protected:
    EditorShell() = default;
    EditorShell (const EditorShell&) = delete;
    EditorShell& operator= (const EditorShell&) = delete;
};
} // namespace dusker
