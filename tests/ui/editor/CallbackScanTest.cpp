// The callback scan: the real editor built with its pages opened, every child component walked,
// and each callback the table lists checked for an owner on the editor's side. A callback a
// widget's header declares but the table does not list fails the scan too, so a new callback
// is either wired or named below with the reason it may stay empty.
#include "EditorRig.h"
#include "ui/browsers/GrooveBrowser.h"
#include "ui/browsers/SoundBrowserPage.h"
#include "ui/editor/shell/CollectionOffer.h"
#include "ui/chrome/TopBar.h"
#include "ui/chrome/TransportBar.h"
#include "ui/generator/MachineBand.h"
#include "ui/mixer/MixPresetCard.h"
#include "ui/mixer/MixerPanel.h"
#include "ui/sequencer/PadCard.h"
#include "ui/sequencer/SequencerPanel.h"
#include "ui/sequencer/StepGrid.h"
#include "ui/settings/SettingsOverlay.h"
#include "ui/settings/WelcomeTour.h"
#include "ui/sound/ChopStrip.h"
#include "ui/sound/SoundBand.h"
#include "ui/soundpanel/SoundPanel.h"
#include "ui/takes/ExportHandles.h"
#include "ui/takes/ExportSheet.h"
#include "ui/takes/KitCard.h"
#include "ui/takes/KitExportCard.h"
#include "ui/takes/SavedTakesBrowser.h"
#include "ui/takes/TakePackCard.h"
#include "ui/takes/TakePacksView.h"
#include "ui/workbench/KitBuilderPage.h"
#include <gtest/gtest.h>
#include <set>

using namespace dusker;

namespace
{
// One row of the table: the widget, the header that declares the callback, the member path to it,
// and a function that looks at the callback on a live component. The fields are pointers to
// literals and to a function, which last for the whole run, so a row can be copied freely and owns
// nothing.
struct Callback
{
    // Spelled with its scope where the table has one, such as "KitBuilderPage::NameField" or
    // "editor::ExtractButton". The same text goes into Scan::found, starts the keys of
    // exceptions() and is compared with builtOnDemand, so those spellings have to agree with this
    // one.
    const char* widget;
    // A path relative to the source tree, opened with getChildFile on sourceDir(). Rows are
    // grouped by this text, so widgets that share a header must spell it alike: two spellings of
    // one path would make two groups, and each would report the names listed in the other as
    // undeclared in the table.
    const char* header;
    // The member as it is reached from the widget: "callbacks.onHint" for one kept in a nested
    // struct, "onAudition" for a direct one. keyOf() uses it whole, while memberName() cuts it
    // down to the name that stands in the header.
    const char* path;
    // -1: not that widget; else whether the callback is assigned.
    int (*assigned) (juce::Component&);
};

// Makes a row from a type and a member path. The preprocessor turns both into text and also pastes
// them into the lambda, so the name reported and the member tested cannot drift apart, and a
// member that has gone from the type stops the build. The header is typed by hand. The lambda
// captures nothing, which is what lets it convert to the plain function pointer in the row. The
// dynamic_cast also accepts subclasses, so a component derived from a listed widget is checked as
// that widget.
#define TOLVA_CALLBACK(Type, header, member) \
    Callback { #Type, header, #member, [] (juce::Component& c) { \
        auto* w = dynamic_cast<Type*> (&c); \
        return w == nullptr ? -1 : (w->member ? 1 : 0); } }

// The rows are built on the first call and kept for the rest of the run, so the header test and
// the scans read the same table by reference. Their order does not decide what passes, since the
// tests gather the names into sets.
const std::vector<Callback>& callbacks()
{
    // Names that do not begin with "on", such as clockMs, amountDefault or isAudioReady, need rows
    // as well: the header test goes by the type std::function and not by the name. A new callback
    // gets a row here even when it is meant to stay empty, and then an entry in exceptions() too.
    static const std::vector<Callback> table {
        TOLVA_CALLBACK (TopBar, "src/ui/chrome/TopBar.h", callbacks.onStepKit),
        TOLVA_CALLBACK (TopBar, "src/ui/chrome/TopBar.h", callbacks.onKitChooser),
        TOLVA_CALLBACK (TopBar, "src/ui/chrome/TopBar.h", callbacks.onPage),
        TOLVA_CALLBACK (TopBar, "src/ui/chrome/TopBar.h", callbacks.onSettings),
        TOLVA_CALLBACK (TopBar, "src/ui/chrome/TopBar.h", callbacks.onHint),
        TOLVA_CALLBACK (TopBar, "src/ui/chrome/TopBar.h", callbacks.onFeelBegin),
        TOLVA_CALLBACK (TopBar, "src/ui/chrome/TopBar.h", callbacks.onFeelDrag),
        TOLVA_CALLBACK (TopBar, "src/ui/chrome/TopBar.h", callbacks.onFeelReset),
        TOLVA_CALLBACK (TopBar, "src/ui/chrome/TopBar.h", callbacks.onFeelChanged),
        TOLVA_CALLBACK (TopBar, "src/ui/chrome/TopBar.h", callbacks.onMidiLinkMenu),
        TOLVA_CALLBACK (TopBar, "src/ui/chrome/TopBar.h", callbacks.paintCover),
        TOLVA_CALLBACK (TransportBar, "src/ui/chrome/TransportBar.h", callbacks.onCaption),
        TOLVA_CALLBACK (TransportBar, "src/ui/chrome/TransportBar.h", callbacks.onHint),
        TOLVA_CALLBACK (TransportBar, "src/ui/chrome/TransportBar.h", callbacks.onUndo),
        TOLVA_CALLBACK (TransportBar, "src/ui/chrome/TransportBar.h", callbacks.onRedo),
        TOLVA_CALLBACK (TransportBar, "src/ui/chrome/TransportBar.h", callbacks.onOpenMixer),
        TOLVA_CALLBACK (TransportBar, "src/ui/chrome/TransportBar.h", callbacks.onExport),
        TOLVA_CALLBACK (TransportBar, "src/ui/chrome/TransportBar.h", callbacks.onTransportChanged),
        TOLVA_CALLBACK (TransportBar, "src/ui/chrome/TransportBar.h", callbacks.onRewound),
        TOLVA_CALLBACK (TransportBar, "src/ui/chrome/TransportBar.h", callbacks.onLoopEdited),
        TOLVA_CALLBACK (TransportBar, "src/ui/chrome/TransportBar.h", callbacks.onSyncChanged),
        TOLVA_CALLBACK (TransportBar, "src/ui/chrome/TransportBar.h", callbacks.onMasterChanged),
        TOLVA_CALLBACK (TransportBar, "src/ui/chrome/TransportBar.h", callbacks.onMuteChanged),
        TOLVA_CALLBACK (TransportBar, "src/ui/chrome/TransportBar.h", callbacks.onMidiLinkMenu),
        TOLVA_CALLBACK (TransportBar, "src/ui/chrome/TransportBar.h", callbacks.getNoteGrid),
        TOLVA_CALLBACK (TakePacksView, "src/ui/takes/TakePacksView.h", onOpenPack),
        TOLVA_CALLBACK (TakePacksView, "src/ui/takes/TakePacksView.h", onHearTake),
        TOLVA_CALLBACK (TakePacksView, "src/ui/takes/TakePacksView.h", onKeepTake),
        TOLVA_CALLBACK (TakePacksView, "src/ui/takes/TakePacksView.h", onShowMissing),
        TOLVA_CALLBACK (TakePacksView, "src/ui/takes/TakePacksView.h", onPackMenu),
        TOLVA_CALLBACK (TakePacksView, "src/ui/takes/TakePacksView.h", onHint),
        TOLVA_CALLBACK (GrooveBrowser, "src/ui/browsers/GrooveBrowser.h", onOpenProgress),
        TOLVA_CALLBACK (GrooveBrowser, "src/ui/browsers/GrooveBrowser.h", captureBand),
        TOLVA_CALLBACK (GrooveBrowser, "src/ui/browsers/GrooveBrowser.h", paintPlayingDisc),
        TOLVA_CALLBACK (GrooveBrowser, "src/ui/browsers/GrooveBrowser.h", onAudition),
        TOLVA_CALLBACK (GrooveBrowser, "src/ui/browsers/GrooveBrowser.h", onPlayPause),
        TOLVA_CALLBACK (GrooveBrowser, "src/ui/browsers/GrooveBrowser.h", onClose),
        TOLVA_CALLBACK (GrooveBrowser, "src/ui/browsers/GrooveBrowser.h", onKeepAsTake),
        TOLVA_CALLBACK (GrooveBrowser, "src/ui/browsers/GrooveBrowser.h", onLoadTake),
        TOLVA_CALLBACK (GrooveBrowser, "src/ui/browsers/GrooveBrowser.h", onTakePackDrop),
        TOLVA_CALLBACK (GrooveBrowser, "src/ui/browsers/GrooveBrowser.h", onTakeMenu),
        TOLVA_CALLBACK (GrooveBrowser, "src/ui/browsers/GrooveBrowser.h", onGrooveMenu),
        TOLVA_CALLBACK (GrooveBrowser, "src/ui/browsers/GrooveBrowser.h", onDragGroove),
        TOLVA_CALLBACK (GrooveBrowser, "src/ui/browsers/GrooveBrowser.h", onHint),
        TOLVA_CALLBACK (SequencerPanel, "src/ui/sequencer/SequencerPanel.h", clockMs),
        TOLVA_CALLBACK (SequencerPanel, "src/ui/sequencer/SequencerPanel.h", onLoopLength),
        TOLVA_CALLBACK (SequencerPanel, "src/ui/sequencer/SequencerPanel.h", onAddHit),
        TOLVA_CALLBACK (SequencerPanel, "src/ui/sequencer/SequencerPanel.h", onEditHit),
        TOLVA_CALLBACK (SequencerPanel, "src/ui/sequencer/SequencerPanel.h", onStepVelocity),
        TOLVA_CALLBACK (SequencerPanel, "src/ui/sequencer/SequencerPanel.h", onNoteLength),
        TOLVA_CALLBACK (SequencerPanel, "src/ui/sequencer/SequencerPanel.h", onTrimStep),
        TOLVA_CALLBACK (SequencerPanel, "src/ui/sequencer/SequencerPanel.h", onSetRoll),
        TOLVA_CALLBACK (SequencerPanel, "src/ui/sequencer/SequencerPanel.h", onClearStep),
        TOLVA_CALLBACK (SequencerPanel, "src/ui/sequencer/SequencerPanel.h", onOpenNoteEditor),
        TOLVA_CALLBACK (SequencerPanel, "src/ui/sequencer/SequencerPanel.h", onGroupEdit),
        TOLVA_CALLBACK (SequencerPanel, "src/ui/sequencer/SequencerPanel.h", onMoveNotes),
        TOLVA_CALLBACK (SequencerPanel, "src/ui/sequencer/SequencerPanel.h", onScaleVelocity),
        TOLVA_CALLBACK (SequencerPanel, "src/ui/sequencer/SequencerPanel.h", onNoteGestureEnd),
        TOLVA_CALLBACK (SequencerPanel, "src/ui/sequencer/SequencerPanel.h", onNotesVelocity),
        TOLVA_CALLBACK (SequencerPanel, "src/ui/sequencer/SequencerPanel.h", onEditGesture),
        TOLVA_CALLBACK (SequencerPanel, "src/ui/sequencer/SequencerPanel.h", onLayAmbiance),
        TOLVA_CALLBACK (SequencerPanel, "src/ui/sequencer/SequencerPanel.h", onClearAmbiance),
        TOLVA_CALLBACK (SequencerPanel, "src/ui/sequencer/SequencerPanel.h", onAmbianceLevel),
        TOLVA_CALLBACK (SequencerPanel, "src/ui/sequencer/SequencerPanel.h", onToggleLock),
        TOLVA_CALLBACK (SequencerPanel, "src/ui/sequencer/SequencerPanel.h", onToggleMute),
        TOLVA_CALLBACK (SequencerPanel, "src/ui/sequencer/SequencerPanel.h", onToggleSolo),
        TOLVA_CALLBACK (SequencerPanel, "src/ui/sequencer/SequencerPanel.h", onLaneMenu),
        TOLVA_CALLBACK (SequencerPanel, "src/ui/sequencer/SequencerPanel.h", onLockMenu),
        TOLVA_CALLBACK (SequencerPanel, "src/ui/sequencer/SequencerPanel.h", onBarMenu),
        TOLVA_CALLBACK (SequencerPanel, "src/ui/sequencer/SequencerPanel.h", onLaneClicked),
        TOLVA_CALLBACK (SequencerPanel, "src/ui/sequencer/SequencerPanel.h", onAddLane),
        TOLVA_CALLBACK (SequencerPanel, "src/ui/sequencer/SequencerPanel.h", onLaneSelectionChanged),
        TOLVA_CALLBACK (SequencerPanel, "src/ui/sequencer/SequencerPanel.h", onSeek),
        TOLVA_CALLBACK (SequencerPanel, "src/ui/sequencer/SequencerPanel.h", onSnapMenu),
        TOLVA_CALLBACK (SequencerPanel, "src/ui/sequencer/SequencerPanel.h", onHoverHelp),
        TOLVA_CALLBACK (SequencerPanel, "src/ui/sequencer/SequencerPanel.h", onPointer),
        TOLVA_CALLBACK (SequencerPanel, "src/ui/sequencer/SequencerPanel.h", onMoveLane),
        TOLVA_CALLBACK (SequencerPanel, "src/ui/sequencer/SequencerPanel.h", onRollLane),
        TOLVA_CALLBACK (SequencerPanel, "src/ui/sequencer/SequencerPanel.h", onStepSound),
        TOLVA_CALLBACK (SequencerPanel, "src/ui/sequencer/SequencerPanel.h", onLaneGain),
        TOLVA_CALLBACK (SequencerPanel, "src/ui/sequencer/SequencerPanel.h", onLaneCardClicked),
        TOLVA_CALLBACK (SequencerPanel, "src/ui/sequencer/SequencerPanel.h", onLaneFeel),
        TOLVA_CALLBACK (SequencerPanel, "src/ui/sequencer/SequencerPanel.h", onPlaceSound),
        TOLVA_CALLBACK (SequencerPanel, "src/ui/sequencer/SequencerPanel.h", onDropKitChop),
        TOLVA_CALLBACK (SequencerPanel, "src/ui/sequencer/SequencerPanel.h", onDropGroove),
        TOLVA_CALLBACK (SequencerPanel, "src/ui/sequencer/SequencerPanel.h", onDropTakePack),
        TOLVA_CALLBACK (SequencerPanel, "src/ui/sequencer/SequencerPanel.h", onFileDroppedOnLane),
        TOLVA_CALLBACK (SequencerPanel, "src/ui/sequencer/SequencerPanel.h", canDropFile),
        TOLVA_CALLBACK (SequencerPanel, "src/ui/sequencer/SequencerPanel.h", onFileDragHover),
        TOLVA_CALLBACK (SequencerPanel, "src/ui/sequencer/SequencerPanel.h", onFileDragMove),
        TOLVA_CALLBACK (SequencerPanel, "src/ui/sequencer/SequencerPanel.h", onFilesDropped),
        TOLVA_CALLBACK (SequencerPanel, "src/ui/sequencer/SequencerPanel.h", isLaneSoundMissing),
        TOLVA_CALLBACK (SequencerPanel, "src/ui/sequencer/SequencerPanel.h", onLaneAudioFile),
        TOLVA_CALLBACK (SequencerPanel, "src/ui/sequencer/SequencerPanel.h", onLaneMidiFile),
        TOLVA_CALLBACK (SequencerPanel, "src/ui/sequencer/SequencerPanel.h", onRemoveLane),
        TOLVA_CALLBACK (SequencerPanel, "src/ui/sequencer/SequencerPanel.h", onShowBars),
        TOLVA_CALLBACK (KitBuilderPage::NameField, "src/ui/workbench/KitBuilderPage.h", tabHandler),
        TOLVA_CALLBACK (KitBuilderPage::NameField, "src/ui/workbench/KitBuilderPage.h", onFocusLost),
        TOLVA_CALLBACK (KitBuilderPage, "src/ui/workbench/KitBuilderPage.h", nowMs),
        TOLVA_CALLBACK (KitBuilderPage, "src/ui/workbench/KitBuilderPage.h", onCreateSound),
        TOLVA_CALLBACK (KitBuilderPage, "src/ui/workbench/KitBuilderPage.h", onSelectSound),
        TOLVA_CALLBACK (KitBuilderPage, "src/ui/workbench/KitBuilderPage.h", onSoundMenu),
        TOLVA_CALLBACK (KitBuilderPage, "src/ui/workbench/KitBuilderPage.h", onRemoveSound),
        TOLVA_CALLBACK (KitBuilderPage, "src/ui/workbench/KitBuilderPage.h", onNameEditEnded),
        TOLVA_CALLBACK (KitBuilderPage, "src/ui/workbench/KitBuilderPage.h", onColumnMenu),
        TOLVA_CALLBACK (KitBuilderPage, "src/ui/workbench/KitBuilderPage.h", onAddCategory),
        TOLVA_CALLBACK (KitBuilderPage, "src/ui/workbench/KitBuilderPage.h", onDropFiles),
        TOLVA_CALLBACK (KitBuilderPage, "src/ui/workbench/KitBuilderPage.h", onExportKit),
        TOLVA_CALLBACK (KitBuilderPage, "src/ui/workbench/KitBuilderPage.h", onRenameSound),
        TOLVA_CALLBACK (KitBuilderPage, "src/ui/workbench/KitBuilderPage.h", onRenameColumn),
        TOLVA_CALLBACK (KitBuilderPage, "src/ui/workbench/KitBuilderPage.h", onMoveSound),
        TOLVA_CALLBACK (KitBuilderPage, "src/ui/workbench/KitBuilderPage.h", onRecordTake),
        TOLVA_CALLBACK (KitBuilderPage, "src/ui/workbench/KitBuilderPage.h", onDragSoundOut),
        TOLVA_CALLBACK (KitBuilderPage, "src/ui/workbench/KitBuilderPage.h", onDropChop),
        TOLVA_CALLBACK (KitBuilderPage, "src/ui/workbench/KitBuilderPage.h", onHint),
        TOLVA_CALLBACK (MachineBand, "src/ui/generator/MachineBand.h", onRoll),
        TOLVA_CALLBACK (MachineBand, "src/ui/generator/MachineBand.h", onSurprise),
        TOLVA_CALLBACK (MachineBand, "src/ui/generator/MachineBand.h", onNewTake),
        TOLVA_CALLBACK (MachineBand, "src/ui/generator/MachineBand.h", onAmountChanged),
        TOLVA_CALLBACK (MachineBand, "src/ui/generator/MachineBand.h", amountDefault),
        TOLVA_CALLBACK (MachineBand, "src/ui/generator/MachineBand.h", onStepStyle),
        TOLVA_CALLBACK (MachineBand, "src/ui/generator/MachineBand.h", onGenreChip),
        TOLVA_CALLBACK (MachineBand, "src/ui/generator/MachineBand.h", onNewSoundsChanged),
        TOLVA_CALLBACK (MachineBand, "src/ui/generator/MachineBand.h", onTempoToggle),
        TOLVA_CALLBACK (MachineBand, "src/ui/generator/MachineBand.h", onBarsChanged),
        TOLVA_CALLBACK (MachineBand, "src/ui/generator/MachineBand.h", onRollWithChip),
        TOLVA_CALLBACK (MachineBand, "src/ui/generator/MachineBand.h", onLoadTake),
        TOLVA_CALLBACK (MachineBand, "src/ui/generator/MachineBand.h", onTakeMenu),
        TOLVA_CALLBACK (MachineBand, "src/ui/generator/MachineBand.h", onReorderTakes),
        TOLVA_CALLBACK (MachineBand, "src/ui/generator/MachineBand.h", onSaveTakeToCrate),
        TOLVA_CALLBACK (MachineBand, "src/ui/generator/MachineBand.h", onDeleteTake),
        TOLVA_CALLBACK (MachineBand, "src/ui/generator/MachineBand.h", onShowTakes),
        TOLVA_CALLBACK (MachineBand, "src/ui/generator/MachineBand.h", onBrowseGrooves),
        TOLVA_CALLBACK (MachineBand, "src/ui/generator/MachineBand.h", onRemixStep),
        TOLVA_CALLBACK (MachineBand, "src/ui/generator/MachineBand.h", onRemix),
        TOLVA_CALLBACK (MachineBand, "src/ui/generator/MachineBand.h", onSendTakes),
        TOLVA_CALLBACK (MachineBand, "src/ui/generator/MachineBand.h", onTakePackDropped),
        TOLVA_CALLBACK (MachineBand, "src/ui/generator/MachineBand.h", onRenameTake),
        TOLVA_CALLBACK (MachineBand, "src/ui/generator/MachineBand.h", onLoadVersion),
        TOLVA_CALLBACK (MachineBand, "src/ui/generator/MachineBand.h", onKnobLinkMenu),
        TOLVA_CALLBACK (MachineBand, "src/ui/generator/MachineBand.h", onHover),
        TOLVA_CALLBACK (MachineBand, "src/ui/generator/MachineBand.h", hiddenArea),
        TOLVA_CALLBACK (SoundBand, "src/ui/sound/SoundBand.h", onSelectLayer),
        TOLVA_CALLBACK (SoundBand, "src/ui/sound/SoundBand.h", onParamChange),
        TOLVA_CALLBACK (SoundBand, "src/ui/sound/SoundBand.h", parameterValue),
        TOLVA_CALLBACK (SoundBand, "src/ui/sound/SoundBand.h", onAudition),
        TOLVA_CALLBACK (SoundBand, "src/ui/sound/SoundBand.h", onHoverText),
        TOLVA_CALLBACK (SoundBand, "src/ui/sound/SoundBand.h", onTrimChange),
        TOLVA_CALLBACK (SoundBand, "src/ui/sound/SoundBand.h", onGesture),
        TOLVA_CALLBACK (SoundBand, "src/ui/sound/SoundBand.h", onBlend),
        TOLVA_CALLBACK (SoundBand, "src/ui/sound/SoundBand.h", onEqChange),
        TOLVA_CALLBACK (SoundBand, "src/ui/sound/SoundBand.h", onSectionChange),
        TOLVA_CALLBACK (SoundBand, "src/ui/sound/SoundBand.h", onHand),
        TOLVA_CALLBACK (SoundBand, "src/ui/sound/SoundBand.h", onReverse),
        TOLVA_CALLBACK (SoundBand, "src/ui/sound/SoundBand.h", onRemoveLayer),
        TOLVA_CALLBACK (SoundBand, "src/ui/sound/SoundBand.h", onMuteLayer),
        TOLVA_CALLBACK (SoundBand, "src/ui/sound/SoundBand.h", onMuteLane),
        TOLVA_CALLBACK (SoundBand, "src/ui/sound/SoundBand.h", onRetriggerMenu),
        TOLVA_CALLBACK (SoundBand, "src/ui/sound/SoundBand.h", onNormalize),
        TOLVA_CALLBACK (SoundBand, "src/ui/sound/SoundBand.h", onAmbiance),
        TOLVA_CALLBACK (SoundBand, "src/ui/sound/SoundBand.h", onAmbianceMicMenu),
        TOLVA_CALLBACK (SoundBand, "src/ui/sound/SoundBand.h", onLookMenu),
        TOLVA_CALLBACK (SoundBand, "src/ui/sound/SoundBand.h", onLookAmount),
        TOLVA_CALLBACK (SoundBand, "src/ui/sound/SoundBand.h", onOpenEffect),
        TOLVA_CALLBACK (SoundBand, "src/ui/sound/SoundBand.h", onHearAsItCame),
        TOLVA_CALLBACK (SoundBand, "src/ui/sound/SoundBand.h", paintLookPlate),
        TOLVA_CALLBACK (SoundBand, "src/ui/sound/SoundBand.h", onRecord),
        TOLVA_CALLBACK (SoundBand, "src/ui/sound/SoundBand.h", onStopRecording),
        TOLVA_CALLBACK (SoundBand, "src/ui/sound/SoundBand.h", onRollLayerSound),
        TOLVA_CALLBACK (SoundBand, "src/ui/sound/SoundBand.h", onRollSound),
        TOLVA_CALLBACK (SoundBand, "src/ui/sound/SoundBand.h", onStepLayerSound),
        TOLVA_CALLBACK (SoundBand, "src/ui/sound/SoundBand.h", onSaveLayerSound),
        TOLVA_CALLBACK (SoundBand, "src/ui/sound/SoundBand.h", onChooseLayerSound),
        TOLVA_CALLBACK (SoundBand, "src/ui/sound/SoundBand.h", onChooseKit),
        TOLVA_CALLBACK (SoundBand, "src/ui/sound/SoundBand.h", onBrowseSounds),
        TOLVA_CALLBACK (SoundBand, "src/ui/sound/SoundBand.h", onDownloadMissingKit),
        TOLVA_CALLBACK (SoundBand, "src/ui/sound/SoundBand.h", onDownloadKit),
        TOLVA_CALLBACK (SoundBand, "src/ui/sound/SoundBand.h", onOpenKit),
        TOLVA_CALLBACK (SoundBand, "src/ui/sound/SoundBand.h", onMicMenu),
        TOLVA_CALLBACK (SoundBrowserPage, "src/ui/browsers/SoundBrowserPage.h", onUseKit),
        TOLVA_CALLBACK (SoundBrowserPage, "src/ui/browsers/SoundBrowserPage.h", onDownload),
        TOLVA_CALLBACK (SoundBrowserPage, "src/ui/browsers/SoundBrowserPage.h", onCancelDownload),
        TOLVA_CALLBACK (SoundBrowserPage, "src/ui/browsers/SoundBrowserPage.h", onAudition),
        TOLVA_CALLBACK (SoundBrowserPage, "src/ui/browsers/SoundBrowserPage.h", onDragSound),
        TOLVA_CALLBACK (SoundBrowserPage, "src/ui/browsers/SoundBrowserPage.h", onKitMenu),
        TOLVA_CALLBACK (SoundBrowserPage, "src/ui/browsers/SoundBrowserPage.h", onStarKit),
        TOLVA_CALLBACK (SoundBrowserPage, "src/ui/browsers/SoundBrowserPage.h", onEditKitText),
        TOLVA_CALLBACK (SoundBrowserPage, "src/ui/browsers/SoundBrowserPage.h", onShowInFolder),
        TOLVA_CALLBACK (SoundBrowserPage, "src/ui/browsers/SoundBrowserPage.h", onRemoveKit),
        TOLVA_CALLBACK (SoundBrowserPage, "src/ui/browsers/SoundBrowserPage.h", onSizeStep),
        TOLVA_CALLBACK (SoundBrowserPage, "src/ui/browsers/SoundBrowserPage.h", onSoundMenu),
        TOLVA_CALLBACK (SoundBrowserPage, "src/ui/browsers/SoundBrowserPage.h", onNewCollection),
        TOLVA_CALLBACK (SoundBrowserPage, "src/ui/browsers/SoundBrowserPage.h", onUseCollection),
        TOLVA_CALLBACK (SoundBrowserPage, "src/ui/browsers/SoundBrowserPage.h", onCollectionMenu),
        TOLVA_CALLBACK (SoundBrowserPage, "src/ui/browsers/SoundBrowserPage.h", onSaveSound),
        TOLVA_CALLBACK (SoundBrowserPage, "src/ui/browsers/SoundBrowserPage.h", onNewKit),
        TOLVA_CALLBACK (SoundBrowserPage, "src/ui/browsers/SoundBrowserPage.h", onImport),
        TOLVA_CALLBACK (SoundBrowserPage, "src/ui/browsers/SoundBrowserPage.h", onDownloadAll),
        TOLVA_CALLBACK (SoundBrowserPage, "src/ui/browsers/SoundBrowserPage.h", onUpdateAll),
        TOLVA_CALLBACK (SoundBrowserPage, "src/ui/browsers/SoundBrowserPage.h", onRetrySync),
        TOLVA_CALLBACK (SoundBrowserPage, "src/ui/browsers/SoundBrowserPage.h", onDropPacks),
        TOLVA_CALLBACK (SoundBrowserPage, "src/ui/browsers/SoundBrowserPage.h", onDropFolders),
        TOLVA_CALLBACK (SoundBrowserPage, "src/ui/browsers/SoundBrowserPage.h", onHoverHelp),
        TOLVA_CALLBACK (SoundBrowserPage, "src/ui/browsers/SoundBrowserPage.h", animates),
        TOLVA_CALLBACK (SoundBrowserPage, "src/ui/browsers/SoundBrowserPage.h", now),
        TOLVA_CALLBACK (SoundBrowserPage, "src/ui/browsers/SoundBrowserPage.h", onToggleRollWithKit),
        TOLVA_CALLBACK (SoundBrowserPage, "src/ui/browsers/SoundBrowserPage.h", onDone),
        TOLVA_CALLBACK (MixerPanel, "src/ui/mixer/MixerPanel.h", onChanged),
        TOLVA_CALLBACK (MixerPanel, "src/ui/mixer/MixerPanel.h", onMasterParameter),
        TOLVA_CALLBACK (MixerPanel, "src/ui/mixer/MixerPanel.h", onCharacter),
        TOLVA_CALLBACK (MixerPanel, "src/ui/mixer/MixerPanel.h", onSelectStrip),
        TOLVA_CALLBACK (MixerPanel, "src/ui/mixer/MixerPanel.h", onOpenStrip),
        TOLVA_CALLBACK (MixerPanel, "src/ui/mixer/MixerPanel.h", onDeck),
        TOLVA_CALLBACK (MixerPanel, "src/ui/mixer/MixerPanel.h", onAddEffectMenu),
        TOLVA_CALLBACK (MixerPanel, "src/ui/mixer/MixerPanel.h", onOpenEffect),
        TOLVA_CALLBACK (MixerPanel, "src/ui/mixer/MixerPanel.h", onEffectRemoved),
        TOLVA_CALLBACK (MixerPanel, "src/ui/mixer/MixerPanel.h", onLeave),
        TOLVA_CALLBACK (MixerPanel, "src/ui/mixer/MixerPanel.h", onPullEditor),
        TOLVA_CALLBACK (MixerPanel, "src/ui/mixer/MixerPanel.h", onDuckMenu),
        TOLVA_CALLBACK (MixerPanel, "src/ui/mixer/MixerPanel.h", onSolo),
        TOLVA_CALLBACK (MixerPanel, "src/ui/mixer/MixerPanel.h", onMute),
        TOLVA_CALLBACK (MixerPanel, "src/ui/mixer/MixerPanel.h", onEffectsBypass),
        TOLVA_CALLBACK (MixerPanel, "src/ui/mixer/MixerPanel.h", onResetStrip),
        TOLVA_CALLBACK (MixerPanel, "src/ui/mixer/MixerPanel.h", onHint),
        TOLVA_CALLBACK (MixerPanel, "src/ui/mixer/MixerPanel.h", onGesture),
        TOLVA_CALLBACK (ChopStrip, "src/ui/sound/ChopStrip.h", onClose),
        TOLVA_CALLBACK (ChopStrip, "src/ui/sound/ChopStrip.h", onClear),
        TOLVA_CALLBACK (ChopStrip, "src/ui/sound/ChopStrip.h", onBrowse),
        TOLVA_CALLBACK (ChopStrip, "src/ui/sound/ChopStrip.h", onRecord),
        TOLVA_CALLBACK (ChopStrip, "src/ui/sound/ChopStrip.h", onWaitForPhone),
        TOLVA_CALLBACK (ChopStrip, "src/ui/sound/ChopStrip.h", onStartRecording),
        TOLVA_CALLBACK (ChopStrip, "src/ui/sound/ChopStrip.h", onBack),
        TOLVA_CALLBACK (ChopStrip, "src/ui/sound/ChopStrip.h", onStopRecording),
        TOLVA_CALLBACK (ChopStrip, "src/ui/sound/ChopStrip.h", onPauseBreak),
        TOLVA_CALLBACK (ChopStrip, "src/ui/sound/ChopStrip.h", onAddAsNewLanes),
        TOLVA_CALLBACK (ChopStrip, "src/ui/sound/ChopStrip.h", onUseInExistingLanes),
        TOLVA_CALLBACK (ChopStrip, "src/ui/sound/ChopStrip.h", onUseAsKit),
        TOLVA_CALLBACK (ChopStrip, "src/ui/sound/ChopStrip.h", onTempoMenu),
        TOLVA_CALLBACK (ChopStrip, "src/ui/sound/ChopStrip.h", onChooseInput),
        TOLVA_CALLBACK (ChopStrip, "src/ui/sound/ChopStrip.h", onChopMenu),
        TOLVA_CALLBACK (ChopStrip, "src/ui/sound/ChopStrip.h", onBreakFileDropped),
        TOLVA_CALLBACK (ChopStrip, "src/ui/sound/ChopStrip.h", onFileDragHover),
        TOLVA_CALLBACK (ChopStrip, "src/ui/sound/ChopStrip.h", onFileDragMove),
        TOLVA_CALLBACK (ChopStrip, "src/ui/sound/ChopStrip.h", onFilesDropped),
        TOLVA_CALLBACK (ChopStrip, "src/ui/sound/ChopStrip.h", onAudition),
        TOLVA_CALLBACK (ChopStrip, "src/ui/sound/ChopStrip.h", onPlayBreak),
        TOLVA_CALLBACK (ChopStrip, "src/ui/sound/ChopStrip.h", isBreakPlayingQuery),
        TOLVA_CALLBACK (ChopStrip, "src/ui/sound/ChopStrip.h", breakPosition),
        TOLVA_CALLBACK (ChopStrip, "src/ui/sound/ChopStrip.h", onBank),
        TOLVA_CALLBACK (ChopStrip, "src/ui/sound/ChopStrip.h", onHoverText),
        TOLVA_CALLBACK (ChopStrip, "src/ui/sound/ChopStrip.h", onDragChop),
        TOLVA_CALLBACK (ChopStrip, "src/ui/sound/ChopStrip.h", backdropSource),
        TOLVA_CALLBACK (ExportSheet, "src/ui/takes/ExportSheet.h", audioFile),
        TOLVA_CALLBACK (ExportSheet, "src/ui/takes/ExportSheet.h", midiFile),
        TOLVA_CALLBACK (ExportSheet, "src/ui/takes/ExportSheet.h", isAudioReady),
        TOLVA_CALLBACK (ExportSheet, "src/ui/takes/ExportSheet.h", stemFiles),
        TOLVA_CALLBACK (ExportSheet, "src/ui/takes/ExportSheet.h", midiFileFor),
        TOLVA_CALLBACK (ExportSheet, "src/ui/takes/ExportSheet.h", onSave),
        TOLVA_CALLBACK (ExportSheet, "src/ui/takes/ExportSheet.h", loopName),
        TOLVA_CALLBACK (ExportSheet, "src/ui/takes/ExportSheet.h", audioError),
        TOLVA_CALLBACK (ExportSheet, "src/ui/takes/ExportSheet.h", onHint),
        TOLVA_CALLBACK (ExportSheet, "src/ui/takes/ExportSheet.h", phoneFace),
        TOLVA_CALLBACK (ExportSheet, "src/ui/takes/ExportSheet.h", onSendToPhone),
        TOLVA_CALLBACK (ExportSheet, "src/ui/takes/ExportSheet.h", onSetUpPhone),
        TOLVA_CALLBACK (ExportSheet, "src/ui/takes/ExportSheet.h", startFileDrag),
        TOLVA_CALLBACK (SettingsOverlay, "src/ui/settings/SettingsOverlay.h", onClose),
        TOLVA_CALLBACK (SettingsOverlay, "src/ui/settings/SettingsOverlay.h", onSignIn),
        TOLVA_CALLBACK (SettingsOverlay, "src/ui/settings/SettingsOverlay.h", onSignOut),
        TOLVA_CALLBACK (SettingsOverlay, "src/ui/settings/SettingsOverlay.h", onArtistName),
        TOLVA_CALLBACK (SettingsOverlay, "src/ui/settings/SettingsOverlay.h", onUiScale),
        TOLVA_CALLBACK (SettingsOverlay, "src/ui/settings/SettingsOverlay.h", onPadLayout),
        TOLVA_CALLBACK (SettingsOverlay, "src/ui/settings/SettingsOverlay.h", onHoverHelp),
        TOLVA_CALLBACK (SettingsOverlay, "src/ui/settings/SettingsOverlay.h", onKeepCopy),
        TOLVA_CALLBACK (SettingsOverlay, "src/ui/settings/SettingsOverlay.h", onChangeLibraryFolder),
        TOLVA_CALLBACK (SettingsOverlay, "src/ui/settings/SettingsOverlay.h", onOpenDataFolder),
        TOLVA_CALLBACK (SettingsOverlay, "src/ui/settings/SettingsOverlay.h", onTakeTour),
        TOLVA_CALLBACK (SettingsOverlay, "src/ui/settings/SettingsOverlay.h", onHelpCentre),
        TOLVA_CALLBACK (SettingsOverlay, "src/ui/settings/SettingsOverlay.h", onCheckUpdates),
        TOLVA_CALLBACK (SettingsOverlay, "src/ui/settings/SettingsOverlay.h", onDownloadUpdate),
        TOLVA_CALLBACK (SettingsOverlay, "src/ui/settings/SettingsOverlay.h", onCaption),
        TOLVA_CALLBACK (SettingsOverlay, "src/ui/settings/SettingsOverlay.h", onHint),
        TOLVA_CALLBACK (SettingsOverlay, "src/ui/settings/SettingsOverlay.h", onSendMessage),
        TOLVA_CALLBACK (SettingsOverlay, "src/ui/settings/SettingsOverlay.h", getReport),
        TOLVA_CALLBACK (SettingsOverlay, "src/ui/settings/SettingsOverlay.h", onSendReport),
        TOLVA_CALLBACK (SettingsOverlay, "src/ui/settings/SettingsOverlay.h", onCrashConsent),
        TOLVA_CALLBACK (SettingsOverlay, "src/ui/settings/SettingsOverlay.h", onReportDeclined),
        TOLVA_CALLBACK (PadCard, "src/ui/sequencer/PadCard.h", onReplaceWithFile),
        TOLVA_CALLBACK (PadCard, "src/ui/sequencer/PadCard.h", onFileDragHover),
        TOLVA_CALLBACK (PadCard, "src/ui/sequencer/PadCard.h", onFileDragMove),
        TOLVA_CALLBACK (PadCard, "src/ui/sequencer/PadCard.h", onFileDrop),
        TOLVA_CALLBACK (PadCard, "src/ui/sequencer/PadCard.h", onSoundDropped),
        TOLVA_CALLBACK (PadCard, "src/ui/sequencer/PadCard.h", onChopDropped),
        TOLVA_CALLBACK (PadCard, "src/ui/sequencer/PadCard.h", acceptsFile),
        TOLVA_CALLBACK (PadCard, "src/ui/sequencer/PadCard.h", onToggleLock),
        TOLVA_CALLBACK (PadCard, "src/ui/sequencer/PadCard.h", onRollLane),
        TOLVA_CALLBACK (PadCard, "src/ui/sequencer/PadCard.h", onToggleMute),
        TOLVA_CALLBACK (PadCard, "src/ui/sequencer/PadCard.h", onSolo),
        TOLVA_CALLBACK (PadCard, "src/ui/sequencer/PadCard.h", onShapeSound),
        TOLVA_CALLBACK (PadCard, "src/ui/sequencer/PadCard.h", onCardClick),
        TOLVA_CALLBACK (PadCard, "src/ui/sequencer/PadCard.h", onStepSound),
        TOLVA_CALLBACK (PadCard, "src/ui/sequencer/PadCard.h", onLaneOptions),
        TOLVA_CALLBACK (PadCard, "src/ui/sequencer/PadCard.h", onLockMenu),
        TOLVA_CALLBACK (PadCard, "src/ui/sequencer/PadCard.h", onSelectLane),
        TOLVA_CALLBACK (PadCard, "src/ui/sequencer/PadCard.h", onLaneFeel),
        TOLVA_CALLBACK (PadCard, "src/ui/sequencer/PadCard.h", onLevel),
        TOLVA_CALLBACK (PadCard, "src/ui/sequencer/PadCard.h", onCaption),
        TOLVA_CALLBACK (PadCard, "src/ui/sequencer/PadCard.h", onReorderBegin),
        TOLVA_CALLBACK (PadCard, "src/ui/sequencer/PadCard.h", onReorderMove),
        TOLVA_CALLBACK (PadCard, "src/ui/sequencer/PadCard.h", onReorderEnd),
        TOLVA_CALLBACK (PadCard, "src/ui/sequencer/PadCard.h", soundFileForDrag),
        TOLVA_CALLBACK (PadCard, "src/ui/sequencer/PadCard.h", midiFileForDrag),
        TOLVA_CALLBACK (PadCard, "src/ui/sequencer/PadCard.h", onAnimate),
        TOLVA_CALLBACK (PadCard, "src/ui/sequencer/PadCard.h", onToggleLayers),
        TOLVA_CALLBACK (StepGrid, "src/ui/sequencer/StepGrid.h", onLayAmbiance),
        TOLVA_CALLBACK (StepGrid, "src/ui/sequencer/StepGrid.h", onRemoveAmbiance),
        TOLVA_CALLBACK (StepGrid, "src/ui/sequencer/StepGrid.h", onAmbianceLevel),
        TOLVA_CALLBACK (StepGrid, "src/ui/sequencer/StepGrid.h", onAddHit),
        TOLVA_CALLBACK (StepGrid, "src/ui/sequencer/StepGrid.h", onEditHit),
        TOLVA_CALLBACK (StepGrid, "src/ui/sequencer/StepGrid.h", onStepVelocity),
        TOLVA_CALLBACK (StepGrid, "src/ui/sequencer/StepGrid.h", onOpenStep),
        TOLVA_CALLBACK (StepGrid, "src/ui/sequencer/StepGrid.h", onEraseStep),
        TOLVA_CALLBACK (StepGrid, "src/ui/sequencer/StepGrid.h", onStepLength),
        TOLVA_CALLBACK (StepGrid, "src/ui/sequencer/StepGrid.h", onRollCount),
        TOLVA_CALLBACK (StepGrid, "src/ui/sequencer/StepGrid.h", onStepOffset),
        TOLVA_CALLBACK (StepGrid, "src/ui/sequencer/StepGrid.h", onCaption),
        TOLVA_CALLBACK (StepGrid, "src/ui/sequencer/StepGrid.h", onPointer),
        TOLVA_CALLBACK (StepGrid, "src/ui/sequencer/StepGrid.h", onMarquee),
        TOLVA_CALLBACK (StepGrid, "src/ui/sequencer/StepGrid.h", onToggleHit),
        TOLVA_CALLBACK (StepGrid, "src/ui/sequencer/StepGrid.h", onClearSelection),
        TOLVA_CALLBACK (StepGrid, "src/ui/sequencer/StepGrid.h", onGroupBegin),
        TOLVA_CALLBACK (StepGrid, "src/ui/sequencer/StepGrid.h", onGroupMove),
        TOLVA_CALLBACK (StepGrid, "src/ui/sequencer/StepGrid.h", onGroupVelocity),
        TOLVA_CALLBACK (StepGrid, "src/ui/sequencer/StepGrid.h", onGroupEnd),
        TOLVA_CALLBACK (StepGrid, "src/ui/sequencer/StepGrid.h", onSelectionVelocity),
        TOLVA_CALLBACK (StepGrid, "src/ui/sequencer/StepGrid.h", onWheelEdit),
        TOLVA_CALLBACK (SoundPanel, "src/ui/soundpanel/SoundPanel.h", onAudition),
        TOLVA_CALLBACK (SoundPanel, "src/ui/soundpanel/SoundPanel.h", onSoundEdited),
        TOLVA_CALLBACK (SoundPanel, "src/ui/soundpanel/SoundPanel.h", onReverbEdited),
        TOLVA_CALLBACK (SoundPanel, "src/ui/soundpanel/SoundPanel.h", onOverlapMenu),
        TOLVA_CALLBACK (SoundPanel, "src/ui/soundpanel/SoundPanel.h", chokeLinkText),
        TOLVA_CALLBACK (SoundPanel, "src/ui/soundpanel/SoundPanel.h", showMenu),
        TOLVA_CALLBACK (SoundPanel, "src/ui/soundpanel/SoundPanel.h", onGesture),
        TOLVA_CALLBACK (SoundPanel, "src/ui/soundpanel/SoundPanel.h", onWheelTurn),
        TOLVA_CALLBACK (SoundPanel, "src/ui/soundpanel/SoundPanel.h", onHoverText),
        TOLVA_CALLBACK (KitCard, "src/ui/takes/KitCard.h", onCommit),
        TOLVA_CALLBACK (KitCard, "src/ui/takes/KitCard.h", onChooseImage),
        TOLVA_CALLBACK (KitCard, "src/ui/takes/KitCard.h", onRemoveImage),
        TOLVA_CALLBACK (KitCard, "src/ui/takes/KitCard.h", onImageDropped),
        TOLVA_CALLBACK (KitCard, "src/ui/takes/KitCard.h", onLookChanged),
        TOLVA_CALLBACK (KitCard, "src/ui/takes/KitCard.h", onPickColour),
        TOLVA_CALLBACK (KitCard, "src/ui/takes/KitCard.h", onHint),
        TOLVA_CALLBACK (KitCard, "src/ui/takes/KitCard.h", onMadeForToggled),
        TOLVA_CALLBACK (KitCard, "src/ui/takes/KitCard.h", onRevealFolder),
        TOLVA_CALLBACK (KitCard, "src/ui/takes/KitCard.h", onRemove),
        TOLVA_CALLBACK (KitCard, "src/ui/takes/KitCard.h", onExport),
        TOLVA_CALLBACK (SavedTakesBrowser, "src/ui/takes/SavedTakesBrowser.h", onClose),
        TOLVA_CALLBACK (SavedTakesBrowser, "src/ui/takes/SavedTakesBrowser.h", onPutOn),
        TOLVA_CALLBACK (SavedTakesBrowser, "src/ui/takes/SavedTakesBrowser.h", onTakeMenu),
        TOLVA_CALLBACK (SavedTakesBrowser, "src/ui/takes/SavedTakesBrowser.h", onNewCrate),
        TOLVA_CALLBACK (SavedTakesBrowser, "src/ui/takes/SavedTakesBrowser.h", onSaveTake),
        TOLVA_CALLBACK (SavedTakesBrowser, "src/ui/takes/SavedTakesBrowser.h", saveLabel),
        TOLVA_CALLBACK (SavedTakesBrowser, "src/ui/takes/SavedTakesBrowser.h", onHint),
        TOLVA_CALLBACK (SavedTakesBrowser, "src/ui/takes/SavedTakesBrowser.h", onSendCrate),
        TOLVA_CALLBACK (MixPresetCard, "src/ui/mixer/MixPresetCard.h", onPutOnCharacter),
        TOLVA_CALLBACK (MixPresetCard, "src/ui/mixer/MixPresetCard.h", onPutOnPreset),
        TOLVA_CALLBACK (MixPresetCard, "src/ui/mixer/MixPresetCard.h", onPresetMenu),
        TOLVA_CALLBACK (MixPresetCard, "src/ui/mixer/MixPresetCard.h", onSaveNew),
        TOLVA_CALLBACK (MixPresetCard, "src/ui/mixer/MixPresetCard.h", onDismissed),
        TOLVA_CALLBACK (MixPresetCard, "src/ui/mixer/MixPresetCard.h", onNoPreset),
        TOLVA_CALLBACK (MixPresetCard, "src/ui/mixer/MixPresetCard.h", onHover),
        TOLVA_CALLBACK (MixPresetCard, "src/ui/mixer/MixPresetCard.h", onSaveAs),
        TOLVA_CALLBACK (MixPresetCard, "src/ui/mixer/MixPresetCard.h", onUpdate),
        TOLVA_CALLBACK (MixPresetCard, "src/ui/mixer/MixPresetCard.h", onRename),
        TOLVA_CALLBACK (WelcomeTour, "src/ui/settings/WelcomeTour.h", onStep),
        TOLVA_CALLBACK (WelcomeTour, "src/ui/settings/WelcomeTour.h", lights),
        TOLVA_CALLBACK (WelcomeTour, "src/ui/settings/WelcomeTour.h", target),
        TOLVA_CALLBACK (WelcomeTour, "src/ui/settings/WelcomeTour.h", browserOpen),
        TOLVA_CALLBACK (WelcomeTour, "src/ui/settings/WelcomeTour.h", openLibrary),
        TOLVA_CALLBACK (WelcomeTour, "src/ui/settings/WelcomeTour.h", onIntroChoice),
        TOLVA_CALLBACK (WelcomeTour, "src/ui/settings/WelcomeTour.h", kitReady),
        TOLVA_CALLBACK (WelcomeTour, "src/ui/settings/WelcomeTour.h", downloadingFirstKit),
        TOLVA_CALLBACK (WelcomeTour, "src/ui/settings/WelcomeTour.h", onClose),
        TOLVA_CALLBACK (WelcomeTour, "src/ui/settings/WelcomeTour.h", clock),
        TOLVA_CALLBACK (editor::CollectionOffer, "src/ui/editor/shell/CollectionOffer.h", onPick),
        TOLVA_CALLBACK (editor::CollectionOffer, "src/ui/editor/shell/CollectionOffer.h", onHint),
        TOLVA_CALLBACK (editor::CollectionOffer, "src/ui/editor/shell/CollectionOffer.h", nowMs),
        TOLVA_CALLBACK (editor::ExtractButton, "src/ui/editor/shell/CollectionOffer.h", onClick),
        TOLVA_CALLBACK (editor::ExtractButton, "src/ui/editor/shell/CollectionOffer.h", isActive),
        TOLVA_CALLBACK (editor::ExtractButton, "src/ui/editor/shell/CollectionOffer.h", onHint),
        TOLVA_CALLBACK (editor::LibraryCatcher, "src/ui/editor/shell/CollectionOffer.h", onClick),
        TOLVA_CALLBACK (editor::LibraryCatcher, "src/ui/editor/shell/CollectionOffer.h", isDragging),
        TOLVA_CALLBACK (ExportHandles, "src/ui/takes/ExportHandles.h", midiFile),
        TOLVA_CALLBACK (ExportHandles, "src/ui/takes/ExportHandles.h", audioFile),
        TOLVA_CALLBACK (ExportHandles, "src/ui/takes/ExportHandles.h", isAudioReady),
        TOLVA_CALLBACK (ExportHandles, "src/ui/takes/ExportHandles.h", stemFiles),
        TOLVA_CALLBACK (ExportHandles, "src/ui/takes/ExportHandles.h", onExportMenu),
        TOLVA_CALLBACK (ExportHandles, "src/ui/takes/ExportHandles.h", onSaved),
        TOLVA_CALLBACK (ExportHandles, "src/ui/takes/ExportHandles.h", startFileDrag),
        TOLVA_CALLBACK (TakePackCard, "src/ui/takes/TakePackCard.h", onChange),
        TOLVA_CALLBACK (TakePackCard, "src/ui/takes/TakePackCard.h", onSave),
        TOLVA_CALLBACK (TakePackCard, "src/ui/takes/TakePackCard.h", builtFile),
        TOLVA_CALLBACK (TakePackCard, "src/ui/takes/TakePackCard.h", onHint),
        TOLVA_CALLBACK (TakePackCard, "src/ui/takes/TakePackCard.h", startFileDrag),
        TOLVA_CALLBACK (TakePackCard, "src/ui/takes/TakePackCard.h", choosePicture),
        TOLVA_CALLBACK (KitExportCard, "src/ui/takes/KitExportCard.h", onSave),
        TOLVA_CALLBACK (KitExportCard, "src/ui/takes/KitExportCard.h", onRevealSaved),
        TOLVA_CALLBACK (KitExportCard, "src/ui/takes/KitExportCard.h", onRetry),
        TOLVA_CALLBACK (KitExportCard, "src/ui/takes/KitExportCard.h", kitFile),
        TOLVA_CALLBACK (KitExportCard, "src/ui/takes/KitExportCard.h", onHint),
        TOLVA_CALLBACK (KitExportCard, "src/ui/takes/KitExportCard.h", startFileDrag),
    };
    return table;
}

// Callbacks that stay empty on purpose, with the reason.
const std::map<juce::String, const char*>& exceptions()
{
    // Reasons shared by several keys are held once, and the list below stores their pointers. This
    // one serves onLookAmount, onLookMenu, onOpenEffect, onHearAsItCame and paintLookPlate, where
    // the instance found empty is the lane's band. The text is for the reader: the test checks
    // that a reason is there, not what it says.
    static const char* const workbenchOnly = "only the workbench's band has the EFFECTS tab with the look and the effect dials; the lane's band shows DYNAMICS there";
    // The mirror of the reason above: here the lane's band holds the callback and the workbench's
    // band is the one found empty. A key names the widget and not the instance, so one entry
    // covers both bands.
    static const char* const laneOnly = "the lane's band wires it; the workbench's band shows a built sound, with no lane or with its chop panel seated, where these keys and the status card are not drawn";
    static const char* const ambianceOnly = "the lane's band wires it; the workbench's band shows a built sound, never an ambiance lane's well";
    // As with the look and the effects, the empty instance is the lane's band. It serves onRecord
    // and onStopRecording, which go together.
    static const char* const kitOnly = "the workbench's band wires it; only a built sound draws its record keys, the lane's band records an ambiance through onAmbiance";
    // The keys must have exactly the form keyOf() builds. A misspelt one fails from two sides: the
    // real callback is still reported as unassigned, and the misspelt key is missing from the
    // excused set although its widget was found. Take "SoundBand::onRecrd" in place of
    // "SoundBand::onRecord": the first is not excused anywhere, the second is left unassigned on
    // the lane's band.
    static const std::map<juce::String, const char*> list {
        { "PadCard::onShapeSound", "the card never fires it: no region of the card leads to it" },
        { "SettingsOverlay::onHelpCentre", "no help centre address is built in: while empty the row reads AVAILABLE SOON" },
        { "SoundBand::onBrowseSounds", laneOnly },
        { "SoundBand::onChooseKit", laneOnly },
        { "SoundBand::onDownloadKit", laneOnly },
        { "SoundBand::onOpenKit", laneOnly },
        { "SoundBand::onDownloadMissingKit", laneOnly },
        { "SoundBand::onMuteLane", laneOnly },
        { "SoundBand::onRollLayerSound", laneOnly },
        { "SoundBand::onRollSound", laneOnly },
        { "SoundBand::onSaveLayerSound", laneOnly },
        { "SoundBand::onStepLayerSound", laneOnly },
        { "SoundBand::onMicMenu", "only the workbench's band draws the MIC key; the lane's band asks for its ambiance mic through onAmbianceMicMenu" },
        { "SoundBand::onAmbiance", ambianceOnly },
        { "SoundBand::onAmbianceMicMenu", ambianceOnly },
        { "SoundBand::onHand", "the lane's band wires it; the workbench's band has EFFECTS for its third tab: a built sound has no hit response to edit" },
        { "SoundBand::onLookAmount", workbenchOnly },
        { "SoundBand::onLookMenu", workbenchOnly },
        { "SoundBand::onOpenEffect", workbenchOnly },
        { "SoundBand::onHearAsItCame", workbenchOnly },
        { "SoundBand::onRecord", kitOnly },
        { "SoundBand::onRetriggerMenu", "the lane's band wires it; the workbench's band draws no retrigger chip: a built sound has no note retrigger of its own" },
        { "SoundBand::onSectionChange", "the lane's band wires it (the EQ tab meters the shaped sound); a built sound of the workbench plays on no lane the meter could follow" },
        { "SoundBand::onStopRecording", kitOnly },
        { "SoundBand::paintLookPlate", workbenchOnly },
        { "SoundPanel::onAudition", "each face wires what it shows: only the lane editor face has the waveform whose click auditions" },
        { "SoundPanel::onReverbEdited", "each face wires what it shows: only the rack face has the effect modules that edit the reverb" },
        { "SoundPanel::showMenu", "each face wires what it shows: only the rack face has the module keys that open menus" },
        { "TransportBar::callbacks.onTransportChanged",
          "no wiring row gives it a job: the tick hands the pages the processor's play state itself" },
    };
    return list;
}

// "TopBar" and "callbacks.onHint" give "TopBar::callbacks.onHint". The widget in front keeps equal
// names apart: onHint stands in the rows of TopBar, KitCard, ExportSheet and others, and an
// exception for one of them must not excuse the rest.
juce::String keyOf (const Callback& c) { return juce::String (c.widget) + "::" + c.path; }

// The last part of a member path: the name the header declares.
juce::String memberName (const char* path) { return juce::String (path).fromLastOccurrenceOf (".", false, false); }

// The names of the std::function members a header declares, several per declaration too.
std::set<juce::String> declaredCallbacks (const juce::File& header)
{
    // This is a text scan and not a parser. It looks for a line that starts with the type, skips
    // to the bracket that closes the template, and reads the names from there to the semicolon.
    // Two widgets in one header may declare the same name, and the set keeps it once.
    std::set<juce::String> names;
    // JUCE returns an empty string for a file it cannot read. A wrong or moved header path
    // therefore ends as an empty set here, and the test reports the table's names for it as no
    // longer declared.
    const auto text = header.loadFileAsString();
    int at = 0;
    const juce::String opening ("std::function<");
    // The variable at is both the last hit and the place the next search starts from. The loop
    // ends when indexOf finds nothing more and returns -1.
    while ((at = text.indexOf (at, opening)) >= 0)
    {
        // Steps back over the spaces and tabs in front of the hit. For an indented member it stops
        // just after the line break, or at 0 on the first line of the file. For "void set
        // (std::function<void()> f)" it stops at once, because the character before the hit is a
        // bracket.
        int lineStart = at;
        while (lineStart > 0 && (text[lineStart - 1] == ' ' || text[lineStart - 1] == '\t'))
            --lineStart;
        int i = at + opening.length();
        // Moved on before the test below can skip this hit, or the loop would find the same text
        // again without end. It moves just past the opening bracket and not past the whole
        // declaration, so a std::function used as an argument of another is looked at as well, and
        // turned away because it does not start its line.
        at = i;
        // For a member to be seen, the type has to come first on its line. With "using", "const"
        // or "mutable" in front of it the declaration is passed over, and a table row for that
        // name would then be reported as no longer declared.
        if (lineStart > 0 && text[lineStart - 1] != '\n')
            continue; // a parameter or a local, not a member declaration
        // The opening bracket is already counted, so depth starts at 1. In "std::function<void
        // (std::vector<int>)> onPick;" it goes to 2 at the inner opening, back to 1 and then to 0
        // at the last closing bracket. The increment still runs after that, so i ends on the
        // character behind it. The check on the length ends the walk when the brackets never
        // balance.
        for (int depth = 1; depth > 0 && i < text.length(); ++i)
            depth += text[i] == '<' ? 1 : text[i] == '>' ? -1 : 0;
        // What stands between the type and the first semicolon: " onA, onB" for two members in one
        // declaration. A default with a body is cut inside that body: "onA = [] { return 0; };"
        // leaves " onA = [] { return 0", which does no harm because the name comes first.
        const auto declaration = text.substring (i, text.indexOfChar (i, ';'));
        // The brackets are passed as quote characters, which stops fromTokens from splitting at a
        // comma behind an opening one. In "onA = [] (int a, int b) {}" the comma between the
        // parameters starts no new part, while in "onA, onB" the comma does.
        for (auto part : juce::StringArray::fromTokens (declaration, ",", "(){}"))
        {
            // Drops a default given with an equals sign or with braces: "onA = nullptr" and "onA {
            // nullptr }" both leave "onA". When neither is there, JUCE returns the whole text, so
            // a plain name passes unchanged.
            part = part.upToFirstOccurrenceOf ("=", false, false).upToFirstOccurrenceOf ("{", false, false).trim();
            // What is left must be a bare identifier. A function that returns a std::function
            // starts its line with the type too, but "makeHandler()" contains brackets and is left
            // out here, as is a part with nothing in it.
            if (part.isNotEmpty() && part.containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_"))
                names.insert (part);
        }
    }
    return names;
}

// Visits the component first and then its children, depth first, in the order JUCE holds them.
// Hidden children are in that list too, so a page that was built and then closed still counts as
// long as it is attached to its parent.
void walk (juce::Component& c, const std::function<void (juce::Component&)>& visit)
{
    visit (c);
    // The loop runs over the parent's own list of children, so visit must not add, remove or
    // reorder components. The visitor in scan() just reads.
    for (auto* child : c.getChildren())
        walk (*child, visit);
}

// The result of one scan, by name and not by instance. With several instances of a widget, one
// that has the callback empty is enough to put its key into unassigned or excused, even when the
// others have it assigned. The same key can thus be wired in one place and still be listed.
struct Scan
{
    // excused: listed exceptions found empty on some instance.
    std::set<juce::String> found, unassigned, excused;
};

// Tries each row of the table on each component from root down and sorts what it finds into the
// three sets. It calls none of the callbacks, it just asks whether they hold a function, so a scan
// does not change the editor and can be repeated.
Scan scan (juce::Component& root)
{
    Scan s;
    walk (root, [&] (juce::Component& c) {
        for (const auto& cb : callbacks())
        {
            // The member is read at this moment. A callback assigned or cleared later shows up in
            // a new scan and not in a result taken before.
            const int state = cb.assigned (c);
            if (state < 0)
                continue;
            // Noted before the state is looked at, so found means that the widget is there,
            // whether or not its callbacks are wired. The tests need the difference: a widget that
            // is missing altogether would otherwise leave no trace and pass as fully wired.
            s.found.insert (cb.widget);
            // Both branches name a set of the same type, so the choice yields the set itself and
            // the key goes straight into it. A key without an exception lands in unassigned, which
            // fails the test; one with an exception lands in excused, which shows that the
            // exception is still needed.
            if (state == 0)
                (exceptions().count (keyOf (cb)) == 0 ? s.unassigned : s.excused).insert (keyOf (cb));
        }
    });
    return s;
}

// The root that the header paths in the table start from. It comes from the environment, so the
// working directory of the test run does not matter. The value should be a full path, since
// juce::File is made for absolute paths.
juce::File sourceDir()
{
    return juce::File (juce::SystemStats::getEnvironmentVariable ("TOLVA_SOURCE_DIR", {}));
}

// The editor with the pages that build widgets on demand opened once.
struct ScanRig : test::EditorRig
{
    ScanRig()
    {
        // Set before the first panel opens, so the pages opened below are laid out in a window of
        // this size.
        ed().setBounds (0, 0, 1100, 668);
        loadFirstKit();
        // The last value closes the panel again, so neither browser is left open when the
        // workbench is entered. A tick runs after each change, which gives each panel one round of
        // the editor's work before the next takes its place.
        for (const auto panel : { editor::Panel::soundBrowser, editor::Panel::grooves, editor::Panel::none })
        {
            ed().setPanel (panel);
            tick();
        }
        // The workbench is still entered when the constructor returns, so its pages are there for
        // the first scan. A test that needs the pattern page has to leave the workbench first, as
        // the one for the feel panel does.
        ed().workbenchSection().startBuiltKit();
        tick();
    }
};
} // namespace

// Compares the table with the text of the headers in both directions. It builds no editor, and it
// reads just the headers that some row names: for a widget in a new header, a first row brings
// that header into the comparison.
TEST (CallbackScan, EveryDeclaredCallbackIsInTheTable)
{
    // An assertion and not an expectation, because with no tree to read the headers would all come
    // out empty and the real cause would be buried under a failure for each name in the table.
    ASSERT_TRUE (sourceDir().isDirectory()) << "TOLVA_SOURCE_DIR names the source tree";
    // Grouped by header and not by widget, as the scan of a header does not know which class a
    // name belongs to. The eight rows for CollectionOffer.h give six names here, because onHint
    // and onClick are each listed for two of its widgets.
    std::map<juce::String, std::set<juce::String>> listed;
    for (const auto& cb : callbacks())
        listed[cb.header].insert (memberName (cb.path));
    // The map gives each header once, however many rows name it, so each file is read a single
    // time.
    for (const auto& [header, names] : listed)
    {
        SCOPED_TRACE (header);
        const auto declared = declaredCallbacks (sourceDir().getChildFile (header));
        // This direction catches a callback added to a header and forgotten here. The scan of the
        // live editor could not see it, because it asks just for the members that have a row.
        for (const auto& name : declared)
            EXPECT_EQ (names.count (name), 1u) << name << " is declared but not in the scan's table";
        // The other direction is not settled by the build. A row still compiles when its member
        // has moved to another header or a base class, or when its declaration no longer starts
        // the line with the type; the path in the row or the declaration then no longer fits.
        for (const auto& name : names)
            EXPECT_EQ (declared.count (name), 1u) << name << " is in the table but no longer declared";
    }
}

// Joins two scans of one editor and then asks three things of the result: that the listed widgets
// were found, that nothing without an exception is empty, and that each exception is still needed.
TEST (CallbackScan, TheEditorAssignsEveryCallbackOfItsWidgets)
{
    ScanRig rig;
    // Taken in the state ScanRig leaves behind, with the workbench entered. It must come before
    // the panel changes below, and it is kept by value, so opening the saved takes does not alter
    // it.
    auto s = scan (rig.ed());
    // The saved takes and their packs page sit inside the groove browser only while TAKES shows them.
    rig.ed().setPanel (editor::Panel::savedTakes);
    // One tick with the panel open before the second scan, as ScanRig does for the pages it opens.
    rig.tick();
    const auto takes = scan (rig.ed());
    // The sets are united and neither scan overrules the other: a widget counts as found if one
    // state shows it, and a callback counts as empty if one state leaves it empty.
    s.found.insert (takes.found.begin(), takes.found.end());
    s.unassigned.insert (takes.unassigned.begin(), takes.unassigned.end());
    s.excused.insert (takes.excused.begin(), takes.excused.end());
    // Not a child of the window in the states the scan opens (the chop key).
    const std::set<juce::String> builtOnDemand { "editor::ExtractButton" };
    // Goes by rows, so a missing widget is reported once for each of its callbacks: a lost
    // WelcomeTour would give ten failures with the same text.
    for (const auto& cb : callbacks())
    {
        // For a widget in this set the test does not ask that it was found. If a scan does meet
        // one, its callbacks are still checked like the others.
        if (builtOnDemand.count (cb.widget) == 0)
        {
            // Without this check the test would grow weaker in silence: a widget that is no longer
            // built, or no longer attached to the window, has no empty callbacks to report.
            EXPECT_EQ (s.found.count (cb.widget), 1u) << cb.widget << " is not among the editor's children";
        }
    }
    // One failure for each key, with the key in the message, so a single run names the whole list.
    for (const auto& key : s.unassigned)
        ADD_FAILURE() << key << " is left unassigned";
    // Keeps the list of exceptions from outliving its reasons. When a callback gets wired on each
    // instance, its key no longer reaches excused and the entry has to go. When the widget was not
    // found there is nothing to judge, and the check above has already reported that. The widget
    // is the part of the key before the first "::", which fits names without a scope of their own,
    // as in the entries listed now.
    for (const auto& [key, reason] : exceptions())
    {
        EXPECT_NE (reason, nullptr) << key;
        // An exception stays only while some instance really leaves its callback empty.
        if (s.found.count (key.upToFirstOccurrenceOf ("::", false, false)) != 0)
            EXPECT_EQ (s.excused.count (key), 1u) << key << " is assigned wherever it is found: drop its exception";
    }
}

// The scan itself: a callback the editor had wired and that is taken away is reported.
TEST (CallbackScan, AnUnassignedCallbackIsReported)
{
    // A rig of its own, since this test takes callbacks away and leaves the editor without them.
    ScanRig rig;
    // Shows that the key is absent before the callback is cleared. Otherwise the check at the end
    // could be met by a callback that had been empty from the start.
    ASSERT_EQ (scan (rig.ed()).unassigned.count ("TopBar::callbacks.onHint"), 0u);
    // One callback from a nested struct and one direct member, so both forms of path are tried.
    // Neither has an exception; with one, the key would go to excused and the checks below would
    // fail.
    rig.ed().chromeSection().topBarComponent().callbacks.onHint = nullptr;
    rig.ed().patternSection().sequencerPanelComponent().onDropTakePack = nullptr;
    // Scanned straight after the clearing, with no tick between. Calling an empty std::function
    // throws std::bad_function_call, and scanning does not call it.
    const auto s = scan (rig.ed());
    EXPECT_EQ (s.unassigned.count ("TopBar::callbacks.onHint"), 1u);
    EXPECT_EQ (s.unassigned.count ("SequencerPanel::onDropTakePack"), 1u);
}

// What the scan found unwired and the pages say: a card's feel control opens the lane's feel panel.
TEST (CallbackScan, ACardsFeelControlOpensTheLanesFeelPanel)
{
    ScanRig rig;
    auto& panel = rig.ed().patternSection().sequencerPanelComponent();
    // Checked before the call below, because an empty std::function would throw there instead of
    // giving a readable failure.
    ASSERT_TRUE (panel.onLaneFeel);
    // ScanRig leaves the editor in the workbench, while the feel panel belongs to the pattern
    // section, so the workbench is left first.
    rig.ed().workbenchSection().leaveWorkbench (false);
    // Calls the callback itself in place of a click on the card, so this tests the editor's side
    // of the wiring and not the card's mouse handling. Lane 1 is asked for, so a laneIndex that
    // stayed at 0 would not pass.
    panel.onLaneFeel (1);
    EXPECT_TRUE (rig.ed().patternSection().feelPopover().isVisible());
    EXPECT_EQ (rig.ed().patternSection().feelPopover().laneIndex, 1);
}

// The tour's kits step opens the sound browser on its own after 1.3 s, and knows it is open.
TEST (CallbackScan, TheToursKitsStepOpensTheLibrary)
{
    // Uses the plain rig and not ScanRig, which opens the sound browser itself. Here the browser
    // has to be closed at the start, or there would be no telling that the tour opened it.
    test::EditorRig rig;
    auto& ed = rig.ed();
    ed.setBounds (0, 0, 1100, 668);
    auto& tour = ed.settingsSection().welcomeTour();
    ed.settingsSection().startTour (WelcomeTour::replay);
    // The tour is started first and then sent to the step, and one tick runs before the checks.
    // They make sure that the step was reached and that the browser is still closed at that point.
    tour.goTo (WelcomeTour::kits);
    rig.tick();
    ASSERT_EQ (tour.stepNow(), WelcomeTour::kits);
    EXPECT_FALSE (tour.browserOpen());
    // The loop stops as soon as the browser is open. At 20 ms a round, 1.3 s takes about 65
    // rounds, and the limit of 100 allows for 2000 ms. If the browser never opens, the loop still
    // ends and the check after it fails, where an open loop would hang the run.
    for (int i = 0; i < 100 && ed.panelModeNow() != editor::Panel::soundBrowser; ++i)
    {
        rig.tick (20.0);
        // The tour gets a tick of its own in each round, next to the editor's.
        tour.tick();
    }
    EXPECT_EQ (ed.panelModeNow(), editor::Panel::soundBrowser);
    // The panel mode changes first and the tour is asked after settling. The mode says what the
    // editor wants to show, while browserOpen() is the tour's own question to the editor, one of
    // the callbacks the table lists.
    rig.settle();
    EXPECT_TRUE (tour.browserOpen());
    EXPECT_FALSE (tour.downloadingFirstKit()) << "the factory kit is in the library";
}

// A module taken out of the chain whose panel is open closes the panel; another channel's stays.
TEST (CallbackScan, RemovingAnEffectClosesItsOpenPanel)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    ed.setBounds (0, 0, 1100, 668);
    // Loaded before the mixer page is opened; without a kit the rest of the test would mean
    // nothing, so it stops here.
    ASSERT_TRUE (rig.loadFirstKit());
    ed.setPage (editor::Page::mixer);
    rig.settle();
    auto& mixer = ed.mixerSection().mixerPanel();
    auto& panel = ed.mixerSection().fxPanelView();
    struct Case
    {
        const char* name;
        int removedFrom;
        bool stays;
    };
    // The case where the panel stays comes first, so the second round begins with the panel still
    // open and onOpenEffect is called on an open panel. Both rounds open the same module, and they
    // differ just in the second argument of onEffectRemoved.
    for (const auto& c : { Case { "another lane's module", 1, true }, Case { "the shown lane's module", 0, false } })
    {
        SCOPED_TRACE (c.name);
        // Calls the callbacks the editor has put on the mixer panel and leaves out the mouse. The
        // rectangle is a made-up place for the key that was pressed, 40 by 20 at (80, 190).
        mixer.onOpenEffect (0, 0, { 80, 190, 40, 20 });
        // Has to hold before the removal: a panel that had never opened would pass the second
        // case, where it is expected to be closed.
        ASSERT_TRUE (panel.isShown());
        // With 1 the removal is on another channel than the one shown, and the panel must stay.
        // With 0 it is the shown one, and the panel must close. An editor that closed the panel on
        // each removal would fail the first case, one that ignored removals the second.
        mixer.onEffectRemoved (0, c.removedFrom);
        EXPECT_EQ (panel.isShown(), c.stays);
    }
}

// The settings' library folder row opens the library folder menu beside its button.
TEST (CallbackScan, TheLibraryFolderRowOpensItsMenu)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    ed.setBounds (0, 0, 1100, 668);
    ed.setPanel (editor::Panel::settings);
    rig.settle();
    auto& settings = ed.settingsSection().settingsOverlay();
    // The row's callback is checked first, since the next line calls it and an empty one would
    // throw.
    ASSERT_TRUE (settings.onChangeLibraryFolder);
    // The rectangle takes the place of the button's bounds, 60 by 20 at (300, 200). The test looks
    // at what the menu offers and not at where it lands.
    settings.onChangeLibraryFolder ({ 300, 200, 60, 20 });
    const auto& levels = ed.inkMenu().getLevels();
    ASSERT_TRUE (ed.inkMenu().isVisible());
    // These two checks must come before the last line: front() on an empty list is undefined
    // behaviour, so the test has to stop here and not just note a failure.
    ASSERT_FALSE (levels.empty());
    ASSERT_FALSE (levels.front().items.empty());
    // Compares the first item alone, so items can be added behind it without touching this test,
    // while a new first item or another wording needs a change here.
    EXPECT_EQ (levels.front().items.front().text, "Show in File Manager");
}
