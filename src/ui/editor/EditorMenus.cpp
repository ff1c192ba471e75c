// The lane menu's rows that reach the window: its feel panel, what the lane's sound is, MIDI
// learn and the lane's exports; and the note editor's refresh.
#include "core/platform/DesktopLaunch.h"
#include "processor/ParameterLayout.h"
#include "ui/editor/DuskerEditor.h"
#include "ui/editor/MidiLinkMenu.h"

namespace dusker
{
// Connects the lane menu, the feel panel and the sequencer page to the editor. The callbacks
// receive a lane index that may be out of date by the time they run, so those that read a lane
// check its range first.
void DuskerEditor::wireMenus()
{
    auto& hooks = sequencerPage.laneMenu;
    hooks.feelPanel = &feel;
    hooks.hasOwnFeel = [this] (int lane)
    {
        const auto& lanes = dusker.pattern.lanes;
        return lane >= 0 && lane < (int) lanes.size() && hasOwnFeel (lanes[(size_t) lane]);
    };
    hooks.onFeelOpen = [this] (int lane)
    {
        feel.onPaper = menu.isLight();
        const auto& lanes = dusker.pattern.lanes;
        if (lane >= 0 && lane < (int) lanes.size())
        {
            auto& target = sequencerPage.target();
            feel.globalSwing = target.parameter (paramid::swing);
            feel.globalHumanize = target.parameter (paramid::humanize);
            // A raw pointer into the lane vector, which goes stale when the vector moves its
            // elements. The index is stored beside it so that keepFeelTarget can find the lane
            // again.
            feel.lane = &dusker.pattern.lanes[(size_t) lane];
            feel.laneIndex = lane;
            // Held to at least 20, so a tempo of 0 reaches the panel as 20 while 128 passes
            // unchanged.
            feel.bpm = juce::jmax (20.0, (double) target.parameter (paramid::bpm));
        }
        feel.hoveredRegion = -1;
        feel.setSize (244, 222);
        feel.repaint();
    };
    hooks.onFeelClose = [this] { feel.dismissed(); };
    hooks.onSetKind = [this] (const juce::String& packId, const juce::String& sampleId, SoundKind kind)
    { setLaneKind (packId, sampleId, kind); };
    hooks.onLearnPad = [this] (int lane)
    {
        midilearn::listenForNote (dusker, lane);
        midilearn::refreshLearnStatus (dusker, learnStatus, &captionChip);
        repaint();
    };
    hooks.onStopLearning = [this] { stopMidiLearn(); };
    hooks.onExportWritten = [this] (const juce::File& file) { reportExportWritten (file); };
    hooks.noteText = [] (unsigned note) { return midiNoteText (note); };

    feel.onChange = [this] { feelChanged(); };
    feel.onHover = [this] (const juce::String& text) { showHoverHelp (text); };
    // The panel closed itself (Escape on it): its menu level goes, and every level above.
    feel.onDismiss = [this]
    {
        const auto& levels = menu.getLevels();
        for (int i = 0; i < (int) levels.size(); ++i)
            if (levels[(size_t) i].panel == &feel)
            {
                // Closing above i - 1 takes level i with it: with the panel at level 1, level 0
                // stays open.
                menu.closeSubmenusAbove (i - 1);
                break;
            }
        menu.repaint();
    };

    sequencerPage.onLanesRebuilt = [this] { keepFeelTarget(); };
    sequencerPage.onNoteChanged = [this]
    {
        refreshBand();
        repaint (regions.content);
    };
}

bool DuskerEditor::feelShowing() const
{
    // Being visible is not enough: onFeelOpen leaves the lane pointer alone when its index is out
    // of range, so it can still be null.
    return feel.isVisible() && feel.lane != nullptr;
}

void DuskerEditor::keepFeelTarget()
{
    // The panel writes the lane through its pointer: after the lane list moved it points
    // into the live loop again, or closes when its lane is gone.
    if (! feelShowing())
        return;
    auto& lanes = dusker.pattern.lanes;
    // Checked by index, since the old pointer may no longer be read once the lanes have moved.
    if (feel.laneIndex < 0 || feel.laneIndex >= (int) lanes.size())
    {
        menu.dismiss();
        return;
    }
    feel.lane = &lanes[(size_t) feel.laneIndex];
    // The swing, humanize and tempo values are copies, so they are read again along with the
    // pointer.
    auto& target = sequencerPage.target();
    feel.globalSwing = target.parameter (paramid::swing);
    feel.globalHumanize = target.parameter (paramid::humanize);
    feel.bpm = juce::jmax (20.0, (double) target.parameter (paramid::bpm));
    menu.markRows ("Feel", hasOwnFeel (*feel.lane));
    feel.repaint();
}

// Opens the feel panel of a lane through its lane menu, or closes it when it already shows that
// lane, so the same call works as a toggle.
void DuskerEditor::showLaneFeel (int lane)
{
    if (lane < 0 || lane >= (int) dusker.pattern.lanes.size())
        return;
    if (feelShowing() && feel.laneIndex == lane)
    {
        menu.dismiss();
        return;
    }
    dismissOverlays (nullptr);
    sequencerPage.showLaneMenu (lane, sequencerPanel.padCardBounds (lane));
    const auto& levels = menu.getLevels();
    // The lane menu may not have opened; front() on an empty list of levels would be undefined.
    if (! menu.isVisible() || levels.empty())
        return;
    const auto& rows = levels.front().items;
    // The row is found by its text, so this word has to match the lane menu's label and the one
    // given to markRows. After a rename nothing would open.
    for (int i = 0; i < (int) rows.size(); ++i)
        if (rows[(size_t) i].text == "Feel")
        {
            menu.openSubmenu (0, i);
            return;
        }
}

// Runs after the panel has written to the lane. The undo label is set first, so it is in place
// when refreshAfterEdit runs, and the lane is looked up by index afterwards rather than through
// the panel's pointer.
void DuskerEditor::feelChanged()
{
    dusker.undoLabel = "FEEL";
    refreshAfterEdit (false);
    const int lane = feel.laneIndex;
    const auto& lanes = dusker.pattern.lanes;
    if (lane < 0 || lane >= (int) lanes.size())
        return;
    menu.markRows ("Feel", hasOwnFeel (lanes[(size_t) lane]));
    sequencerPanel.refreshLane (lane);
    sequencerPanel.repaintGrids();
    vinyl.setPattern (dusker.pattern);
}

// The file's existence is the sole test of success: a path with nothing behind it reports that
// nothing was exported, while kick.wav is revealed and reported as WROTE KICK.WAV.
void DuskerEditor::reportExportWritten (const juce::File& file)
{
    if (! file.existsAsFile())
    {
        showCaption ("NOTHING TO EXPORT");
        return;
    }
    platform::revealInFileManager (file);
    showCaption ("WROTE " + file.getFileName().toUpperCase());
}
} // namespace dusker
