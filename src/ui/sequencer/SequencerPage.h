#pragma once
// The sequencer page's handlers: fills the panel's callbacks with the edits of the live
// processor and brings the panel up to date after each of them. The editor owns one beside
// its panel and gives it the status caption and the menus it opens.
#include "ui/sequencer/SequencerHandlers.h"
#include "ui/sequencer/SequencerPanel.h"

namespace dusker
{
class DuskerProcessor;

class SequencerPage
{
public:
    SequencerPage (DuskerProcessor& processor, SequencerPanel& panel);

    // Fills the panel's callbacks and shows the live pattern.
    void connect();
    // After a change of the whole pattern (undo, a new session, a roll).
    void patternChanged();
    // Brings the panel up to date after an edit; shows its caption.
    void apply (const EditOutcome& outcome);

    SequencerEdits& edits() noexcept { return edits_; }
    SequencerHandlers& handlers() noexcept { return handlers_; }
    EditTarget& target() noexcept { return target_; }

    std::function<void (const juce::String&)> onCaption;
    std::function<void (int lane, juce::Rectangle<int> area)> onLaneMenu;
    std::function<void (int lane, juce::Rectangle<int> area)> onLockMenu;
    std::function<void (int bar, juce::Rectangle<int> area)> onBarMenu;
    std::function<void (int lane, int step)> onOpenNoteEditor;
    std::function<void (float step)> onSeek;

private:
    void refreshFeel();

    DuskerProcessor& processor;
    SequencerPanel& panel;
    ProcessorEditTarget target_;
    SequencerEdits edits_;
    SequencerHandlers handlers_;
};
} // namespace dusker
