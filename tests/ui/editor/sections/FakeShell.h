/*
 * Implements the editor shell and its section roles in one class with empty answers, so that a
 * section can call whatever it likes and nothing happens. Each role getter returns the object
 * itself, and the calls made through it end in the bodies below: commands do nothing, and
 * questions get a default value. A few parts are real members, because the interface returns them
 * by reference and a section may read, fill or keep them. Those members are public, so a test can
 * place widgets on the window or look at what a section has written. No setter changes what a
 * getter answers.
 */
#pragma once
// A shell that answers every ask of a section with nothing, so one section can be made, wired,
// laid out and ticked without the window; what it holds stands in for the window's own.
#include "kitbuilder/CaptureSource.h"
#include "processor/DuskerProcessor.h"
#include "ui/editor/shell/ComponentWindow.h"
#include "ui/editor/shell/EditorLibrary.h"
#include "ui/editor/shell/EditorShell.h"
#include "ui/sequencer/OverlayChain.h"
#include "ui/sequencer/SoundDropTargets.h"
#include "ui/toolkit/InkMenu.h"
#include "ProcessorFields.h"

namespace dusker::test
{
// Final, with each inherited role's pure methods needing a body here: a method added to a role as
// pure virtual has to be added to this class too, or the class becomes abstract and can't be made.
class FakeShell final :
                        public EditorShell,
                        public editor::DropsRole,
                        public editor::PagesRole,
                        public editor::NoticesRole,
                        public editor::OverlaysRole,
                        public editor::PatternRole,
                        public editor::MixerRole,
                        public editor::SoundRole,
                        public editor::LibraryRole,
                        public editor::WorkbenchRole,
                        public editor::TakesRole,
                        public editor::SettingsRole,
                        public editor::ChromeRole
{
public:
    // The processor comes from outside and isn't owned here. The library desk receives this shell
    // while the shell is still being constructed.
    explicit FakeShell (DuskerProcessor& processor) : heldParameters_ (fieldsOf (processor).parameters), libraryDesk_ (*this, processor) {}

    // The window the section's widgets go on.
    struct Window : juce::Component, juce::DragAndDropContainer
    {
    };
    Window window_;
    // Wraps window_, so it must stay declared after it: members are made in the order of
    // declaration and destroyed in reverse.
    editor::ComponentWindow windowRole_ { window_ };
    // The getter gives only const access, so a test that wants other regions changes this member
    // directly.
    editorlayout::Regions layoutRegions_;
    editor::TickState tickState_;
    editor::TickParameters heldParameters_;
    // Held as a member because takeTitle() returns a reference, which a temporary string could not
    // back.
    juce::String takeTitle_;
    // Handed out as a changeable reference, so a name that a section writes stays here for a test
    // to read.
    juce::String loadedTakeFile_;
    OverlayChain overlayChain_;
    SoundDropTargets dropTargets_;
    // A real menu, which this class does not put on window_.
    InkMenu inkMenu_;
    editor::KnobGesture knobGesture_;
    // A bare component in place of the page, there so that takePacksPage() has something to refer
    // to.
    juce::Component takePacksPage_;
    // Last: the library desk is made with the shell around it.
    EditorLibrary libraryDesk_;

    // Returns the wrapper, while dragContainer() returns the window itself; both lead to the same
    // component.
    editor::WindowRole& window() noexcept override { return windowRole_; }
    juce::DragAndDropContainer& dragContainer() noexcept override { return window_; }
    const editorlayout::Regions& layoutRegions() const noexcept override { return layoutRegions_; }
    const editor::TickState& tickState() const noexcept override { return tickState_; }
    // The const and the changeable getter share one object, so what a section writes through this
    // one is read back through the other.
    editor::TickState& tickState() noexcept override { return tickState_; }
    const editor::TickParameters& heldParameters() const noexcept override { return heldParameters_; }
    // Time stands at 0, so the time elapsed between two calls is 0 as well, however many ticks a
    // test runs.
    double nowMs() override { return {}; }
    // An empty brace gives false for a bool, so a section is told that its window is not on
    // screen.
    bool isWindowOnScreen() override { return {}; }
    void applyUiScale (float, bool) override {}
    // One of the few answers that isn't an empty value: with {} the scale would be 0, and sizes
    // multiplied by it would vanish.
    float interfaceScale() const noexcept override { return 1.0f; }
    const juce::String& takeTitle() const noexcept override { return takeTitle_; }
    juce::String& loadedTakeFile() noexcept override { return loadedTakeFile_; }
    void releaseHeldPadKeys() noexcept override {}
    juce::String noteName (unsigned) const override { return {}; }
    // Captions sent through the shell are dropped. A test of what is shown has to ask the section
    // that shows it.
    void showCaption (const juce::String&) override {}
    void showHoverHelp (const juce::String&) override {}
    void clearCaption() override {}
    OverlayChain& overlayChain() noexcept override { return overlayChain_; }
    // The callback is dropped without being called, so whatever a section does with the new name
    // never runs here.
    void nameInline (juce::Rectangle<int>, const juce::String&, std::function<void (juce::String)>, juce::Rectangle<int>) override {}
    juce::String shownKitName() const override { return {}; }
    // The real desk, made with this shell, so what the desk asks of its shell also ends in the
    // empty answers here.
    EditorLibrary& libraryDesk() noexcept override { return libraryDesk_; }
    // This getter and those down to chrome() return the same object, so no role has any state of
    // its own, and a call through one role can't be told from a call through another.
    editor::DropsRole& drops() noexcept override { return *this; }
    editor::PagesRole& pages() noexcept override { return *this; }
    editor::NoticesRole& notices() noexcept override { return *this; }
    editor::OverlaysRole& overlays() noexcept override { return *this; }
    editor::PatternRole& pattern() noexcept override { return *this; }
    editor::MixerRole& mixer() noexcept override { return *this; }
    editor::SoundRole& sound() noexcept override { return *this; }
    editor::LibraryRole& library() noexcept override { return *this; }
    editor::WorkbenchRole& workbench() noexcept override { return *this; }
    editor::TakesRole& takes() noexcept override { return *this; }
    editor::SettingsRole& settings() noexcept override { return *this; }
    // The shell's own empty role, even when the section under test is the chrome section; to reach
    // the real one, a test goes to the section directly.
    editor::ChromeRole& chrome() noexcept override { return *this; }
    void externalFileDrag (const juce::StringArray&) override {}
    void probeDroppedFiles (const juce::StringArray&, juce::Point<int>) override {}
    // False tells the caller that the files were not taken.
    bool dropSoundFiles (const juce::StringArray&, juce::Point<int>) override { return {}; }
    const SoundDropTargets& dropTargets() const noexcept override { return dropTargets_; }
    void endExternalDrag() override {}
    // Returns false and leaves the SoundPlacement as the caller passed it, so a caller sees only
    // what it had put there itself.
    bool placeSound (const SampleRef&, Role, const juce::String&, SoundPlacement&) override { return {}; }
    void showAddLaneMenu (juce::Rectangle<int>) override {}
    void setPage (editor::Page) override {}
    // The enumerator whose value is 0, whatever was last passed to setPage; a section can't turn
    // the page and then find it turned.
    editor::Page pageNow() const noexcept override { return {}; }
    void setPanel (editor::Panel) override {}
    // Fixed in the same way as the page: setPanel has no effect on it.
    editor::Panel panelModeNow() const noexcept override { return {}; }
    void finishPageTransition() override {}
    // Announcing a change reaches nobody, so a section that expects to be refreshed in return has
    // to be refreshed by the test.
    void patternChanged() override {}
    void patternChanged (const juce::String&) override {}
    void refreshAfterEdit (const juce::String&, bool) override {}
    void refreshAfterCommit (bool) override {}
    void sessionChanged() override {}
    // Undo and redo both report false, and no history is touched.
    bool undo() override { return {}; }
    bool redo() override { return {}; }
    void reportExportWritten (const juce::File&) override {}
    void layoutOverlays() override {}
    void hideScrim() override {}
    void raiseOverWorkbench() override {}
    // The same menu on every call, so rows that a section puts in stay there for a test to
    // inspect.
    InkMenu& inkMenu() noexcept override { return inkMenu_; }
    void dismissOverlays (const juce::Component*) override {}
    bool closeTopOverlay() override { return {}; }
    void raiseFloatingLayers() override {}
    void refreshSoundBand() override {}
    void refreshBand() override {}
    void publishMeterFocus() override {}
    // Answers 0, which as an index is the first lane and not "none"; selectLane does not move it.
    int selectedLaneNow() const noexcept override { return {}; }
    void selectLane (int) override {}
    void showTakeMenu (int, juce::Rectangle<int>) override {}
    void saveTake (int, juce::Rectangle<int>, const juce::String&) override {}
    void loadSavedTake (const juce::String&) override {}
    void setLaneKind (const juce::String&, const juce::String&, SoundKind) override {}
    void rememberRollKnobs() override {}
    // Refers to the member, and endKnobGesture leaves that member as it is.
    const editor::KnobGesture& knobGesture() const noexcept override { return knobGesture_; }
    void endKnobGesture() override {}
    bool followFeelDials() override { return {}; }
    void clearSequencer() override {}
    void clearOtherTakes() override {}
    bool isPadsView() const noexcept override { return {}; }
    bool isMidiOutMode() const noexcept override { return {}; }
    juce::Rectangle<int> midiOutKeyArea() const noexcept override { return {}; }
    void choosePadMap (int) override {}
    void showTakesSending (bool) override {}
    // An empty rectangle at 0, 0; the other area questions below are answered the same way.
    juce::Rectangle<int> genreChipArea() override { return {}; }
    void openGenrePicker() override {}
    bool isGenrePickerShown() const noexcept override { return {}; }
    juce::Rectangle<int> genrePickerPanel (int, int) const override { return {}; }
    void dismissGenrePicker() override {}
    void setRollColour (bool) override {}
    juce::StringArray chosenRollKeys() const override { return {}; }
    // Toggling leaves no mark: chosenRollKeys stays empty however often this is called.
    void toggleRollWith (const juce::String&) override {}
    void toggleLaneSolo (int, bool) override {}
    void toggleLaneMute (int) override {}
    void beginFeelDrag (bool) override {}
    void dragFeel (bool, float, bool) override {}
    void resetFeel (bool) override {}
    bool readFeelDials() override { return {}; }
    bool keepPackTake (const juce::String&, int, int) override { return {}; }
    // A default Take, made anew on each call, so nothing of the processor's pattern is in it.
    Take captureTake() const override { return {}; }
    bool hasCurrentTake() const noexcept override { return {}; }
    void selectTake (int, bool) override {}
    void loadTake (Take, int, const juce::String&, bool) override {}
    // Returns 0 and leaves the take it was given unchanged.
    int putInRow (Take&, int) override { return {}; }
    void requestNewTake() override {}
    void loadGroove (const GroovePreset&) override {}
    void loadGroovePreset (int) override {}
    int lastGroovePreset() override { return {}; }
    juce::String loadedGrooveName() override { return {}; }
    void lowerLanes (int) override {}
    void putFaceSwitchBehind (juce::Component&) override {}
    void setBandOverlaid (bool) override {}
    // A null image, with no pixels and no size, so code that draws it must cope with an invalid
    // picture.
    juce::Image bandPicture() override { return {}; }
    juce::Image bandBackdrop() override { return {}; }
    juce::Rectangle<int> takeDiscArea (int) override { return {}; }
    void paintVinylInto (juce::Graphics&, juce::Rectangle<float>) override {}
    void setVinylCovered (bool) override {}
    bool isVinylMoving() const override { return {}; }
    // No bit is set, although selectedLaneNow answers 0. The two don't describe one selection, so
    // a section that compares them finds lane 0 named but not in the mask.
    unsigned selectedLaneMask() const noexcept override { return {}; }
    void flashLanes (const std::vector<int>&) override {}
    void flashPad (int, float) override {}
    void refreshLane (int) override {}
    int sequencerTop() const noexcept override { return {}; }
    int sequencerPanelLayer() override { return {}; }
    void scrollToLane (int) override {}
    void setCardDrops (const juce::String&, int, int) override {}
    float noteGrid() const noexcept override { return {}; }
    void rewindSequencerView() noexcept override {}
    void refreshMixer() override {}
    void refreshMixerDeck() override {}
    void showFocusInPanels (int) override {}
    // An empty map: looking up an effect by its key finds no entry.
    std::map<juce::String, float> masterEffectValues() const override { return {}; }
    void followMasterEffects() override {}
    bool isFxPanelShown() const override { return {}; }
    void dismissFxPanel() override {}
    // The function that would give the lane is never called, so a lane that no longer exists does
    // no harm here.
    void openFxPanelOn (std::function<Lane*()>, int, juce::Colour, juce::Rectangle<int>) override {}
    void feedSoundBand() override {}
    void feedSoundStatus (int) override {}
    bool isChopStripOpen() const noexcept override { return {}; }
    void openBreakRecorder (bool) override {}
    void importBreakFile (const juce::File&, const juce::String&, int, bool) override {}
    bool isAmbianceArmed() const noexcept override { return {}; }
    void setAmbianceArmed (bool) override {}
    // Answers 0 while isAmbianceArmed answers false, so the number tells nothing by itself;
    // armAmbiance changes neither.
    int armedAmbianceLaneNow() const noexcept override { return {}; }
    bool isAmbianceRecording() const noexcept override { return {}; }
    void armAmbiance (int) override {}
    void refreshAmbianceRecording() override {}
    bool isBlankAmbianceLane (int) const override { return {}; }
    // The shared pointer arrives by value and is let go on return, so this shell does not keep the
    // bank alive.
    void adoptChopBank (std::shared_ptr<const ChopBank::Bank>) override {}
    int focusedWorkbenchChop() override { return {}; }
    void hearWorkbenchChop (int) override {}
    // The sound band is passed by reference and left as it was.
    void followWorkbenchChops (SoundBand&, const juce::String&, bool) override {}
    void useChopOnLane (int, int) override {}
    // Section, lane and layer are all 0, fixed answers that do not follow any sound band a test
    // may have made.
    int soundBandSection() const noexcept override { return {}; }
    int soundBandLane() const noexcept override { return {}; }
    int soundBandLayer() const noexcept override { return {}; }
    juce::Rectangle<int> opaqueSoundBandAbove (const juce::Component&) const override { return {}; }
    bool isChopStripWaitingForPhone() override { return {}; }
    bool isChopStripReadyToRecord() override { return {}; }
    void setChopStripPhoneOpen (bool) override {}
    void clearChopStrip() override {}
    void setChopStripInput (const ChopStripInput&) override {}
    bool breakHasChops() override { return {}; }
    bool breakHasLoop() override { return {}; }
    // False for any rectangle, as with the other covering questions, so a section never finds
    // itself hidden behind something.
    bool chopStripCovers (juce::Rectangle<int>) override { return {}; }
    void refreshSavedTakes (bool) override {}
    void syncSoundBrowser() override {}
    void setBrowserWorkbench (bool) override {}
    juce::String savedTakeName (const juce::File&) const override { return {}; }
    juce::Rectangle<int> savedTakesArea() override { return {}; }
    void pickRollKitsInBrowser() override {}
    juce::Rectangle<int> newTakeAnchor() const noexcept override { return {}; }
    void toggleSavedTakes() override {}
    void auditionGroove (const juce::String&) override {}
    juce::Rectangle<int> grooveHiddenArea() override { return {}; }
    juce::Rectangle<int> browserHiddenArea() override { return {}; }
    juce::Point<int> soundBrowserOrigin() override { return {}; }
    bool isSoundBrowserShown() override { return {}; }
    void dealSoundBrowser() override {}
    void repaintSoundBrowser() override {}
    juce::Rectangle<int> packsPageInWindow (juce::Rectangle<int>) override { return {}; }
    void showPackCount (int, bool) override {}
    void revealSavedTake (const juce::File&) override {}
    // Neither visible here nor settled in the next answer, so a section waiting for the browser to
    // settle keeps waiting.
    bool isSoundBrowserVisible() override { return {}; }
    bool isSoundBrowserSettled() override { return {}; }
    bool isBrowserLeavingWorkbench() override { return {}; }
    void setBrowserWorkbenchCover (const juce::Image&, bool) override {}
    void showBrowserWorkbenchCover (bool) override {}
    bool holdsBrowserWorkbenchCover() override { return {}; }
    juce::Rectangle<int> browserNameFieldArea() override { return {}; }
    bool browserLeavesBandShowing() override { return {}; }
    bool soundBrowserCovers (juce::Rectangle<int>) override { return {}; }
    bool grooveBrowserHides (juce::Rectangle<int>) override { return {}; }
    bool isInWorkbench() const noexcept override { return {}; }
    void commitKitEffect() override {}
    // Refuses the microphone and drops the callback, so a section that waits to be called back
    // stays where it is.
    bool micReady (std::function<void()>) override { return {}; }
    // A null pointer: there is no capture source, and a caller has to test for that before using
    // it.
    std::unique_ptr<kit::CaptureSource> makeMicCapture() override { return {}; }
    // With this and waitsForPhone both false, the phone is neither ready nor awaited.
    bool phoneReady (bool) override { return {}; }
    bool waitsForPhone() override { return {}; }
    void followPhoneWaits (bool) override {}
    void recordAmbianceOnPhone() override {}
    bool ambianceOnPhone() const noexcept override { return {}; }
    bool endAmbianceOnPhone() override { return {}; }
    // Leaves the state as the caller filled it in, with nothing about a phone added.
    void showPhoneWell (SoundBand::WellState&) override {}
    bool layerRecordArmed() const noexcept override { return {}; }
    void kitRecord (bool) override {}
    void showKitMicMenu (juce::Rectangle<int>) override {}
    void revealKitSound (const juce::String&) override {}
    void deleteBuiltKit (const juce::String&) override {}
    void showBreakMicMenu (juce::Rectangle<int>) override {}
    void recordBreakOnPhone() override {}
    void showAmbianceMicMenu (juce::Rectangle<int>) override {}
    void startBuiltKit() override {}
    void browserLayoutChanged (bool) override {}
    void refreshTakePacks (bool) override {}
    juce::String takesPackTitle() const override { return {}; }
    // The takes come by value and are destroyed on return.
    void openTakePackCard (std::vector<Take>, bool, const juce::String&, juce::Rectangle<int>) override {}
    void showBuiltKitCard (bool, juce::Rectangle<int>, bool) override {}
    void exportBuiltKit (juce::Rectangle<int>) override {}
    // Empty whatever name is asked for, so the wish does not come back even when nothing else has
    // that name.
    juce::String freeKitName (const juce::String&, const juce::String&) const override { return {}; }
    void setArtistName (const juce::String&, bool) override {}
    void sendRowAsPack (juce::Rectangle<int>) override {}
    void showCardKit (const juce::String&, juce::Rectangle<int>) override {}
    void toggleExportSheet (juce::Rectangle<int>) override {}
    bool isExportSheetShown() const noexcept override { return {}; }
    void updateExportPhoneFace() override {}
    // The same component on every call, so a section can add it to a parent or give it bounds; it
    // is destroyed with the shell.
    juce::Component& takePacksPage() noexcept override { return takePacksPage_; }
    void tourCheer() override {}
    void openPhonePage() override {}
    void tourGenrePicked (const juce::String&, bool) override {}
    void tourKitPicked (const juce::String&) override {}
    bool isTourOpen() const noexcept override { return {}; }
    void libraryFolderChanged() override {}
    void showPhoneKitSounds (const juce::String&) override {}
    void showArtistName (const juce::String&) override {}
    void showMidiLinkMenu (int, juce::Rectangle<int>) override {}
    // Starts nothing in the processor, so a test that needs playback has to start it there.
    void togglePlay() override {}
    void ensurePlaying() override {}
    // False for any index: no kit is loaded, and the processor's sounds stay as they were.
    bool useLibraryKit (int) override { return {}; }
    void stopMidiLearn() override {}
    void listenForPadNote (int) override {}
    void setWheelGesture() override {}
    bool showFeelDials (const juce::String&, juce::Colour, float, float) override { return {}; }
    void setUpdateOffered (bool) override {}
    void setExportSheetShowing (bool) override {}
    juce::Rectangle<int> kitChooserArea() const noexcept override { return {}; }
    // Stays empty after showCaption as well, so this answer says nothing about what a section has
    // tried to show.
    juce::String captionText() const override { return {}; }
    // Remains false after setHoverHelpOn (true), so a section that flips the setting by reading it
    // first asks for true each time.
    bool isHoverHelpOn() const noexcept override { return {}; }
    void setHoverHelpOn (bool) override {}
    void showCaptionFailure (const juce::String&) override {}
    void raiseCaption() override {}
};
} // namespace dusker::test
