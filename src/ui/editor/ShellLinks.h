#pragma once
// The window's side of the interface its sections reach it through: one object the sections are
// built with, answering each ask from the section or the shell's own part that holds it.
#include "ui/editor/shell/EditorShell.h"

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
    CaptionChip& caption() noexcept override;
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
    void setPage (int page) override;
    int pageNow() const noexcept override;
    void setPanel (int mode) override;
    int panelModeNow() const noexcept override;
    void finishPageTransition() override;

    // Refresh notices.
    void patternChanged() override;
    void refreshAfterEdit (bool rebuildDisc) override;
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
    MachineBand& machineBand() noexcept override;
    SequencerPanel& sequencerPanelComponent() noexcept override;
    SequencerPage& sequencerPageOps() noexcept override;
    TakeRowOps& takeRowOps() noexcept override;
    class RollSettingsOps& rollSettingsOps() noexcept override;
    VinylDisc& vinylDisc() noexcept override;
    PadView& padViewComponent() noexcept override;
    editor::FaceSwitch& faceSwitchComponent() noexcept override;
    GenrePicker& genrePicker() noexcept override;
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

    // Of the chrome section.
    TopBar& topBarComponent() noexcept override;
    TransportBar& transportBarComponent() noexcept override;
    void setWheelGesture() override;

    // Of the mixer section.
    FxPanel& fxPanelView() noexcept override;
    std::map<juce::String, float> masterEffectValues() const override;
    void followMasterEffects() override;

    // Of the sound section.
    SoundBand& soundBandView() noexcept override;
    ChopStrip& breakStrip() noexcept override;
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
    void followWorkbenchChops (SoundBand& band, const juce::String& soundId, bool inWorkbench) override;

    // Of the library section.
    SoundBrowserPage& soundBrowserPage() noexcept override;
    void setBrowserWorkbench (bool on) override;
    void followBrowserLayout (std::function<void (bool moving)> follow) override;
    GrooveBrowser& grooveBrowser() noexcept override;
    SavedTakesBrowser& savedTakesBrowser() noexcept override;
    juce::String savedTakeName (const juce::File& file) const override;
    juce::Rectangle<int> savedTakesArea() override;
    void pickRollKitsInBrowser() override;
    juce::Rectangle<int> newTakeAnchor() const noexcept override;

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

    // Of the takes section.
    TakePacksView& takePacksView() noexcept override;
    ExportSheet& exportSheetComponent() noexcept override;
    juce::String takesPackTitle() const override;
    void openTakePackCard (std::vector<Take> takes, bool fromRow, const juce::String& title, juce::Rectangle<int> anchor) override;
    void showBuiltKitCard (bool focusArtist, juce::Rectangle<int> anchor, bool isNew) override;
    void exportBuiltKit (juce::Rectangle<int> anchor) override;
    juce::String freeKitName (const juce::String& wanted, const juce::String& kitId = {}) const override;
    void setArtistName (const juce::String& name, bool announce) override;

    // Of the settings section.
    SettingsOverlay& settingsOverlay() noexcept override;
    WelcomeTour& welcomeTour() noexcept override;
    void tourCheer() override;
    void openPhonePage() override;

private:
    DuskerEditor& ed;
};
} // namespace dusker
