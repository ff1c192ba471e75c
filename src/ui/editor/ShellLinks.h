#pragma once
// The window's side of the interface its sections reach it through: one object the sections are
// built with, answering each ask from the section or the shell's own part that holds it.
#include "ui/editor/shell/EditorShell.h"
#include "ui/editor/shell/PagesAndPanels.h"

namespace dusker
{
class DuskerEditor;

class ShellLinks final : public EditorShell
{
public:
    explicit ShellLinks (DuskerEditor& editor);

    // The window.
    juce::Component& window() noexcept override;
    juce::DragAndDropContainer& dragContainer() noexcept override;
    const editorlayout::Regions& layoutRegions() const noexcept override;
    const editor::TickState& tickState() const noexcept override;
    editor::TickState& tickState() noexcept override;
    const editor::TickParameters& heldParameters() const noexcept override;
    double nowMs() override;
    bool isWindowOnScreen() override;
    void applyUiScale (float scale, bool remember) override;
    float interfaceScale() const noexcept override;
    void layoutOverlays() override;
    void hideScrim() override;
    void raiseOverWorkbench() override;
    const juce::String& takeTitle() const noexcept override;
    juce::String& loadedTakeFile() noexcept override;
    void releaseHeldPadKeys() noexcept override;
    juce::String noteName (unsigned note) const override;
    void externalFileDrag (const juce::StringArray& files) override;
    void probeDroppedFiles (const juce::StringArray& files, juce::Point<int> position) override;
    bool dropSoundFiles (const juce::StringArray& files, juce::Point<int> position) override;
    const SoundDropTargets& dropTargets() const noexcept override;
    void endExternalDrag() override;
    bool placeSound (const SampleRef& ref, Role role, const juce::String& name, SoundPlacement& placement) override;
    void showAddLaneMenu (juce::Rectangle<int> anchor) override;

    // Captions and hover help.
    void showCaption (const juce::String& text) override;
    void showHoverHelp (const juce::String& text) override;
    void clearCaption() override;

    // Overlays and menus.
    InkMenu& inkMenu() noexcept override;
    OverlayChain& overlayChain() noexcept override;
    void dismissOverlays (const juce::Component* except) override;
    bool closeTopOverlay() override;
    void raiseFloatingLayers() override;
    void nameInline (juce::Rectangle<int> anchor, const juce::String& text, std::function<void (juce::String)> onName, juce::Rectangle<int> within = {}) override;
    void showMidiLinkMenu (int slot, juce::Rectangle<int> anchor) override;

    // Pages and side panels.
    void setPage (editor::Page page) override;
    editor::Page pageNow() const noexcept override;
    void setPanel (editor::Panel mode) override;
    editor::Panel panelModeNow() const noexcept override;
    void finishPageTransition() override;

    // Refresh notices.
    void patternChanged() override;
    void patternChanged (const juce::String& label) override;
    void refreshAfterEdit (const juce::String& label, bool rebuildDisc) override;
    void refreshAfterCommit (bool rebuildDisc) override;
    void sessionChanged() override;
    bool undo() override;
    bool redo() override;
    void reportExportWritten (const juce::File& file) override;
    void refreshSoundBand() override;
    void refreshBand() override;
    void refreshMixer() override;
    void refreshMixerDeck() override;
    void refreshSavedTakes (bool revealNew) override;
    void refreshTakePacks (bool force) override;
    void syncSoundBrowser() override;
    void publishMeterFocus() override;
    void feedSoundBand() override;
    void feedSoundStatus (int lanesSelected) override;

    // The selected lane, the transport, kits and MIDI learn.
    int selectedLaneNow() const noexcept override;
    void selectLane (int lane) override;
    void showFocusInPanels (int lane) override;
    void togglePlay() override;
    void ensurePlaying() override;
    bool useLibraryKit (int index) override;
    juce::String shownKitName() const override;
    void stopMidiLearn() override;
    void listenForPadNote (int lane) override;

    // The library.
    EditorLibrary& libraryDesk() noexcept override;

    // Of the pattern section.
    void showTakeMenu (int take, juce::Rectangle<int> anchor) override;
    void saveTake (int take, juce::Rectangle<int> anchor, const juce::String& crate) override;
    void loadSavedTake (const juce::String& path) override;
    void setLaneKind (const juce::String& packId, const juce::String& sampleId, SoundKind kind) override;
    void rememberRollKnobs() override;
    const editor::KnobGesture& knobGesture() const noexcept override;
    void endKnobGesture() override;
    bool followFeelDials() override;
    void clearSequencer() override;
    void clearOtherTakes() override;
    bool isPadsView() const noexcept override;
    bool isMidiOutMode() const noexcept override;
    juce::Rectangle<int> midiOutKeyArea() const noexcept override;
    void choosePadMap (int map) override;
    void showTakesSending (bool sending) override;
    juce::Rectangle<int> genreChipArea() override;
    void openGenrePicker() override;
    bool isGenrePickerShown() const noexcept override;
    juce::Rectangle<int> genrePickerPanel (int extraWidth, int height) const override;
    void dismissGenrePicker() override;
    void setRollColour (bool on) override;
    juce::StringArray chosenRollKeys() const override;
    void toggleRollWith (const juce::String& key) override;
    void toggleLaneSolo (int lane, bool exclusive) override;
    void toggleLaneMute (int lane) override;
    void beginFeelDrag (bool humanize) override;
    void dragFeel (bool humanize, float dy, bool fine) override;
    void resetFeel (bool humanize) override;
    bool readFeelDials() override;
    bool keepPackTake (const juce::String& packId, int packTake, int slot) override;
    Take captureTake() const override;
    bool hasCurrentTake() const noexcept override;
    void selectTake (int index, bool storeFirst) override;
    void loadTake (Take take, int index, const juce::String& caption, bool ownTempo) override;
    int putInRow (Take& take, int slot) override;
    void requestNewTake() override;
    void loadGroove (const GroovePreset& groove) override;
    void loadGroovePreset (int index) override;
    int lastGroovePreset() const override;
    juce::String loadedGrooveName() override;
    void lowerLanes (int push) override;
    void putFaceSwitchBehind (juce::Component& layer) override;
    void setBandOverlaid (bool overlaid) override;
    juce::Image bandPicture() override;
    juce::Image bandBackdrop() override;
    juce::Rectangle<int> takeDiscArea (int take) override;
    void paintVinylInto (juce::Graphics& g, juce::Rectangle<float> square) override;
    void setVinylCovered (bool covered) override;
    bool isVinylMoving() const override;
    unsigned selectedLaneMask() const noexcept override;
    void flashLanes (const std::vector<int>& lanes) override;
    void flashPad (int lane, float velocity) override;
    void refreshLane (int lane) override;
    int sequencerTop() const noexcept override;
    int sequencerPanelLayer() override;
    void scrollToLane (int lane) override;
    void setCardDrops (const juce::String& instance, int sounds, int chops) override;
    float noteGrid() const noexcept override;
    void rewindSequencerView() noexcept override;

    // Of the chrome section.
    void setWheelGesture() override;
    bool showFeelDials (const juce::String& label, juce::Colour colour, float swing, float loose) override;
    void setUpdateOffered (bool offered) override;
    void setExportSheetShowing (bool showing) override;
    juce::Rectangle<int> kitChooserArea() const noexcept override;
    juce::String captionText() const override;
    bool isHoverHelpOn() const noexcept override;
    void setHoverHelpOn (bool on) override;
    void showCaptionFailure (const juce::String& text) override;
    void raiseCaption() override;

    // Of the mixer section.
    std::map<juce::String, float> masterEffectValues() const override;
    void followMasterEffects() override;
    bool isFxPanelShown() const override;
    void dismissFxPanel() override;
    void openFxPanelOn (std::function<Lane*()> findLane, int module, juce::Colour accent, juce::Rectangle<int> anchor) override;

    // Of the sound section.
    bool isChopStripOpen() const noexcept override;
    void openBreakRecorder (bool phone) override;
    void importBreakFile (const juce::File& file, const juce::String& name, int source, bool openStrip) override;
    bool isAmbianceArmed() const noexcept override;
    void setAmbianceArmed (bool armed) override;
    int armedAmbianceLaneNow() const noexcept override;
    bool isAmbianceRecording() const noexcept override;
    void armAmbiance (int lane) override;
    void refreshAmbianceRecording() override;
    bool isBlankAmbianceLane (int lane) const override;
    void adoptChopBank (std::shared_ptr<const ChopBank::Bank> bank) override;
    int focusedWorkbenchChop() override;
    void hearWorkbenchChop (int chop) override;
    void useChopOnLane (int chop, int lane) override;
    int soundBandSection() const noexcept override;
    int soundBandLane() const noexcept override;
    int soundBandLayer() const noexcept override;
    juce::Rectangle<int> opaqueSoundBandAbove (const juce::Component& below) const override;
    bool isChopStripWaitingForPhone() override;
    bool isChopStripReadyToRecord() override;
    void setChopStripPhoneOpen (bool open) override;
    void clearChopStrip() override;
    void setChopStripInput (const ChopStripInput& input) override;
    bool breakHasChops() override;
    bool breakHasLoop() override;
    bool chopStripCovers (juce::Rectangle<int> area) override;
    void followWorkbenchChops (SoundBand& band, const juce::String& soundId, bool inWorkbench) override;

    // Of the library section.
    void setBrowserWorkbench (bool on) override;
    juce::String savedTakeName (const juce::File& file) const override;
    juce::Rectangle<int> savedTakesArea() override;
    void pickRollKitsInBrowser() override;
    juce::Rectangle<int> newTakeAnchor() const noexcept override;
    void toggleSavedTakes() override;
    void auditionGroove (const juce::String& id) override;
    juce::Rectangle<int> grooveHiddenArea() override;
    juce::Rectangle<int> browserHiddenArea() override;
    juce::Point<int> soundBrowserOrigin() override;
    bool isSoundBrowserShown() override;
    void dealSoundBrowser() override;
    void repaintSoundBrowser() override;
    juce::Rectangle<int> packsPageInWindow (juce::Rectangle<int> area) override;
    void showPackCount (int packs, bool newPackWaiting) override;
    void revealSavedTake (const juce::File& file) override;
    bool isSoundBrowserVisible() override;
    bool isSoundBrowserSettled() override;
    bool isBrowserLeavingWorkbench() override;
    void setBrowserWorkbenchCover (const juce::Image& picture, bool show) override;
    void showBrowserWorkbenchCover (bool show) override;
    bool holdsBrowserWorkbenchCover() override;
    juce::Rectangle<int> browserNameFieldArea() override;
    bool browserLeavesBandShowing() override;
    bool soundBrowserCovers (juce::Rectangle<int> area) override;
    bool grooveBrowserHides (juce::Rectangle<int> area) override;

    // Of the workbench section.
    bool isInWorkbench() const noexcept override;
    void commitKitEffect() override;
    bool micReady (std::function<void()> afterGrant) override;
    std::unique_ptr<kit::CaptureSource> makeMicCapture() override;
    bool phoneReady (bool captionWhenNot) override;
    bool waitsForPhone() override;
    void followPhoneWaits (bool landedChanged) override;
    void recordAmbianceOnPhone() override;
    bool ambianceOnPhone() const noexcept override;
    bool endAmbianceOnPhone() override;
    void showPhoneWell (SoundBand::WellState& state) override;
    bool layerRecordArmed() const noexcept override;
    void kitRecord (bool newSound) override;
    void showKitMicMenu (juce::Rectangle<int> anchor) override;
    void revealKitSound (const juce::String& soundId) override;
    void deleteBuiltKit (const juce::String& kitId) override;
    void showBreakMicMenu (juce::Rectangle<int> anchor) override;
    void recordBreakOnPhone() override;
    void showAmbianceMicMenu (juce::Rectangle<int> anchor) override;
    void startBuiltKit() override;
    void browserLayoutChanged (bool moving) override;

    // Of the takes section.
    juce::String takesPackTitle() const override;
    void openTakePackCard (std::vector<Take> takes, bool fromRow, const juce::String& title, juce::Rectangle<int> anchor) override;
    void showBuiltKitCard (bool focusArtist, juce::Rectangle<int> anchor, bool isNew) override;
    void exportBuiltKit (juce::Rectangle<int> anchor) override;
    juce::String freeKitName (const juce::String& wanted, const juce::String& kitId = {}) const override;
    void setArtistName (const juce::String& name, bool announce) override;
    void sendRowAsPack (juce::Rectangle<int> anchor) override;
    void showCardKit (const juce::String& key, juce::Rectangle<int> anchor) override;
    void toggleExportSheet (juce::Rectangle<int> segmentInWindow) override;
    bool isExportSheetShown() const noexcept override;
    void updateExportPhoneFace() override;
    juce::Component& takePacksPage() noexcept override;

    // Of the settings section.
    void tourCheer() override;
    void openPhonePage() override;
    void tourGenrePicked (const juce::String& genre, bool percussion) override;
    void tourKitPicked (const juce::String& kitName) override;
    bool isTourOpen() const noexcept override;
    void libraryFolderChanged() override;
    void showPhoneKitSounds (const juce::String& phoneKitId) override;
    void showArtistName (const juce::String& name) override;

private:
    DuskerEditor& ed;
};
} // namespace dusker
