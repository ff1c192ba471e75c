// The pattern section made, and the sequencer page's requests of the window wired.
#include "ui/editor/pattern/PatternSection.h"
#include "core/DataFolders.h"
#include "ui/toolkit/InkMenu.h"

namespace dusker::editor
{
PatternSection::PatternSection (EditorShell& s, DuskerProcessor& p)
    : shell (s), dusker (p), roller (p, dataRoot().getChildFile ("Recent rolls.json"))
{
}

void PatternSection::wireSequencerPage()
{
    sequencerPage.setNoteEditor (&noteEditor);
    sequencerPage.onCaption = [this] (const juce::String& text) { shell.showCaption (text); };
    sequencerPage.onHover = [this] (const juce::String& text) { shell.showHoverHelp (text); };
    sequencerPage.onShowMenu = [this] (std::vector<InkMenu::Item> items, juce::Rectangle<int> area, juce::Colour)
    { shell.inkMenu().showAt (std::move (items), area.getBottomLeft().translated (0, 6), 176); };
    sequencerPage.onShowMenuBelow = [this] (std::vector<InkMenu::Item> items, std::vector<InkMenu::Chip> chips,
                                            juce::Rectangle<int> area, int width, const juce::String& title, juce::Colour accent)
    {
        shell.inkMenu().showBelow (std::move (items), shell.window().getLocalArea (&sequencerPanel, area), width,
                                   std::move (chips), title, accent);
    };
    sequencerPage.onRollLane = [this] (int lane) { rollLane (lane); };
    sequencerPage.onRename = [this] (juce::Rectangle<int> area, const juce::String& text, std::function<void (juce::String)> done)
    { shell.nameInline (shell.window().getLocalArea (&sequencerPanel, area), text, std::move (done)); };
    sequencerPanel.onSnapMenu = [this] (juce::Rectangle<int>) { showSnapMenu(); };
}
} // namespace dusker::editor
