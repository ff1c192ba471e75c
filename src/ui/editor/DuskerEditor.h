#pragma once
// Tolva's one window: a fixed logical 1100 x 668 surface magnified by the host's scale and the
// user's interface scale. It reaches the processor only through its operations and polls
// everything the audio thread or a worker changes in its 60 Hz tick. The operations are grouped
// by job below; each group's bodies live in a file of its own.
#include "grooves/roll/RollRequest.h"
#include "processor/DuskerProcessor.h"
#include "ui/editor/EditorGuards.h"
#include "ui/editor/shell/EditorShell.h"
#include "ui/editor/shell/EditorLayout.h"
#include "ui/editor/shell/EditorScale.h"
#include "ui/editor/shell/EditorSurfaces.h"
#include "ui/editor/shell/EditorTickState.h"
#include "ui/editor/shell/TickPacer.h"
#include "ui/editor/shell/TextFieldRest.h"
#include "ui/editor/FirstPressStart.h"
#include "ui/chrome/FaceSwitch.h"
#include "ui/editor/HitClock.h"
#include "ui/editor/ClearMenu.h"
#include "ui/editor/DrawerShade.h"
#include "ui/editor/InlineRename.h"
#include "ui/editor/MidiLearnStrip.h"
#include "ui/editor/shell/ShapeConstrainer.h"
#include "ui/editor/shell/ShownWatch.h"
#include "ui/editor/StepsStrip.h"
#include "ui/chrome/TopBar.h"
#include "ui/chrome/TransportBar.h"
#include "ui/generator/FeelPopover.h"
#include "ui/generator/GenrePicker.h"
#include "ui/generator/LoopRoller.h"
#include "ui/generator/MachineBand.h"
#include "ui/generator/RollSettingsOps.h"
#include "ui/generator/RollWithShelf.h"
#include "ui/generator/TakeRowOps.h"
#include "ui/mixer/AutoMixBar.h"
#include "ui/mixer/AutoMixRun.h"
#include "ui/mixer/AutoMixShow.h"
#include "ui/mixer/MasterOps.h"
#include "ui/mixer/MixChannelContext.h"
#include "ui/mixer/MixPresetCard.h"
#include "ui/mixer/MixPresetOps.h"
#include "ui/mixer/MixerPanel.h"
#include "ui/mixer/FxPanel.h"
#include "ui/mixer/PullEditor.h"
#include "ui/sequencer/OverlayChain.h"
#include "ui/sequencer/PadRecordStrip.h"
#include "ui/sequencer/PadView.h"
#include "ui/sequencer/SequencerPage.h"
#include "ui/sequencer/SoundDropTargets.h"
#include "analysis/ExternalAudioProbe.h"
#include "ui/sequencer/VinylDisc.h"
#include "kitbuilder/KitExport.h"
#include "kitbuilder/Recorder.h"
#include "ui/sound/SoundBand.h"
#include "ui/sound/SoundEdits.h"
#include "processor/RollPicks.h"
#include "ui/soundpanel/SoundPanel.h"
#include "ui/editor/EditorBreak.h"
#include "ui/editor/EditorChopPanel.h"
#include "ui/editor/EditorLibrary.h"
#include "ui/editor/EditorSoundBrowser.h"
#include "ui/takes/ExportSave.h"
#include "ui/takes/ExportHandles.h"
#include "ui/takes/ExportSheet.h"
#include "ui/takes/TakePackCard.h"
#include "ui/takes/TakePacksView.h"
#include "ui/takes/CoverWheel.h"
#include "ui/takes/KitCard.h"
#include "ui/takes/KitExportCard.h"
#include "ui/takes/SavedTakesBrowser.h"
#include "ui/takes/NewTakePopover.h"
#include "ui/browsers/GrooveBrowser.h"
#include "ui/settings/SettingsOverlay.h"
#include "ui/settings/WelcomeTour.h"
#include "ui/shared/RetryBackoff.h"
#include "ui/settings/AccountPanel.h"
#include "ui/settings/FeedbackNotice.h"
#include "diagnostics/CrashReport.h"
#include "ui/toolkit/CaptionChip.h"
#include "ui/toolkit/InkMenu.h"
#include "ui/toolkit/Overlays.h"
#include "ui/editor/EditorWorkbench.h"
#include "ui/editor/EditorPhoneSource.h"
#include "ui/workbench/KitBuilderPage.h"
#include "ui/shared/SourceMenuRows.h"

namespace dusker
{
class DuskerEditor : public juce::AudioProcessorEditor,
                     public juce::DragAndDropContainer,
                     public juce::FileDragAndDropTarget,
                     public juce::Timer,
                     public EditorShell
{
public:
    using OverlayScrim = editor::OverlayScrim;
    using ResizeGrip = editor::ResizeGrip;
    using HostKeyGuard = editor::HostKeyGuard;
    using FeelEscapeGuard = editor::FeelEscapeGuard;
    using UndoGestureBridge = editor::UndoGestureBridge;

    explicit DuskerEditor (DuskerProcessor&);
    ~DuskerEditor() override;

    DuskerProcessor& owner() noexcept { return dusker; }

    // What the shell gives its sections beyond the operations declared with their jobs below.
    juce::Component& window() noexcept override { return *this; }
    juce::DragAndDropContainer& dragContainer() noexcept override { return *this; }
    double nowMs() override { return hiResMs(); }
    OverlayChain& overlayChain() noexcept override { return overlays; }
    // Asked by the pattern section.

    // Asked by the mixer section.

    // Asked by the sound section.

    // Asked by the library section.

    // Asked by the workbench section.

    // Asked by the takes section.

    // Asked by the settings section.

    // Asked by the chrome section.

    // The sections, each over one area of the window (their members come last: made after
    // everything of the shell they reach, gone before it).


    // Whole-editor refresh after the processor replaced the session or take (DuskerEditor.cpp).
    void sessionChanged() override;
    // Ends an armed or running ambiance recording, which belonged to the session replaced
    // (EditorAmbiance.cpp).
    void resetRecordingState();

    // Layout and painting (EditorPaint.cpp).
    void resized() override;
    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void setScaleFactor (float newScale) override;
    const editorlayout::Regions& layoutRegions() const noexcept override { return regions; }
    juce::String shownKitName() const;
    const TopBar& topBarComponent() const noexcept { return topBar; }
    TopBar& topBarComponent() noexcept { return topBar; }
    const TransportBar& transportBarComponent() const noexcept { return transportBar; }
    TransportBar& transportBarComponent() noexcept { return transportBar; }

    // Input (EditorInput.cpp).
    void mouseDown (const juce::MouseEvent&) override;
    bool keyPressed (const juce::KeyPress&) override;
    bool keyStateChanged (bool isKeyDown) override;
    void focusLost (FocusChangeType) override;
    void parentHierarchyChanged() override;
    bool undo() override;
    bool redo() override;
    std::uint32_t heldPadKeyMask() const noexcept { return heldPadKeys; }
    static int padKeyIndex (const juce::KeyPress& key) noexcept;

    // Transport, tempo and captions (EditorTransport.cpp).
    void togglePlay() override;
    void ensurePlaying() override;
    void showCaption (const juce::String& text) override;
    void showHoverHelp (const juce::String& text) override;
    const CaptionChip& caption() const noexcept { return captionChip; }
    void setWheelGesture();
    void endWheelGesture();

    // The 60 Hz tick (EditorTick.cpp); public so tests can step it by hand.
    void timerCallback() override;
    const editor::TickState& tickState() const noexcept override { return tick; }
    const editor::TextFieldRest& textFieldRest() const noexcept { return fieldRest; }
    // Tests replace the clocks to step the tick by hand.
    std::function<double()> hiResMs = [] { return juce::Time::getMillisecondCounterHiRes(); };
    // Whether the window is on screen, for what waits until the user can see it (the welcome
    // tour, the crash report offer, the beta notice); tests answer it themselves.
    std::function<bool()> isOnScreen = [this] { return shown.isShown(); };

    // Roll commands (EditorRoll.cpp).
    void wireRollHooks();
    bool rollAll();
    // Once per tick while a roll waits for a kit: the band's wait, and the roll once a kit is on.
    void rollWhenKitLanded();
    void rollLane (int lane);
    RollRequest& fillRollRequest (RollRequest& out, StyleKey key);
    RollRequest& patternRollRequest (RollRequest& out);
    void reshapeOnKnobChange();
    void endKnobGesture();
    void rememberRollKnobs();
    void setLaneKind (const juce::String& packId, const juce::String& sampleId, SoundKind kind);
    const editor::KnobGesture& knobGesture() const noexcept { return knobs; }

    // Kits, clearing, MIDI links and naming (EditorChrome.cpp).
    bool loadLibraryKit (int index) override;
    void stepKit (int delta);
    void clearAll();
    void showMidiLinkMenu (int slot, juce::Rectangle<int> anchor);
    void nameInline (juce::Rectangle<int> anchor, const juce::String& text, std::function<void (juce::String)> onName,
                     juce::Rectangle<int> within = {}) override;
    ClearMenu& clearMenuComponent() noexcept { return clearMenu; }
    ClearButton& clearButtonComponent() noexcept { return clearButton; }
    const MidiLearnStatus& learnStrip() const noexcept { return learnStatus; }
    LoopRoller& loopRoller() noexcept { return roller; }

    // The generator band on the pattern page, its choosers and its vinyl (EditorBand.cpp).
    MachineBand& machineBand() noexcept override { return band; }
    GenrePicker& genrePicker() noexcept { return picker; }
    RollWithShelf& rollWithShelf() noexcept { return shelf; }
    // The sound browser picking the kits the roll draws from (EditorSoundBrowser.cpp).
    void openRollWithPick();
    const VinylDisc& vinylDisc() const noexcept { return vinyl; }
    RollSettingsOps& rollSettingsOps() noexcept { return rollSettings; }
    void refreshBand() override;

    // The take row: its operations, the take menu with its reorder gesture, saving and the
    // remix (EditorTakes.cpp).
    TakeRowOps& takeRowOps() noexcept { return takeRow; }
    void showTakeMenu (int take, juce::Rectangle<int> anchor);
    bool isTakeMenuOpen() const noexcept { return takeMenuOpen; }
    InkMenu& inkMenu() noexcept override { return menu; }
    const SequencerPanel& sequencerPanelView() const noexcept { return sequencerPanel; }
    // Take index -1 is the current take; without a crate the crate menu opens under the anchor.
    void saveTake (int take, juce::Rectangle<int> anchor = {}, const juce::String& crate = {});
    juce::Result newCrate (const juce::String& name, bool remember);
    // The whole session a saved take was saved from ("Load original session").
    void loadSavedTake (const juce::String& path);
    void remixTake();
    // The remix amount from the take row's remix control, its step buttons and the wheel.
    void setVaryPercent (int percent);
    // The take row's remix control in the window; empty while the band is not shown.
    juce::Rectangle<int> remixKeyArea() const;

    // The saved-takes browser, side panel 5, and the saved takes it lists (EditorSavedTakes.cpp).
    SavedTakesBrowser& savedTakesBrowser() noexcept { return savedTakes; }
    void toggleSavedTakes();
    void refreshSavedTakes (bool revealNew) override;
    void placeSavedTake (const juce::String& path, bool patternOnly);
    void showSavedTakeMenu (const juce::String& path, juce::Rectangle<int> anchor);
    // The groove browser, side panel 3: the factory grooves and saved takes it lists, auditions
    // onto the lanes, keeping one as a take and an entry's record menu (EditorGrooves.cpp).
    GrooveBrowser& grooveBrowser() noexcept { return grooveView; }
    void refreshGrooveList();
    void auditionGroove (const juce::String& id);
    void keepGroove();
    void showRecordMenu (const juce::String& id, juce::Rectangle<int> anchor);
    void setGrooveLiked (const juce::String& id, bool liked);
    juce::StringArray likedGrooveIds() const;
    // The new-take popover the take row asks what to copy (EditorNewTake.cpp).
    NewTakePopover& newTakeOptions() noexcept { return newTakePopover; }

    // The library: its shelf, the sound browser's model and the operations it calls (EditorLibrary.cpp).
    EditorLibrary& libraryDesk() noexcept override { return library; }
    SoundBrowserPage& soundBrowserPage() noexcept { return soundBrowser.page(); }
    EditorSoundBrowser& soundBrowserShare() noexcept { return soundBrowser; }
    void wireSoundBrowserDrags();
    void wireSoundBrowserKeys();
    void wireSoundBrowserRollWith();
    void syncRollWithPick();

    // The kit workbench over a built kit of the library (EditorWorkbench*.cpp).
    KitBuilderPage& kitBuilderPage() noexcept { return kitPage; }
    editor::Workbench& workbenchDesk() noexcept { return workbench; }
    bool isInWorkbench() const noexcept override { return workbench.in; }
    void followBrowserKit();
    bool enterWorkbench();
    void leaveWorkbench (bool keepPicture);
    // The deferred end of leaving with the picture kept, once the browser is shut.
    void finishLeavingWorkbench();
    // The workbench's page and band painted into one picture from the browser's top-left.
    juce::Image workbenchSnapshot();
    void workbenchTick();
    void startBuiltKit();
    void openBuiltKit (const juce::String& id);
    void ensureBuiltKitPublished (const juce::String& soundId);
    kit::BuiltSound* selectedBuiltSound();
    void selectBuiltSound (const juce::String& id, bool hear);
    void kitRecord (bool newSound);
    void renameBuiltKit (const juce::String& name);
    void deleteBuiltKit (const juce::String& kitId);
    void dropOnWorkbench (const juce::String& columnId, const juce::StringArray& paths);
    void exportBuiltKit (juce::Rectangle<int> anchor);
    void showKitSoundMenu (const juce::String& soundId, juce::Rectangle<int> anchor);
    void showKitCategoryMenu (const juce::String& columnId, juce::Rectangle<int> anchor);
    // The workbench's own sound band (EditorWorkbenchBand.cpp).
    SoundBand& workbenchBand() noexcept { return workbench.band; }
    void refreshKitPage();
    void kitEditSound (const juce::String& label, const std::function<bool (kit::BuiltSound&)>& change, bool publish);
    void armKitLayer (int layer);
    void removeKitLayer (int layer);
    void showKitLookMenu (juce::Rectangle<int> anchor);
    void kitApplyLook (int look);
    void setKitLookAmount (float amount);
    // The band's EFFECTS tab and layer silencing (EditorWorkbenchEffects.cpp).
    void wireWorkbenchEffects();
    void silenceKitLayer (int layer);
    void showKitEffectMenu (juce::Rectangle<int> anchor);
    void openKitEffect (int module, juce::Rectangle<int> anchor);
    void commitKitEffect();
    void auditionBuiltSound (const juce::String& soundId, int layer);
    void dropFilesOnSound (const juce::StringArray& files);
    void playAudition (std::shared_ptr<const SampleData> audio, double from, double to, float gain);
    // The workbench's keys, its Escape steps and its own undo history (EditorWorkbenchKeys.cpp);
    // true when they used the key or changed the kit.
    bool workbenchKey (const juce::KeyPress& key);
    bool workbenchEscape();
    bool workbenchHistoryStep (bool forward);
    void startLoopCredits();
    void countLoopCredits();
    bool loopCreditsAreNewest() const;

    // The recording source of the workbench, the break and the ambiance: the MIC menus, listening,
    // the mic permission and the side-chain hint (EditorMicSource.cpp, EditorSourceMenus.cpp).
    MicSource currentMicSource() const;
    bool micAllowed() const;
    // True when the mic may open now; otherwise asks for access (running afterGrant once it is
    // granted) or tells why not.
    bool micReady (std::function<void()> afterGrant);
    std::vector<kit::InputDevice> micInputs() const;
    std::vector<InkMenu::Item> micSourceRows (const SourcePicks& picks, const MicSource& current);
    void showKitMicMenu (juce::Rectangle<int> anchor);
    // The workbench's chop panel's recording and mic requests.
    void wireChopPanelRequests();
    void showBreakMicMenu (juce::Rectangle<int> anchor);
    void showAmbianceMicMenu (juce::Rectangle<int> anchor);
    juce::String kitListen();
    // The chosen source as a capture: the host's input or the remembered input device.
    std::unique_ptr<kit::CaptureSource> makeMicCapture();
    bool hostInputUsable() const;
    bool hasHostInput() const;
    juce::String sidechainHintText() const;
    void showSidechainHint();
    void wireSourceMenus();
    // Recording on the phone (EditorPhoneSource.cpp).
    bool phoneReady (bool captionWhenNot);
    bool waitsForPhone();
    void recordBreakOnPhone();
    void recordAmbianceOnPhone();
    // The phone inbox refresh: a waiting page follows the phone app and, when the landed list
    // changed, takes the new recording.
    void followPhoneWaits (bool landedChanged);

    // Refresh after edits (EditorRefresh.cpp).
    void refreshAfterEdit (bool rebuildDisc) override;
    void patternChanged() override;
    void stopMidiLearn() override;

    // Panel modes, pages and the interface scale (EditorPanels.cpp).
    void setPanel (int mode) override;
    int panelModeNow() const noexcept override { return panelMode; }
    // The open panel's own component, when it has one: the settings overlay in mode 2.
    juce::Component* panelComponent() noexcept;
    // The tick fades the scrim and the panel's component in after the settings open.
    void stepPanelFade();
    void raiseFloatingLayers() override;
    void setPage (int page) override;
    int pageNow() const noexcept override { return page; }
    juce::Image snapshotPages();
    bool isSnapshotInProgress() const noexcept { return snapshotInProgress; }
    void applyUiScale (float scale, bool remember);
    void stepUiScale (bool smaller);
    float interfaceScale() const noexcept { return uiScale; }
    float hostScaleFactor() const noexcept { return hostScale; }
    void layoutOverlays();
    const PageTransition& transition() const noexcept { return pageTransition; }
    const ResizeGrip& resizeGrip() const noexcept { return grip; }
    const OverlayScrim& overlayScrim() const noexcept { return scrim; }

    // Keeping the window on its screen (EditorWindowFit.cpp): the room its display's work area
    // leaves the editor, whole or from the window's top-left corner on (where the grip grows it).
    editorscale::Room screenRoom (bool fromWindowCorner) const;

    // The lane menu's feel panel and export reports (EditorMenus.cpp); closing the
    // overlays and Escape's order over them (EditorEscape.cpp); the Clear key's hover and
    // presses outside open panels (EditorClearKey.cpp).
    void showLaneFeel (int lane);
    void feelChanged();
    void reportExportWritten (const juce::File& file);
    void dismissOverlays (const juce::Component* except) override;
    bool closeTopOverlay() override;
    void openClearMenu();
    // Every press in the window comes here first (through a mouse listener on all children).
    void pressedSomewhere (const juce::MouseEvent& e);
    FeelPopover& feelPopover() noexcept { return feel; }
    // The EXPORT key's sheet and saving its files (EditorExport.cpp); tests answer the save
    // dialog through chooseExportTarget, which also asks where a user kit's moved folder is.
    void toggleExportSheet (juce::Rectangle<int> segmentInTransportBar);
    void saveLoopExport (bool midi, bool withEffects, bool stems, bool perLane);
    void showExportedFiles (const juce::Array<juce::File>& files, const juce::String& verb);
    ExportSheet& exportSheetComponent() noexcept { return exportSheet; }
    // The take's own name once it has one (a loaded take's), else the window's numbered title.
    const juce::String& takeTitleNow() const noexcept { return dusker.takeName.isNotEmpty() ? dusker.takeName : takeTitle; }
    // The export handles' menu: the loop's audio (true) or MIDI (false) as files.
    void showExportMenu (bool audio);
    ExportHandles& exportHandlesComponent() noexcept { return exportHandles; }
    exportsave::Chooser chooseExportTarget = exportsave::chooseWithDialog;
    // Sending takes as a take pack (EditorTakePacks.cpp): the card over the takes, the builder's
    // request for the ticked ones, saving the built zip, and the artist the user named.
    void openTakePackCard (std::vector<Take> takes, bool fromRow, const juce::String& title, juce::Rectangle<int> anchor);
    void requestPackBuild();
    void savePackAs();
    juce::String artistName() const;
    // A pack of the row or of My takes is named for the artist: "<artist>'s takes", else "My takes".
    juce::String takesPackTitle() const;
    // Keeps dropped take packs, opened on a worker; false when none of the files is one.
    bool importTakePacks (const juce::StringArray& files);
    void finishTakePackImport (std::vector<takepack::OpenedPack> results);
    TakePackCard& takePackCard() noexcept { return packCard; }
    // The take packs view over the shelf (EditorPackView.cpp): rows with covers and first takes,
    // an opened pack's takes with what they miss, the preview of a take's audio, keeping a take.
    void refreshTakePacks (bool force);
    void openPackTakes (const juce::String& packId);
    void togglePackPreview (const juce::String& packId, int take);
    void stopPackPreview();
    void showPackMissing (const juce::String& packId, int take, juce::Rectangle<int> anchor);
    void showPackMenu (const juce::String& packId, juce::Rectangle<int> anchor);
    TakePacksView& takePacksView() noexcept { return packsView; }
    // The kit card and its colour wheel (EditorKitCard.cpp): what a kit shows of itself, its
    // picture, drawn-cover look, name and the user's artist name, changed through their owner.
    void showBuiltKitCard (bool focusArtist, juce::Rectangle<int> anchor, bool isNew);
    void chooseKitArtwork();
    void applyKitArtwork (const juce::File& picture);
    void removeKitArtwork();
    void applyKitLook (const CoverLook& look, const juce::String& undoLabel);
    void commitKitCard (const juce::String& name, const juce::String& artist);
    void setArtistName (const juce::String& name, bool announce);
    // The name, numbered when a library kit other than kitId's already has it; empty for a blank one.
    juce::String freeKitName (const juce::String& wanted, const juce::String& kitId = {}) const;
    // The drawn cover of the kit being built, lettered with the artist; empty without a kit builder.
    std::function<void (juce::Graphics&, juce::Rectangle<float>)> drawnKitCover (const juce::String& artist);
    // The card for a kit of the library by its key, and what its foot's keys do (EditorCardKit.cpp).
    void showCardKit (const juce::String& key, juce::Rectangle<int> anchor);
    bool isBuiltKit (const juce::String& kitId);
    bool changeCardKit (const std::function<void (UserKit&)>& change);
    void revealCardKit();
    void refindUserKitFolder (const juce::String& kitId, const juce::File& picked);
    void removeCardKit();
    void openKitExport (juce::Rectangle<int> anchor);
    void showYourKitExport (const juce::String& kitId, const juce::String& key, juce::Rectangle<int> anchor);
    // A kit made into its zip on the kit export card (EditorKitExport.cpp): the editor's one
    // builder, SAVE… through chooseExportTarget and SHOW IN EXPLORER.
    void startKitExport (KitExportState state, std::shared_ptr<kit::KitFileRequest> request, juce::Rectangle<int> anchor);
    kit::FileBuilder& kitFiles();
    void saveKitExport();
    void revealExportFile();
    KitCard& kitCardComponent() noexcept { return kitCard; }
    CoverWheel& coverWheelComponent() noexcept { return coverWheel; }
    KitExportCard& kitExportCardComponent() noexcept { return kitExportCard; }
    // Sounds and files dropped on the window (EditorDrops.cpp): while an audio file is dragged
    // the drop targets cover the page, the file is probed in the background, and a drop places
    // the sound where the target under the pointer says.
    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void fileDragEnter (const juce::StringArray& files, int x, int y) override;
    void fileDragMove (const juce::StringArray& files, int x, int y) override;
    void fileDragExit (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;
    // Follows a file held over the window at a point of the editor: probes it, shows the targets.
    void probeDroppedFiles (const juce::StringArray& files, juce::Point<int> position);
    // The drag left the window (or the child that forwarded it).
    void externalFileDrag (const juce::StringArray& files);
    bool dropSoundFiles (const juce::StringArray& files, juce::Point<int> position);
    void updateDropTargets();
    // The lanes' part of the drop targets' scene, below a top band kept free of targets.
    SoundDropTargets::Scene laneDropScene (int topBand);
    // Places a drop once the probe has answered for its file (the tick calls it).
    void landDroppedSample();
    void endExternalDrag() override;
    // The live pattern as a session tree, to tell whether it changed since a drop.
    juce::ValueTree patternTree() const;
    bool placeSound (const SampleRef& ref, Role role, const juce::String& name, SoundPlacement& placement);
    // The add-lane menu beside an anchor of the editor (the pads' add pad opens it).
    void showAddLaneMenu (juce::Rectangle<int> anchor);
    const SoundDropTargets& dropTargets() const noexcept { return drops; }
    ExternalAudioProbe& fileProbe() noexcept { return probe; }
    bool dropIsWaiting() const noexcept { return fileDrag.dropped; }
    // Drags inside the window (EditorDrags.cpp): the sound or chop a running drag holds, and
    // where library sounds, built sounds and pack takes land on the lanes.
    struct InternalDrag
    {
        int chop = -1, sound = -1;          // the dragged chop and sound index, -1 none
        bool library = false, libraryUsed = false;
        std::optional<SoundChoice> held;    // copied at the start: a list refresh cannot swap it
        juce::String builtSoundId;          // the workbench sound the next drag names
        juce::Component* source = nullptr;  // the running drag's, while the drop layer follows it
        std::optional<Role> role;           // the dragged sound's
        int targetsTop = -1;                // the top band the drop layer was laid out below
    };
    void dragOperationStarted (const juce::DragAndDropTarget::SourceDetails&) override;
    void dragOperationEnded (const juce::DragAndDropTarget::SourceDetails&) override;
    const InternalDrag& internalDragNow() const noexcept { return internalDrag; }
    // A sound of the library list (or the workbench's) onto a lane, or a new lane for -1.
    bool placeDraggedSound (int sound, int lane);
    // A dragged sound or chop dropped on a target of the drop layer: where the target says.
    bool placeDraggedSound (int sound, SoundPlacement placement);
    bool placeChop (int chop, SoundPlacement placement);
    // The drop layer laid out for the running internal drag, below its source; the tick lays
    // it out again while the source (the sound browser stepping aside) changes height.
    void layoutDragTargets();
    void followDragTargets();
    void dragBuiltSound (const juce::String& soundId, const juce::Image& picture, juce::Point<int> offset);
    // Pads: live pad hits, the steps/pads faces and their cross-fade, the focused lane and its
    // meter focus, and the record options strip (EditorPads.cpp, EditorRecordStrip.cpp).
    using FaceSwitch = editor::FaceSwitch;
    void hitPad (int lane, float velocity) noexcept;
    void setPadsView (bool on);
    bool isPadsView() const noexcept { return padsView; }
    // The note snap menu below the sequencer's grid label; with the pads shown it also sets how
    // far recorded hits are pulled to the grid (EditorSnapMenu.cpp).
    void showSnapMenu();
    void applyPadsFade();
    void selectLane (int lane) override;
    SoundBand& soundBandView() noexcept { return soundBand; }
    int selectedLaneNow() const noexcept override { return selectedLane; }
    void refreshSoundBand() override;
    // The sound browser is told the selected lane, its layer and its layers' sounds
    // (EditorSoundBrowserSync.cpp).
    void syncSoundBrowser() override;
    void publishMeterFocus() override;
    void layoutRecordBar (juce::Rectangle<int> strip);
    void paintRecordBar (juce::Graphics&);
    void showRepeatRateMenu();
    void showCountInMenu (juce::Rectangle<int> anchor);
    // The settings page's choice of the pads' MIDI map.
    void choosePadMap (int map);
    // The steps face's tool strip and the MIDI OUT mode it switches (EditorStepsStrip.cpp).
    void setMidiOutMode (bool on);
    bool isMidiOutMode() const noexcept { return stepsStrip.midiOut; }
    void paintDragToDawSheet (juce::Graphics&);
    const stepsstrip::Rects& stepsStripRects() const noexcept { return stepsStrip.rects; }
    float stepsStripHoverAmount() const noexcept { return stepsStrip.hoverFade.value; }
    // The settings window, the update check it shows and the reports it sends
    // (EditorSettings.cpp); the report offered after an earlier crash (EditorCrashOffer.cpp).
    SettingsOverlay& settingsOverlay() noexcept { return settingsPanel; }
    BackendSession& backendSession();
    void refreshSettings();
    void reportUpdateCheck (std::optional<UpdateStatus> status = {});
    void saveHoverHelp (bool on);
    void openFeedbackForm();
    void openPhonePage();
    // The account panel, made on first use over the whole window.
    void showAccount();
    AccountPanel* accountPanelNow() noexcept { return accountPanel.get(); }
    bool isAccountShowing() const noexcept { return accountPanel != nullptr && accountPanel->isVisible(); }
    void offerCrashReport();
    const diagnostics::CrashReport& pendingCrashReport() const noexcept { return pendingReport; }
    // The welcome tour and the first run's operations (EditorTour.cpp).
    WelcomeTour& welcomeTour() noexcept { return tour; }
    void startTour (WelcomeTour::Mode mode);
    void maybeStartTour();
    int firstLibraryKit() const;
    bool loadKitForTour (int kit);
    bool isOverlayBusy() const noexcept { return tour.isOpen(); }
    void tourCheer();
    void tourFetchFirstKit();
    // The beta build's feedback notice (EditorBetaNotice.cpp): shown once per process, so its
    // state is the process's; tests give an editor a state of its own.
    enum class BetaNotice { undecided, pending, finished };
    static BetaNotice& processBetaNotice();
    BetaNotice* betaNotice = &processBetaNotice();
    void updateBetaNotice();
    void betaNoticeClosed(); // remembered for this version; the keys go back to the page
    FeedbackNotice& feedbackNotice() noexcept { return notice; }
    PadView& padViewComponent() noexcept { return padView; }
    FaceSwitch& faceSwitchComponent() noexcept { return faceSwitch; }
    const padstrip::Rects& recordBarRects() const noexcept { return recordRects; }
    const Glide& padsFadeGlide() const noexcept { return padsFade; }
    bool isPadsFadeSettled() const noexcept { return padsFadeSettled; }
    InkMenu& menuComponent() noexcept { return menu; }
    SequencerPanel& sequencerPanelComponent() noexcept override { return sequencerPanel; }
    const SequencerPage& sequencerPageOps() const noexcept { return sequencerPage; }
    // The FIXED value is dragged up and down; the strip's keys light and explain themselves
    // under the pointer.
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

    // The mixer page: its strips and master section, the automatic mix bar and show, and the
    // automatic mix run (EditorMixer.cpp, EditorAutoMix.cpp).
    void refreshMixer() override;
    void pressAutoMix();
    void keepAutoMix();
    void cancelAutoMixRun (const juce::String& message);
    // The loop as it was (false) or the run's mix (true), heard and shown at the result.
    void compareAutoMix (bool after);
    MixerPanel& mixerPanel() noexcept { return mixer; }
    AutoMixBar& autoMixBar() noexcept { return mixBar; }
    AutoMixShow& autoMixShow() noexcept { return mixShow; }
    AutoMixRun& autoMixRun() noexcept { return mixRun; }
    MasterOps& masterOps() noexcept { return masterSection; }
    MixPresetOps& mixPresets() noexcept { return presets; }
    // The preset plate of the bar from the loop's preset state.
    void refreshMixPlate();
    // The master strip's deck row: its key switches the roll's colour, and the row shows the
    // loop's deck, the switch and the style it comes from (EditorMixerDeck.cpp).
    void wireMixerDeck();
    void refreshMixerDeck();
    // The mix preset card over the bar's plate (EditorMixPresets.cpp).
    MixPresetCard& mixPresetCard() noexcept { return presetCard; }
    void togglePresetCard();
    void refreshPresetCard (bool force);
    void savePresetFlow();
    void showYourPresetMenu (const juce::String& id, juce::Rectangle<int> anchor);
    // The channel strip over the mixer's sound area (ChannelStripWiring.cpp).
    MixChannelContext& channelStripComponent() noexcept { return channelStrip; }
    bool isChannelStripShown() const noexcept { return channelStripShown; }
    void setChannelStripShown (bool shown);

    // The mixer's sound panel: the selected lane's effects rack under the channel strip
    // (EditorSoundRack.cpp). The strip's "ADD EFFECT" opens soundRackPanel().showAddEffectMenu.
    SoundPanel& soundRackPanel() noexcept { return soundRack; }
    SoundPanel& laneEditorPanel() noexcept { return laneEditor; }
    // A double-click on a mixer lane's name: the lane editor opens under the channel strip.
    void openLaneEditor (int lane);
    // The note-overlap menu of the selected lane below an anchor in editor coordinates.
    void showOverlapMenu (juce::Rectangle<int> anchor);
    void setMixerSoundOpen (bool open);
    bool isMixerSoundOpen() const noexcept { return mixerSound.open; }

    // The effect panel over the mixer, opened from a chain slot (EditorFxPanel.cpp).
    FxPanel& fxPanelView() noexcept { return fxPanel; }
    void openFxPanel (int module, int channel, juce::Rectangle<int> slot);
    ChainMeterReading chainMeterReading (int channel, int kind) const;
    // An empty chain slot's menu of the effects the channel (-1 the master) lacks, and adding
    // one at that slot, which then opens its panel.
    void showMixerEffectMenu (int channel, int slot, juce::Rectangle<int> anchor);
    void addEffect (int channel, int kind, int position);

    // The chop key, the chop strip and reading a break (EditorBreak*.cpp).
    EditorBreak& breakFlow() noexcept { return breaks; }
    WorkbenchChops& workbenchChopPanel() noexcept { return workbenchChops; }
    // The chop strip's bank handed to the chop voices; while one is set the pad keys play its
    // chops (EditorChopBank.cpp).
    void adoptChopBank (std::shared_ptr<const ChopBank::Bank> bank);
    bool playChopKey (int pad, float velocity);

    // The ducking editor and the duck menu over the mixer (EditorPullEditor.cpp).
    PullEditor& pullEditorView() noexcept { return pullEditor; }
    void togglePullEditor (int lane, juce::Rectangle<int> anchor);
    void openDuckMenu (int lane, juce::Rectangle<int> anchor);

private:
    void wirePullEditor();
    void tickPullEditor();
    PullEditor pullEditor;
    void wireFxPanel();
    std::map<juce::String, float> masterEffectValues() const;
    FxPanel fxPanel;
    void wireSoundRack();
    void layoutSoundRack();
    void refreshSoundRack();
    void noteChannelEffects();
    void tickEffectViews (int dt);
    SoundPanel soundRack;
    // The lane editor (EditorLaneEditor.cpp).
    SoundPanel laneEditor;
    void wireLaneEditor();
    void layoutLaneEditor();
    void refreshLaneEditor();
    void tickLaneEditor();
    struct MixerSound
    {
        bool requested = false, open = false;
        int decidedFor = -1; // the lane whose effects last decided whether the rack shows
    } mixerSound;
    AnalysisBlock analysisBlock; // read from the engine on the tick, too big for the stack

private:
    void wireMixer();
    void wireAutoMix();
    void wireMixPresets();
    void layoutMixer();
    void tickMixer (int dt, double now);
    void pollAutoMix (int dt, double now);
    void closeAutoMixShow();
    void leaveMixerPage();
    void wireChannelStrip();
    void layoutChannelStrip();
    void openChannelStripEffectMenu();

private:
    void wirePads();
    void layoutPads();
    void tickPads (int dt);
    // The tick's share of refreshSoundBand: all of it once the model, the kit or the selection
    // moved, else only what the library and the downloads change (EditorPads.cpp).
    void followSoundBand();
    editor::SoundBandFeed soundBandFeed() const;
    // The sound band of the selected lane (EditorSound.cpp).
    void wireSoundBand();
    void layoutSoundBand();
    void feedSoundBand();
    void showFocusInPanels (int lane);
    // The band's layer keys: rolls, library steps, saving and adding (EditorSoundLayers.cpp).
    void wireSoundLayerKeys();
    void feedSoundLayerKeys (const Lane& lane);
    std::array<juce::String, 3> layerOriginsOf (const Lane& lane) const;
    // The band's status card: its facts and its action (EditorSoundStatus.cpp).
    void wireSoundStatus();
    void feedSoundStatus (int lanesSelected);
    void feedLayerKits();
    // The ambiance well's recording for a blank ambiance lane (EditorAmbiance.cpp).
    void ambianceAction (SoundBand::AmbianceWay way);
    void armAmbiance (int lane);
    void recordAmbiance();
    // Listens to the chosen source unless the kit builder already listens to one.
    juce::String listenToMic();
    void refreshAmbianceRecording();
    void landAmbiance (kit::Recorder::Take take, const juce::String& name);
    bool isBlankAmbianceLane (int lane) const;
    int armedAmbianceLane = -1;
    bool ambianceArmed = false, ambianceRecording = false;
    editor::PhoneWait phoneWait;
    void showPhoneWell (SoundBand::WellState& state);
    void takePhoneRecordings();
    bool workbenchWaitsForPhone() const;
    void followWorkbenchPhone();
    void settlePadsFade();
    bool recordBarMouseDown (const juce::MouseEvent&);
    struct StepsStripState
    {
        enum Part { none, repeat, midiOutKey, done };
        stepsstrip::Rects rects;
        bool midiOut = false;
        int hovered = none;
        // The hovered key's light comes up over a few ticks; a new key starts from dark.
        Glide hoverFade { 0.0f, 0.0f, 0.34f };
    } stepsStrip;
    void layoutStepsStrip();
    void tickStepsStrip();
    int stepsStripPartAt (juce::Point<int>) const;
    bool stepsStripMouseDown (const juce::MouseEvent&);
    bool stepsStripMouseMove (juce::Point<int>);
    PadView padView;
    FaceSwitch faceSwitch;
    bool padsView = false;
    Glide padsFade { 0.0f, 0.0f, 0.0f };
    bool padsFadeSettled = true;
    int selectedLane = 0;
    padstrip::Rects recordRects;
    bool repeatMenuOpen = false, countMenuOpen = false, stripHovered = false;
    struct FixedDrag
    {
        bool active = false;
        int startY = 0;
        float startValue = 0.85f;
    } fixedDrag;

private:
    friend class editor::HostKeyGuard;
    friend class editor::FeelEscapeGuard;
    bool followsHost() const noexcept { return dusker.followsHostTempo(); }
    bool handleEditorKey (const juce::KeyPress& key);
    bool handlePatternKey (const juce::KeyPress& key);
    // SWING and LOOSE on the selected lanes (EditorFeelDials.cpp); readFeelDials is true when
    // the dials changed; the tick's followFeelDials reads them only when what they show from moved.
    std::vector<int> feelLanes() const;
    void wireFeelDials();
    void applyFeelEdit (const EditOutcome& outcome);
    bool readFeelDials();
    bool followFeelDials();
    editor::FeelDialsFeed feelDialsFeed() const;
    // The kit chooser's cover, downloads ring and phone dot (EditorTopBarCover.cpp); the feed
    // is true when what the bar shows changed.
    void wireTopBarCover();
    bool feedTopBarCover();
    void paintTopBarCover (juce::Graphics&, juce::Rectangle<int> cover);
    // The kit chip as the tick shows it, made again only when what it is made from moved.
    const editor::TickState::KitChip& followKitChip();
    void wireChrome();
    void wireBand();
    void layoutBand();
    void tickBand (int dt);
    // Whether the sound browser lies over the band's record, whose turns and flashes would
    // then repaint the browser's cards under them on every frame.
    bool vinylCovered() noexcept;
    void wireTakes();
    bool takeMenuPress (const juce::MouseEvent&);
    void tickChrome (int dt);
    void pressPadKey (int index, bool shift);
    void wireMenus();
    void wireOverlays();
    void wireClearKey();
    void scaleFromGrip (float scale);
    bool fitOutsideSize();
    void fitOnScreen();
    // Every press in the window, wherever it lands, so open panels can close.
    struct PanelDismisser final : juce::MouseListener
    {
        std::function<void (const juce::MouseEvent&)> onMouseDown;
        void mouseDown (const juce::MouseEvent& e) override
        {
            if (onMouseDown)
                onMouseDown (e);
        }
    };
    bool feelShowing() const;
    void keepFeelTarget();
    void wireDrops();
    void wireExport();
    void wireExportHandles();
    void wireKitCard();
    void layoutExportHandles();
    void wireTakePacks();
    void wirePackView();
    void tickExport();

    // Played hits: the engine's hit events light the vinyl's rings and the pads (EditorHitEvents.cpp).
    void showPlayedHits (double nowMs);
    editor::HitClock hitClock;

    DuskerProcessor& dusker;
    editorlayout::Regions regions;


    // State of the jobs, each in its own record.
    editor::TickState tick;
    editor::TickParameters held { dusker.parameters };
    editor::TickPacer pacer { *this, *this, [this] { timerCallback(); } }; // the tick rides the display refresh
    editor::ShownWatch shown { *this }; // the tick's window-state answer, asked again only after a change
    editor::TextFieldRest fieldRest { *this }; // the text fields' timers rest while none has the focus
    editor::KnobGesture knobs;
    int page = 0;
    int panelMode = 0;
    Glide panelFade { 0.0f, 0.0f, 0.2f }; // the settings' fade-in, from 0 towards its target 1
    float uiScale = 1.5f, hostScale = 1.0f, lastEffectiveScale = 0.0f;
    editor::ShapeConstrainer shape { (double) editorlayout::width / (double) editorlayout::height };
    bool snapshotInProgress = false;
    std::uint32_t heldPadKeys = 0;
    juce::String takeTitle { "TAKE 1" };
    juce::String loadedTakeFile;
    juce::String lastCrate; // the crate last made from the save menu
    void saveTakeInto (const juce::ValueTree& tree, juce::Rectangle<int> anchor, const juce::String& title,
                       const juce::String& crate);
    void writeSavedTake (const juce::ValueTree& tree, const juce::String& crate, const juce::String& name);

    HostKeyGuard hostKeyGuard { *this };
    FeelEscapeGuard feelEscape { *this }; // on the menu and its feel panel, outliving both
    juce::Component::SafePointer<juce::Component> keyGuardHost;

    LoopRoller roller;
    RollSettingsOps rollSettings { dusker };
    TakeRowOps takeRow { dusker };
    bool takeMenuOpen = false;

    // The sequencer page: its panel, the note editor and the handlers that edit the loop.
    SequencerPanel sequencerPanel;
    StepNoteEditor noteEditor;
    SequencerPage sequencerPage { dusker, sequencerPanel };
    ProcessorEditTarget soundTarget { dusker };
    SoundEdits soundEdits { soundTarget };
    RollDraw soundDraw { (std::uint64_t) juce::Random::getSystemRandom().nextInt64() };
    SoundBand soundBand;
    OverlayChain overlays; // what Escape closes, topmost first

    // Children, in z-order.
    MachineBand band;
    VinylDisc vinyl;
    TopBar topBar;
    TransportBar transportBar;
    ClearButton clearButton;
    PageTransition pageTransition;
    OverlayScrim scrim;
    HalftoneOverlay halftone;
    CaptionChip captionChip;
    MidiLearnStatus learnStatus;
    ClearMenu clearMenu;
    GenrePicker picker;
    RollWithShelf shelf;
    InkMenu menu;
    FeelPopover feel; // shown inside the lane menu, as its "Feel" row's side panel
    ExportSheet exportSheet;
    ExportHandles exportHandles; // placed by the steps tool strip's layout
    TakePackCard packCard;
    std::vector<Take> takesToSend;
    TakePacksView packsView; // shown by the saved-takes browser's packs page
    SavedTakesBrowser savedTakes;
    GrooveBrowser grooveView;
    struct GrooveDesk
    {
        juce::String signature;                // of the list the browser holds
        std::uint64_t shownEdits = ~std::uint64_t {}; // the edit the head last showed
        int pushDown = 0;                      // the lanes lowered under the open panel
        juce::Rectangle<int> newTakeAnchor;    // where the new-take popover opens; empty: the band's slot
    } grooveDesk;
    void wireGrooveBrowser();
    void lowerLanes();
    void showGrooveBrowser (int mode);
    // The catcher over the band below an open browser drawer, and the drawer layers' order
    // (EditorDrawers.cpp).
    editor::LibraryCatcher libraryCatcher;
    void wireDrawerLayers();
    void updateDrawerMetrics();
    drawershade::Drawers drawersNow();
    void orderDrawerLayers();
    juce::Image captureBandImage();
    void keepTakeFromBrowser();
    void refreshGrooveHead();
    void tickGrooveBrowser();
    // The sound browser's playing cover follows the library preview's loudness.
    void followPreviewLevel();
    juce::String currentGrooveId();
    NewTakePopover newTakePopover;
    void wireNewTake();
    std::vector<takes::SavedTake> savedList; // what the store listed last
    void wireSavedTakes();
    juce::String savedTakeName (const juce::File& file) const;
    const takes::SavedTake* listedSavedTake (const juce::String& path) const;
    void confirmDeleteSavedTake (const juce::File& file, const juce::String& shown, juce::Rectangle<int> anchor);
    void removeSavedTake (const juce::File& file);
    void fileSavedTake (const juce::File& file, const juce::String& crate);
    void retargetSavedTake (const juce::File& from, const juce::File& to);
    void sendSavedTakesAsPack (const juce::String& crate, juce::Rectangle<int> anchor);
    struct PackViewCaches
    {
        std::int64_t lastRevision = -1;
        std::map<juce::String, juce::Image> covers;
        std::map<juce::String, PatternModel> patterns;
    } packViewCaches;
    KitCard kitCard;
    CoverWheel coverWheel;
    KitExportCard kitExportCard;
    struct CardKit
    {
        int kind = 0; // 0 the kit being built, 1 a user kit, 2 the phone kit, 3 the chops kit
        juce::String id, key;
        std::unique_ptr<juce::FileChooser> artworkChooser;
        std::shared_ptr<kit::KitFileRequest> pendingExport;
        std::unique_ptr<kit::FileBuilder> fileBuilder;
    } cardKit;
    void wireCardKit();
    void wireKitExport();
    void fillBuiltCardFoot (KitCardState& state, const kit::KitProject& project);
    KitCardState builtCardState (const kit::KitProject& project, bool isNew);
    void openBuiltCard (const KitCardState& state, juce::Rectangle<int> anchor, bool focusArtist);
    // Shows the card kit's decoded picture on the card, when the card still shows that kit.
    std::function<void()> cardPictureRefresh();
    PanelDismisser panelDismisser;
    InlineRename rename;
    ResizeGrip grip;
    UndoGestureBridge undoGestureBridge;

    // The backend session, started by the user's first press in the window (FirstPressStart.cpp).
    FirstPressStart firstPress { *this };
    void wireSettings();
    SettingsOverlay settingsPanel;
    std::shared_ptr<BackendSession> backend;
    diagnostics::CrashReport pendingReport;
    double manualCheckAt = 0.0;
    juce::int64 lastUpdateCheck = 0;
    bool offerTried = false;
    double openedAt = 0.0;
    void wireTour();
    void tickTour();
    WelcomeTour tour;
    juce::String tourGenre;
    bool tourTried = false;
    // How often the tour asks the library sync for a first pack and for the catalogue.
    RetryBackoff tourKitRetry { 10000.0, 300000.0 }, tourCatalogueRetry { 10000.0, 300000.0 };
    double tourKitNext = 0.0, tourCatalogueNext = 0.0;
    FeedbackNotice notice;
    std::unique_ptr<AccountPanel> accountPanel;
    // The file dragged over the window and what the probe made of it; a drop made before the
    // probe answered waits here, with its target and the pattern it was made on.
    struct FileDrag
    {
        bool held = false, dropped = false;
        double leftAtMs = -1.0; // the drag left at this time; it ends 80 ms later unless it came back
        juce::File file;
        juce::Point<int> pointer;
        std::optional<ExternalAudioProbe::Prepared> prepared;
        SoundPlacement target;
        juce::ValueTree patternAtDrop;
    };
    FileDrag fileDrag;
    InternalDrag internalDrag;
    void wireInternalDrags();
    ExternalAudioProbe probe;
    SoundDropTargets drops;
    EditorLibrary library { *this, dusker };
    EditorSoundBrowser soundBrowser { dusker, library };
    KitBuilderPage kitPage;
    editor::Workbench workbench;
    void wireKitPage();
    void wireWorkbenchBand();
    void tickWorkbenchPlayhead();
    // The editor closing: a running take stops and what was not printed is printed.
    void closeWorkbench();
    void attachKitPage();
    void placeWorkbenchHead();
    void browserLayoutChanged (bool moving);
    void refreshBuiltKitCard();
    void kitEdit (const juce::String& label, const std::function<void (kit::KitProject&)>& change,
                  const juce::StringArray& touched, bool publish);
    EditorBreak breaks { *this, dusker };
    WorkbenchChops workbenchChops { dusker.auditionPlayer };

    // The mixer page's state; after the processor it reaches.
    ProcessorMixTarget mixTarget { dusker };
    MasterOps masterSection { mixTarget };
    AutoMixRun mixRun { mixTarget };
    mixpreset::Store presetStore { mixpreset::storeFile() };
    MixPresetOps presets { mixTarget, presetStore, [this] (std::function<void()> action)
                           { mixRun.runMixFade (std::move (action), hiResMs()); } };
    std::uint64_t presetEditHash = 0;
    juce::String presetChoiceId;
    LiveWaves liveWaves;
    MixerPanel mixer;
    // The strips in the room the drawer leaves them (EditorMixer.cpp).
    juce::Viewport mixerView;
    void placeMixerStrips();
    AutoMixBar mixBar;
    AutoMixShow mixShow;
    MixPresetCard presetCard;
    MixChannelContext channelStrip;
    bool masterSelected = false, mixAway = false, channelStripShown = false;

    // The sections.

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DuskerEditor)
};
} // namespace dusker
