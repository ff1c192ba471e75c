// The pattern section made, and the sequencer page's requests of the window wired.
#include "ui/editor/pattern/PatternSection.h"
#include "core/DataFolders.h"
#include "ui/toolkit/InkMenu.h"

namespace dusker::editor
{
// The shell and the processor are held by reference and must outlive the section. In the class,
// dusker has to stay declared above rollSettings, takeRow and sequencerPage, whose initialisers
// use it.
PatternSection::PatternSection (EditorShell& s, DuskerProcessor& p)
    : shell (s), dusker (p), roller (p, dataRoot().getChildFile ("Recent rolls.json"))
{
}

void PatternSection::wireSequencerPage()
{
    sequencerPanel.clockMs = [this] { return shell.nowMs(); };
    // The panel reports lane then chop, while useChopOnLane takes the chop first.
    sequencerPanel.onDropKitChop = [this] (int lane, int chop) { shell.sound().useChopOnLane (chop, lane); };
    sequencerPanel.onDropGroove = [this] (const juce::String& id) { shell.library().auditionGroove (id); };
    sequencerPage.setNoteEditor (&noteEditor);
    sequencerPage.onCaption = [this] (const juce::String& text) { shell.showCaption (text); };
    sequencerPage.onHover = [this] (const juce::String& text) { shell.showHoverHelp (text); };
    sequencerPage.onShowMenu = [this] (std::vector<InkMenu::Item> items, juce::Rectangle<int> area, juce::Colour)
    { shell.overlays().inkMenu().showAt (std::move (items), area.getBottomLeft().translated (0, 6), 176); };
    sequencerPage.onShowMenuBelow = [this] (std::vector<InkMenu::Item> items, std::vector<InkMenu::Chip> chips,
                                            juce::Rectangle<int> area, int width, const juce::String& title, juce::Colour accent)
    {
        // The area arrives in the sequencer panel's coordinates and is converted to the window's,
        // where the menu is placed.
        shell.overlays().inkMenu().showBelow (std::move (items), shell.window().getLocalArea (&sequencerPanel, area), width,
                                   std::move (chips), title, accent);
    };
    sequencerPage.onRollLane = [this] (int lane) { rollLane (lane); };
    sequencerPage.onRename = [this] (juce::Rectangle<int> area, const juce::String& text, std::function<void (juce::String)> done)
    { shell.nameInline (shell.window().getLocalArea (&sequencerPanel, area), text, std::move (done)); };
    // The reported area is ignored because showSnapMenu asks the panel for the grid label's bounds
    // itself.
    sequencerPanel.onSnapMenu = [this] (juce::Rectangle<int>) { showSnapMenu(); };
}

// Goes through the panel's own callback, so the mixer and the lanes share one path. Without a
// handler nothing happens.
void PatternSection::toggleLaneSolo (int lane, bool exclusive)
{
    if (sequencerPanel.onToggleSolo)
        sequencerPanel.onToggleSolo (lane, exclusive);
}

void PatternSection::toggleLaneMute (int lane)
{
    if (sequencerPanel.onToggleMute)
        sequencerPanel.onToggleMute (lane);
}

void PatternSection::clearSequencer()
{
    auto out = sequencerPage.edits().clearSequencer();
    // An outcome that was not committed is dropped whole: no apply, no refresh and no caption.
    if (! out.committed)
        return;
    // The window refreshes as after a new session; the caption comes last so nothing clears it.
    const auto caption = out.caption;
    // Emptied before apply, so the caption is shown once, by the last call.
    out.caption.clear();
    sequencerPage.apply (out);
    shell.notices().sessionChanged();
    shell.showCaption (caption);
}

void PatternSection::clearOtherTakes()
{
    sequencerPage.apply (sequencerPage.edits().clearOtherTakes());
}

void PatternSection::loadGroove (const GroovePreset& groove)
{
    sequencerPage.apply (sequencerPage.edits().loadGroove (groove));
}

void PatternSection::loadGroovePreset (int index)
{
    sequencerPage.apply (sequencerPage.edits().loadGroovePreset (index));
}

// Positions are set from the layout regions, not from where the lanes are now, so pushes do not
// add up. With the content at 200, a push of 40 and then one of 60 put the panel at 240 and then
// 260.
void PatternSection::lowerLanes (int push)
{
    sequencerPanel.setTopLeftPosition (shell.layoutRegions().content.getX(), shell.layoutRegions().content.getY() + push);
    // Empty bounds mean the view has not been laid out, so it is left alone.
    if (! padView.getBounds().isEmpty())
        padView.setTopLeftPosition (padView.getX(), shell.layoutRegions().content.getY() + push);
    if (! faceSwitch.getBounds().isEmpty())
        faceSwitch.setTopLeftPosition (faceSwitch.getX(), shell.layoutRegions().recordBar.getY() + push);
}
} // namespace dusker::editor
