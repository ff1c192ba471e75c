#pragma once
// What the window gives each of its sections: the one way a section reaches the rest of the
// window. A section reaches the processor through its operations and every other section only
// through this, so a file of one section cannot touch another's widgets or state.
#include "core/Role.h"
#include "core/SoundKind.h"
#include "processor/ChopBank.h"
#include "ui/editor/shell/EditorLayout.h"
#include "ui/editor/shell/EditorTickState.h"
#include "ui/editor/shell/PagesAndPanels.h"
#include "ui/sound/SoundBand.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <map>
#include <vector>
#include <memory>

namespace dusker
{
struct ChopStripInput;
class EditorLibrary;
class InkMenu;
struct Lane;
class OverlayChain;
struct GroovePreset;
struct SampleRef;
class SoundBand;
class SoundDropTargets;
struct SoundPlacement;
struct Take;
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
    virtual void setPage (editor::Page page) = 0;
    virtual editor::Page pageNow() const noexcept = 0;
    virtual void setPanel (editor::Panel mode) = 0;
    virtual editor::Panel panelModeNow() const noexcept = 0;
    virtual void finishPageTransition() = 0;

    // Refresh notices: the loop, the session or the take changed. An edit committed here carries
    // the name of its undo step; one the processor committed already asks only for the refresh.
    virtual void patternChanged() = 0;
    virtual void patternChanged (const juce::String& label) = 0;
    virtual void refreshAfterEdit (const juce::String& label, bool rebuildDisc) = 0;
    virtual void refreshAfterCommit (bool rebuildDisc) = 0;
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
    virtual int lastGroovePreset() const = 0;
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

    // What the chrome section offers: a run of wheel steps on a control folding into one undo step.
    virtual void setWheelGesture() = 0;
    // What other sections show on the frame: the feel dials (true when they changed), the
    // settings key's update dot, the EXPORT key lit while its sheet shows, where the kit chooser
    // is, the caption's text, the hover help's switch and a caption saying a setting failed.
    virtual bool showFeelDials (const juce::String& label, juce::Colour colour, float swing, float loose) = 0;
    virtual void setUpdateOffered (bool offered) = 0;
    virtual void setExportSheetShowing (bool showing) = 0;
    virtual juce::Rectangle<int> kitChooserArea() const noexcept = 0;
    virtual juce::String captionText() const = 0;
    virtual bool isHoverHelpOn() const noexcept = 0;
    virtual void setHoverHelpOn (bool on) = 0;
    virtual void showCaptionFailure (const juce::String& text) = 0;
    virtual void raiseCaption() = 0;

    // What the mixer section offers: the effect panel the workbench opens on a built sound, the
    // master's values it shows, and an open master panel following a controller.
    virtual std::map<juce::String, float> masterEffectValues() const = 0;
    virtual void followMasterEffects() = 0;
    // The effect panel as the workbench opens it on a built sound (with the master's values).
    virtual bool isFxPanelShown() const = 0;
    virtual void dismissFxPanel() = 0;
    virtual void openFxPanelOn (std::function<Lane*()> findLane, int module, juce::Colour accent, juce::Rectangle<int> anchor) = 0;

    // What the sound section offers: the band, the break's chop strip (which covers the band's
    // record while open) and recorder, which record from the source the workbench chooses; the
    // ambiance well; the chop strip's bank handed to the chop voices; the workbench's chop
    // panel: its focused chop, heard.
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
    // A built kit's chop dropped on a lane.
    virtual void useChopOnLane (int chop, int lane) = 0;
    // What the band shows: its tab, the lane and the layer.
    virtual int soundBandSection() const noexcept = 0;
    virtual int soundBandLane() const noexcept = 0;
    virtual int soundBandLayer() const noexcept = 0;
    virtual juce::Rectangle<int> opaqueSoundBandAbove (const juce::Component& below) const = 0;
    // The chop strip: waiting for the phone or ready to record, the phone app open, the strip
    // emptied, its source row, whether it holds chops or a loop, whether it lies over an area.
    virtual bool isChopStripWaitingForPhone() = 0;
    virtual bool isChopStripReadyToRecord() = 0;
    virtual void setChopStripPhoneOpen (bool open) = 0;
    virtual void clearChopStrip() = 0;
    virtual void setChopStripInput (const ChopStripInput& input) = 0;
    virtual bool breakHasChops() = 0;
    virtual bool breakHasLoop() = 0;
    virtual bool chopStripCovers (juce::Rectangle<int> area) = 0;
    // The chop panel follows the workbench's band and the sound selected there (each tick).
    virtual void followWorkbenchChops (SoundBand& band, const juce::String& soundId, bool inWorkbench) = 0;

    // What the library section offers: the sound browser (its page and its workbench mode), the
    // grooves, the saved takes (their names and the browser's bounds in the
    // window, where a name field stays), the roll's pick and where the new-take popover opens
    // (empty: the band's slot).
    virtual void setBrowserWorkbench (bool on) = 0;
    virtual juce::String savedTakeName (const juce::File& file) const = 0;
    virtual juce::Rectangle<int> savedTakesArea() = 0;
    virtual void pickRollKitsInBrowser() = 0;
    virtual juce::Rectangle<int> newTakeAnchor() const noexcept = 0;
    // The saved takes opened from the band's TAKES key, a groove dropped on the lanes, the part
    // of the window the groove panel hides, the sound browser's place and whether it shows, its
    // deal of cards, its repaint, the take packs page's places in the window, the packs it
    // counts and a saved take shown.
    virtual void toggleSavedTakes() = 0;
    virtual void auditionGroove (const juce::String& id) = 0;
    virtual juce::Rectangle<int> grooveHiddenArea() = 0;
    virtual juce::Rectangle<int> browserHiddenArea() = 0;
    virtual juce::Point<int> soundBrowserOrigin() = 0;
    virtual bool isSoundBrowserShown() = 0;
    virtual void dealSoundBrowser() = 0;
    virtual void repaintSoundBrowser() = 0;
    virtual juce::Rectangle<int> packsPageInWindow (juce::Rectangle<int> area) = 0;
    virtual void showPackCount (int packs, bool newPackWaiting) = 0;
    virtual void revealSavedTake (const juce::File& file) = 0;
    // The workbench's page in the browser: whether the browser shows, has settled or is leaving
    // the workbench, the picture of the workbench it holds while it moves, its name field, and
    // whether a compact browser leaves the band showing; what the browser or the groove panel's
    // hidden part lies over.
    virtual bool isSoundBrowserVisible() = 0;
    virtual bool isSoundBrowserSettled() = 0;
    virtual bool isBrowserLeavingWorkbench() = 0;
    virtual void setBrowserWorkbenchCover (const juce::Image& picture, bool show) = 0;
    virtual void showBrowserWorkbenchCover (bool show) = 0;
    virtual bool holdsBrowserWorkbenchCover() = 0;
    virtual juce::Rectangle<int> browserNameFieldArea() = 0;
    virtual bool browserLeavesBandShowing() = 0;
    virtual bool soundBrowserCovers (juce::Rectangle<int> area) = 0;
    virtual bool grooveBrowserHides (juce::Rectangle<int> area) = 0;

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
    // The chop strip's and the ambiance row's input menus and phone key, the sound browser's
    // NEW KIT key, and the browser's layout the workbench's page follows.
    virtual void showBreakMicMenu (juce::Rectangle<int> anchor) = 0;
    virtual void recordBreakOnPhone() = 0;
    virtual void showAmbianceMicMenu (juce::Rectangle<int> anchor) = 0;
    virtual void startBuiltKit() = 0;
    virtual void browserLayoutChanged (bool moving) = 0;

    // What the takes section offers: the take packs, the kit cards and the built kit's export, a
    // kit name not yet taken, and the artist name.
    virtual juce::String takesPackTitle() const = 0;
    virtual void openTakePackCard (std::vector<Take> takes, bool fromRow, const juce::String& title,
                                   juce::Rectangle<int> anchor) = 0;
    virtual void showBuiltKitCard (bool focusArtist, juce::Rectangle<int> anchor, bool isNew) = 0;
    virtual void exportBuiltKit (juce::Rectangle<int> anchor) = 0;
    virtual juce::String freeKitName (const juce::String& wanted, const juce::String& kitId = {}) const = 0;
    virtual void setArtistName (const juce::String& name, bool announce) = 0;
    // The row's takes sent as a pack, a kit tile's card, the export sheet from its key, whether
    // it shows and its phone face, the take packs page the saved-takes browser holds.
    virtual void sendRowAsPack (juce::Rectangle<int> anchor) = 0;
    virtual void showCardKit (const juce::String& key, juce::Rectangle<int> anchor) = 0;
    virtual void toggleExportSheet (juce::Rectangle<int> segmentInWindow) = 0;
    virtual bool isExportSheetShown() const noexcept = 0;
    virtual void updateExportPhoneFace() = 0;
    virtual juce::Component& takePacksPage() noexcept = 0;

    // What the settings section offers: the welcome tour's cheer and the phone page.
    virtual void tourCheer() = 0;
    virtual void openPhonePage() = 0;
    // What the tour and the settings window are told: a genre or a kit picked, whether the tour
    // is open, the library folder moved, the phone kit's sounds, the artist name.
    virtual void tourGenrePicked (const juce::String& genre, bool percussion) = 0;
    virtual void tourKitPicked (const juce::String& kitName) = 0;
    virtual bool isTourOpen() const noexcept = 0;
    virtual void libraryFolderChanged() = 0;
    virtual void showPhoneKitSounds (const juce::String& phoneKitId) = 0;
    virtual void showArtistName (const juce::String& name) = 0;

protected:
    EditorShell() = default;
    EditorShell (const EditorShell&) = delete;
    EditorShell& operator= (const EditorShell&) = delete;
};
} // namespace dusker
