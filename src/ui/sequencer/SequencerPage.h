#pragma once
// The sequencer page's handlers: fills the panel's callbacks with the edits of the live
// processor and brings the panel up to date after each of them. The editor owns one beside
// its panel and gives it the status caption and the menus it opens.
#include "core/SoundKind.h"
#include "ui/sequencer/SequencerHandlers.h"
#include "ui/sequencer/SequencerPanel.h"
#include "ui/sequencer/StepNoteEditor.h"

namespace dusker
{
class DuskerProcessor;

class SequencerPage
{
public:
    SequencerPage (DuskerProcessor& processor, SequencerPanel& panel);

    // Fills the panel's callbacks and shows the live pattern.
    void connect();
    // After a change of the whole pattern (undo, a roll): the rows follow it and the note
    // editor closes, so it never edits a lane that moved.
    void patternChanged();
    // After an edit made elsewhere (a roll, a knob): the rows show the loop again.
    void rowsChanged();
    // After the whole session was replaced: an open note editor takes its lane and step in the
    // new loop, or closes when they are gone.
    void sessionChanged();

    // The note editor the editor window owns; its callbacks are filled here.
    void setNoteEditor (StepNoteEditor* editor);
    void openNoteEditor (int lane, int step);
    int noteLane() const noexcept { return editedLane; }
    int noteStep() const noexcept { return editedStep; }
    // Brings the panel up to date after an edit; shows its caption.
    void apply (const EditOutcome& outcome);

    // The page's menus (SequencerMenus.cpp), shown through onShowMenuBelow.
    void showBarMenu (int bar, juce::Rectangle<int> area);
    void showLaneMenu (int lane, juce::Rectangle<int> area);
    void showLanesMenu (std::vector<int> lanes, juce::Rectangle<int> area);
    void showLockMenu (int lane, juce::Rectangle<int> area);

    // Delete or Backspace: the selected hits, else several selected lanes; whether it acted.
    bool deleteSelectedNotes();

    // The page's keys (SequencerKeys.cpp): 1-4 show a bar (false past the loop), + and - grow
    // or shrink the loop, Left and Right page through the bars (wrapping), L locks the current
    // lane, Ctrl+C and Ctrl+V copy and paste the first bar shown.
    bool showBarKey (int bar);
    void stepLoopBars (int delta);
    void pageBars (int direction);
    void toggleShownLaneLock();
    void copyShownBar();
    void pasteShownBar();
    // The header's halve (-1) and double (+1) keys.
    void halveOrDoubleLoop (int direction);
    // Escape's share of the page, one step a press: slicing off, then the note selection, then
    // the lane selection; false when none was on.
    bool escape();
    // Leaving the page: the note editor and the add-lane picker close.
    void pageLeft();

    // A roll's glide over the steps, from the hits where they were heard to where they are now.
    void startGlide (const PlacedLanes& from, const PlacedLanes& to, int loopSteps);
    // The editor's tick; inline, since with no glide running it has nothing to do.
    void tick (int elapsedMs)
    {
        if (morph.isRunning())
            stepMorph (elapsedMs);
    }
    const RollGlide& rollMorph() const noexcept { return morph; }

    // The lane deck (SequencerPageDeck.cpp): a lane dragged to another place, one undo step
    // that keeps the selection on the lanes it was on.
    void connectDeck();
    void moveLane (int from, int to);

    SequencerEdits& edits() noexcept { return edits_; }
    SequencerHandlers& handlers() noexcept { return handlers_; }
    EditTarget& target() noexcept { return target_; }

    std::function<void (const juce::String&)> onCaption; // an edit's outcome
    std::function<void (const juce::String&)> onHover;   // the hint under the pointer
    // Set, these replace the page's own menus.
    std::function<void (int lane, juce::Rectangle<int> area)> onLaneMenu;
    std::function<void (int lane, juce::Rectangle<int> area)> onLockMenu;
    std::function<void (int bar, juce::Rectangle<int> area)> onBarMenu;
    // Opens a menu below the area, in the panel's coordinates.
    std::function<void (std::vector<InkMenu::Item>, std::vector<InkMenu::Chip>, juce::Rectangle<int>, int width,
                        const juce::String& title, juce::Colour accent)>
        onShowMenuBelow;
    std::function<void (int lane)> onRollLane;
    std::function<void (juce::Rectangle<int> area, const juce::String& text, std::function<void (juce::String)> done)>
        onRename;
    std::function<void (std::vector<InkMenu::Item>, juce::Rectangle<int>, juce::Colour)> onShowMenu;
    // Closes the other overlays before the note editor opens.
    std::function<void()> onDismissOverlays;
    std::function<void (float step)> onSeek;

    // The lane menu's rows that reach the window (SequencerMenus.cpp builds them): the feel
    // panel the editor owns, what the lane's sound is, MIDI learn and the lane's exports.
    struct LaneMenuHooks
    {
        juce::Component* feelPanel = nullptr; // the "Feel" row's side panel
        std::function<void (int lane)> onFeelOpen;
        std::function<void()> onFeelClose;
        std::function<bool (int lane)> hasOwnFeel;
        std::function<void (const juce::String& packId, const juce::String& sampleId, SoundKind kind)> onSetKind;
        std::function<void (int lane)> onLearnPad;
        std::function<void()> onStopLearning;
        std::function<void (const juce::File& written)> onExportWritten;
        std::function<juce::String (unsigned note)> noteText; // "36 · C1"
    };
    LaneMenuHooks laneMenu;
    // After the note editor changed a hit: the window's own refresh (the vinyl, the band).
    std::function<void()> onNoteChanged;
    // After an edit rebuilt the lane list: what the window holds of a lane follows it.
    std::function<void()> onLanesRebuilt;
    // Pad cards (PadCardHandlers.cpp): their level, roll, sound arrows, lane click and file drops. A file
    // dropped on a lane: a MIDI file becomes the loop, any other the lane's sound.
    void connectCards();
    void dropFileOnLane (int lane, const juce::String& path);
    std::function<void (int lane)> onSelectLane;   // a plain click on a card
    std::function<void()> onLoopReplaced;           // a dropped MIDI file replaced the loop
    std::function<void (int lane)> onLaneSoundStepped; // a card's arrow gave the lane another sound

private:
    std::vector<InkMenu::Item> laneMenuRows (int lane);

    void refreshFeel();
    void stepMorph (int elapsedMs);
    void showMenu (std::vector<InkMenu::Item> items, std::vector<InkMenu::Chip> chips, juce::Rectangle<int> area,
                   int width, const juce::String& title, juce::Colour accent);
    juce::Rectangle<int> noteAnchor (int lane, int step) const;

    DuskerProcessor& processor;
    SequencerPanel& panel;
    ProcessorEditTarget target_;
    SequencerEdits edits_;
    SequencerHandlers handlers_;
    StepNoteEditor* noteEditor = nullptr;
    RollGlide morph;
    int editedLane = -1, editedStep = -1;
};
} // namespace dusker
