// The lane menu's rows that reach the window: its feel panel, what the lane's sound is, MIDI
// learn and the lane's exports; and the note editor's refresh.
#include "processor/ParameterLayout.h"
#include "ui/editor/pattern/PatternSection.h"

namespace dusker::editor
{
void PatternSection::wireMenus()
{
    auto& hooks = sequencerPage.laneMenu;
    hooks.feelPanel = &feel;
    hooks.hasOwnFeel = [this] (int lane)
    {
        const auto& lanes = dusker.getPattern().lanes;
        return lane >= 0 && lane < (int) lanes.size() && hasOwnFeel (lanes[(size_t) lane]);
    };
    // Aims the panel at the lane each time its submenu opens. The loop's swing and humanize are
    // copied in as plain values, while the lane itself is reached through a pointer.
    hooks.onFeelOpen = [this] (int lane)
    {
        feel.onPaper = shell.overlays().inkMenu().isLight();
        const auto& lanes = dusker.getPattern().lanes;
        if (lane >= 0 && lane < (int) lanes.size())
        {
            auto& target = sequencerPage.target();
            feel.globalSwing = target.parameter (paramid::swing);
            feel.globalHumanize = target.parameter (paramid::humanize);
            // The pointer leads into the lane list's own storage and goes stale when that list is
            // rebuilt. The index beside it is what keepFeelTarget uses to find the lane again.
            feel.lane = &target.pattern().lanes[(size_t) lane];
            feel.laneIndex = lane;
            // The tempo handed to the panel is at least 20: a parameter reading 0 arrives as 20,
            // one reading 120 stays 120.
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
        shell.chrome().listenForPadNote (lane);
        shell.window().repaint();
    };
    hooks.onStopLearning = [this] { shell.chrome().stopMidiLearn(); };
    hooks.onExportWritten = [this] (const juce::File& file) { shell.notices().reportExportWritten (file); };
    hooks.noteText = [this] (unsigned note) { return shell.noteName (note); };

    feel.onChange = [this] { feelChanged(); };
    feel.onHover = [this] (const juce::String& text) { shell.showHoverHelp (text); };
    // The panel closed itself (Escape on it): its menu level goes, and every level above.
    feel.onDismiss = [this]
    {
        const auto& levels = shell.overlays().inkMenu().getLevels();
        for (int i = 0; i < (int) levels.size(); ++i)
            if (levels[(size_t) i].panel == &feel)
            {
                // Closing above i - 1 takes level i with it. With the panel at level 1 the call
                // gets 0, so the lane menu at level 0 stays open.
                shell.overlays().inkMenu().closeSubmenusAbove (i - 1);
                break;
            }
        shell.overlays().inkMenu().repaint();
    };

    // Has to run whenever the lane list is rebuilt, before the panel writes through its old
    // pointer.
    sequencerPage.onLanesRebuilt = [this] { keepFeelTarget(); };
    sequencerPage.onNoteChanged = [this]
    {
        refreshBand();
        shell.window().repaint (shell.layoutRegions().content);
    };
}

// Both conditions matter: a visible panel may have no lane yet, and a hidden one keeps the pointer
// of its last opening.
bool PatternSection::feelShowing() const
{
    return feel.isVisible() && feel.lane != nullptr;
}

void PatternSection::keepFeelTarget()
{
    // The panel writes the lane through its pointer: after the lane list moved it points
    // into the live loop again, or closes when its lane is gone.
    if (! feelShowing())
        return;
    auto& target = sequencerPage.target();
    auto& lanes = target.pattern().lanes;
    // With four lanes left, index 3 is still valid and index 4 closes the whole menu, the panel
    // included.
    if (feel.laneIndex < 0 || feel.laneIndex >= (int) lanes.size())
    {
        shell.overlays().inkMenu().dismiss();
        return;
    }
    feel.lane = &lanes[(size_t) feel.laneIndex];
    feel.globalSwing = target.parameter (paramid::swing);
    feel.globalHumanize = target.parameter (paramid::humanize);
    feel.bpm = juce::jmax (20.0, (double) target.parameter (paramid::bpm));
    // The lane now at this index may differ in having its own feel, so the row's mark is worked
    // out again along with the values.
    shell.overlays().inkMenu().markRows ("Feel", hasOwnFeel (*feel.lane));
    feel.repaint();
}

// Opens the panel by way of the lane menu, so it gets its target from onFeelOpen like a click on
// the row would. Asking again for the lane already showing closes it instead.
void PatternSection::showLaneFeel (int lane)
{
    if (lane < 0 || lane >= (int) dusker.getPattern().lanes.size())
        return;
    if (feelShowing() && feel.laneIndex == lane)
    {
        shell.overlays().inkMenu().dismiss();
        return;
    }
    shell.overlays().dismissOverlays (nullptr);
    sequencerPage.showLaneMenu (lane, sequencerPanel.padCardBounds (lane));
    const auto& levels = shell.overlays().inkMenu().getLevels();
    // The menu may not have come up, and the front level is read just below, so an empty list has
    // to stop here.
    if (! shell.overlays().inkMenu().isVisible() || levels.empty())
        return;
    const auto& rows = levels.front().items;
    // The row is found by its text, the same "Feel" that markRows is given; renaming the row means
    // changing each of these places, or the panel no longer opens from here.
    for (int i = 0; i < (int) rows.size(); ++i)
        if (rows[(size_t) i].text == "Feel")
        {
            shell.overlays().inkMenu().openSubmenu (0, i);
            return;
        }
}

// Runs after the panel has changed the lane in place. The edit is announced first, then the menu
// mark, the lane's row, the grids and the record are brought up to date from the pattern.
void PatternSection::feelChanged()
{
    shell.notices().refreshAfterEdit ("FEEL", false);
    const int lane = feel.laneIndex;
    // The lanes are read after the notice and the index is checked against them, so a lane no
    // longer there ends the refresh early.
    const auto& lanes = dusker.getPattern().lanes;
    if (lane < 0 || lane >= (int) lanes.size())
        return;
    shell.overlays().inkMenu().markRows ("Feel", hasOwnFeel (lanes[(size_t) lane]));
    sequencerPanel.refreshLane (lane);
    sequencerPanel.repaintGrids();
    vinyl.setPattern (dusker.getPattern());
}
} // namespace dusker::editor
