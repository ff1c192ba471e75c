// The callback scan: the real editor built with its pages opened, every child component walked,
// and each callback the table lists checked for an owner on the editor's side. A callback a
// widget's header declares but the table does not list fails the scan too, so a new callback
// is either wired or named below with the reason it may stay empty.
#include "EditorRig.h"
#include "ui/browsers/GrooveBrowser.h"
#include "ui/editor/TopBar.h"
#include "ui/editor/TransportBar.h"
#include "ui/sequencer/SequencerPanel.h"
#include "ui/takes/TakePacksView.h"
#include "ui/workbench/KitBuilderPage.h"
#include <gtest/gtest.h>
#include <set>

using namespace dusker;

namespace
{
struct Callback
{
    const char* widget;
    const char* header;
    const char* path;
    // -1: not that widget; else whether the callback is assigned.
    int (*assigned) (juce::Component&);
};

#define TOLVA_CALLBACK(Type, header, member) \
    Callback { #Type, header, #member, [] (juce::Component& c) { \
        auto* w = dynamic_cast<Type*> (&c); \
        return w == nullptr ? -1 : (w->member ? 1 : 0); } }

const std::vector<Callback>& callbacks()
{
    static const std::vector<Callback> table {
    TOLVA_CALLBACK (TopBar, "src/ui/editor/TopBar.h", callbacks.onStepKit),
    TOLVA_CALLBACK (TopBar, "src/ui/editor/TopBar.h", callbacks.onKitChooser),
    TOLVA_CALLBACK (TopBar, "src/ui/editor/TopBar.h", callbacks.onPage),
    TOLVA_CALLBACK (TopBar, "src/ui/editor/TopBar.h", callbacks.onSettings),
    TOLVA_CALLBACK (TopBar, "src/ui/editor/TopBar.h", callbacks.onHint),
    TOLVA_CALLBACK (TopBar, "src/ui/editor/TopBar.h", callbacks.onFeelBegin),
    TOLVA_CALLBACK (TopBar, "src/ui/editor/TopBar.h", callbacks.onFeelDrag),
    TOLVA_CALLBACK (TopBar, "src/ui/editor/TopBar.h", callbacks.onFeelReset),
    TOLVA_CALLBACK (TopBar, "src/ui/editor/TopBar.h", callbacks.onFeelChanged),
    TOLVA_CALLBACK (TopBar, "src/ui/editor/TopBar.h", callbacks.onMidiLinkMenu),
    TOLVA_CALLBACK (TopBar, "src/ui/editor/TopBar.h", callbacks.paintCover),
    TOLVA_CALLBACK (TransportBar, "src/ui/editor/TransportBar.h", callbacks.onCaption),
    TOLVA_CALLBACK (TransportBar, "src/ui/editor/TransportBar.h", callbacks.onHint),
    TOLVA_CALLBACK (TransportBar, "src/ui/editor/TransportBar.h", callbacks.onUndo),
    TOLVA_CALLBACK (TransportBar, "src/ui/editor/TransportBar.h", callbacks.onRedo),
    TOLVA_CALLBACK (TransportBar, "src/ui/editor/TransportBar.h", callbacks.onOpenMixer),
    TOLVA_CALLBACK (TransportBar, "src/ui/editor/TransportBar.h", callbacks.onExport),
    TOLVA_CALLBACK (TransportBar, "src/ui/editor/TransportBar.h", callbacks.onTransportChanged),
    TOLVA_CALLBACK (TransportBar, "src/ui/editor/TransportBar.h", callbacks.onRewound),
    TOLVA_CALLBACK (TransportBar, "src/ui/editor/TransportBar.h", callbacks.onLoopEdited),
    TOLVA_CALLBACK (TransportBar, "src/ui/editor/TransportBar.h", callbacks.onSyncChanged),
    TOLVA_CALLBACK (TransportBar, "src/ui/editor/TransportBar.h", callbacks.onMasterChanged),
    TOLVA_CALLBACK (TransportBar, "src/ui/editor/TransportBar.h", callbacks.onMuteChanged),
    TOLVA_CALLBACK (TransportBar, "src/ui/editor/TransportBar.h", callbacks.onMidiLinkMenu),
    TOLVA_CALLBACK (TransportBar, "src/ui/editor/TransportBar.h", callbacks.getNoteGrid),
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
    };
    return table;
}

// Callbacks that stay empty on purpose, with the reason.
const std::map<juce::String, const char*>& exceptions()
{
    static const std::map<juce::String, const char*> list {
        { "TransportBar::callbacks.onTransportChanged",
          "no wiring row gives it a job: the tick hands the pages the processor's play state itself" },
        { "TopBar::callbacks.paintCover",
          "the current kit's cover art in the top bar is not built yet; left empty the bar draws the empty cover" },
        { "GrooveBrowser::paintPlayingDisc",
          "the head disc's painter comes with the groove browser's own wiring; left empty it draws the pattern rings" },
    };
    return list;
}

juce::String keyOf (const Callback& c) { return juce::String (c.widget) + "::" + c.path; }

// The last part of a member path: the name the header declares.
juce::String memberName (const char* path) { return juce::String (path).fromLastOccurrenceOf (".", false, false); }

// The names of the std::function members a header declares, several per declaration too.
std::set<juce::String> declaredCallbacks (const juce::File& header)
{
    std::set<juce::String> names;
    const auto text = header.loadFileAsString();
    int at = 0;
    const juce::String opening ("std::function<");
    while ((at = text.indexOf (at, opening)) >= 0)
    {
        int lineStart = at;
        while (lineStart > 0 && (text[lineStart - 1] == ' ' || text[lineStart - 1] == '\t'))
            --lineStart;
        int i = at + opening.length();
        at = i;
        if (lineStart > 0 && text[lineStart - 1] != '\n')
            continue; // a parameter or a local, not a member declaration
        for (int depth = 1; depth > 0 && i < text.length(); ++i)
            depth += text[i] == '<' ? 1 : text[i] == '>' ? -1 : 0;
        const auto declaration = text.substring (i, text.indexOfChar (i, ';'));
        for (auto part : juce::StringArray::fromTokens (declaration, ",", "(){}"))
        {
            part = part.upToFirstOccurrenceOf ("=", false, false).upToFirstOccurrenceOf ("{", false, false).trim();
            if (part.isNotEmpty() && part.containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_"))
                names.insert (part);
        }
    }
    return names;
}

void walk (juce::Component& c, const std::function<void (juce::Component&)>& visit)
{
    visit (c);
    for (auto* child : c.getChildren())
        walk (*child, visit);
}

struct Scan
{
    std::set<juce::String> found, unassigned;
};

Scan scan (juce::Component& root)
{
    Scan s;
    walk (root, [&] (juce::Component& c) {
        for (const auto& cb : callbacks())
        {
            const int state = cb.assigned (c);
            if (state < 0)
                continue;
            s.found.insert (cb.widget);
            if (state == 0 && exceptions().count (keyOf (cb)) == 0)
                s.unassigned.insert (keyOf (cb));
        }
    });
    return s;
}

juce::File sourceDir()
{
    return juce::File (juce::SystemStats::getEnvironmentVariable ("TOLVA_SOURCE_DIR", {}));
}

// The editor with the pages that build widgets on demand opened once.
struct ScanRig : test::EditorRig
{
    ScanRig()
    {
        ed().setBounds (0, 0, 1100, 668);
        loadFirstKit();
        for (const int panel : { 4, 3, 0 })
        {
            ed().setPanel (panel);
            tick();
        }
        ed().startBuiltKit();
        tick();
    }
};
} // namespace

TEST (CallbackScan, EveryDeclaredCallbackIsInTheTable)
{
    ASSERT_TRUE (sourceDir().isDirectory()) << "TOLVA_SOURCE_DIR names the source tree";
    std::map<juce::String, std::set<juce::String>> listed;
    for (const auto& cb : callbacks())
        listed[cb.header].insert (memberName (cb.path));
    for (const auto& [header, names] : listed)
    {
        SCOPED_TRACE (header);
        const auto declared = declaredCallbacks (sourceDir().getChildFile (header));
        for (const auto& name : declared)
            EXPECT_EQ (names.count (name), 1u) << name << " is declared but not in the scan's table";
        for (const auto& name : names)
            EXPECT_EQ (declared.count (name), 1u) << name << " is in the table but no longer declared";
    }
}

TEST (CallbackScan, TheEditorAssignsEveryCallbackOfItsWidgets)
{
    ScanRig rig;
    const auto s = scan (rig.ed());
    for (const auto& cb : callbacks())
        EXPECT_EQ (s.found.count (cb.widget), 1u) << cb.widget << " is not among the editor's children";
    for (const auto& key : s.unassigned)
        ADD_FAILURE() << key << " is left unassigned";
    for (const auto& [key, reason] : exceptions())
        EXPECT_NE (reason, nullptr) << key;
}

// The scan itself: a callback the editor had wired and that is taken away is reported.
TEST (CallbackScan, AnUnassignedCallbackIsReported)
{
    ScanRig rig;
    ASSERT_EQ (scan (rig.ed()).unassigned.count ("TopBar::callbacks.onHint"), 0u);
    rig.ed().topBarComponent().callbacks.onHint = nullptr;
    rig.ed().sequencerPanelComponent().onDropTakePack = nullptr;
    const auto s = scan (rig.ed());
    EXPECT_EQ (s.unassigned.count ("TopBar::callbacks.onHint"), 1u);
    EXPECT_EQ (s.unassigned.count ("SequencerPanel::onDropTakePack"), 1u);
}

// What the scan found unwired and the pages say: a card's feel control opens the lane's feel panel.
TEST (CallbackScan, ACardsFeelControlOpensTheLanesFeelPanel)
{
    ScanRig rig;
    auto& panel = rig.ed().sequencerPanelComponent();
    ASSERT_TRUE (panel.onLaneFeel);
    rig.ed().leaveWorkbench (false);
    panel.onLaneFeel (1);
    EXPECT_TRUE (rig.ed().feelPopover().isVisible());
    EXPECT_EQ (rig.ed().feelPopover().laneIndex, 1);
}
